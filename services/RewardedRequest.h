#pragma once
#include "services/RewardedVideoType.h"

// A rewarded-advert request one screen made, so that the screen acts only on the completion of its own
// request and only once: the completion broadcast goes to every listener of the kind. Main thread.
class RewardedRequest {
public:
    // Asks the advert flow for an advert of that kind; remembered only when the flow opened a request.
    void Ask(RewardedVideoType type);
    // True once, inside the completion broadcast of the remembered request.
    bool Answers(RewardedVideoType type);
    void Forget() { id = 0; }
    bool Pending() const { return id != 0; }

private:
    int id = 0;
    RewardedVideoType kind = RewardedVideoType::StandardGiftBox;
};
