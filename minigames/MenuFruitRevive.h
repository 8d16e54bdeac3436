#pragma once
#include "engine/Button.h"
#include "frontend/MiniGameMenu.h"
#include "services/RewardedVideoType.h"

// The revive offer at the end of a fruit game: one life for an advert (every game end), three for a
// pass holder (once per game), or no thanks. Main thread.
class MenuFruitRevive : public MiniGameMenu {
public:
    Ref<Button> reviveAdButton;
    Ref<Button> playpassButton;
    Ref<Button> noThanks;
    bool usedPlayPassRes = false;

    void Show() override;
    void OnRevivePress();
    void OnPlayPassRevive();
    void OnClosePress();
    void OnAdWatched(RewardedVideoType type);
    bool Showing() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    SignalConnection adConnection = 0;
};
