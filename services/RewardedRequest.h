#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "services/RewardedVideoType.h"

class LoadingIndicator;

// A rewarded-advert request one screen made, so that the screen acts only on the completion of its own
// request and only once: the completion broadcast goes to every listener of the kind. Main thread.
class RewardedRequest {
public:
    RewardedRequest() = default;
    RewardedRequest(const RewardedRequest&) = delete;
    RewardedRequest& operator=(const RewardedRequest&) = delete;
    ~RewardedRequest();

    // Subscribes the listener to the completion broadcast until this object goes; it is called with
    // the kind of every completion, and Answers tells whether it is this request's.
    void Listen(std::function<void(RewardedVideoType)> listener);
    // Asks the advert flow for an advert of that kind; remembered only when the flow opened a request.
    void Ask(RewardedVideoType type);
    // True once, inside the completion broadcast of the remembered request.
    bool Answers(RewardedVideoType type);
    void Forget() { id = 0; }
    bool Pending() const { return id != 0; }

private:
    Ref<LoadingIndicator> source;
    SignalConnection connection = 0;
    int id = 0;
    RewardedVideoType kind = RewardedVideoType::StandardGiftBox;
};
