#pragma once
#include <string>

#include "engine/Object.h"
#include "runner/RunHost.h"

class RENMenuManager;

// The test run's outward door: the run's questions go to the scene's menu manager. Test play has no
// house, challenges, awards, adverts or pet-care timers, so those answers are empty. Main thread.
class RETestPlayRunHost : public RunHost {
public:
    void CoinsChanged() override;
    void MultiplierChanged() override;
    void GemPickedUp() override;
    void SetMinecartBar(bool /*onFoot*/) override {}
    void ShowRunDisplay(bool /*shown*/) override {}
    bool RunDisplayShowing() const override;
    void ShowTutorialHint() override {}
    void PinataReady() override {}
    void DogShowTokensChanged() override {}
    void ChallengeStarted() override {}
    void StartConsumablesOver() override;
    void StartChallengeOver() override {}
    void Notify(const std::string& /*titleKey*/, const std::string& /*messageKey*/, NotificationImage /*image*/,
                const std::string& /*value*/) override {}
    void OfferRevive() override;
    void ReviveUsed() override {}
    void RunEnded() override;
    void LeaveRun() override;
    void DogShowEnded() override {}
    AwardsPanel* AwardTable() override { return nullptr; }
    void SceneRevealed() override {}
    void PortalEntered() override {}
    void ClearPortalOverlay() override {}
    void FocusLost() override {}
    bool InterstitialClockRuns() const override { return false; }
};
