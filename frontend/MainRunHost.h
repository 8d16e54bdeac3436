#pragma once
#include "runner/RunHost.h"

class NMenuManager;

// The run's host in "Main": forwards each call to the menu manager and its screens, looked up at
// the call so the run works (and does nothing) before the menus are built or after they are gone.
class MainRunHost : public RunHost {
public:
    void CoinsChanged() override;
    void MultiplierChanged() override;
    void GemPickedUp() override;
    void SetMinecartBar(bool onFoot) override;
    void ShowRunDisplay(bool shown) override;
    bool RunDisplayShowing() const override;
    void ShowTutorialHint() override;
    void PinataReady() override;
    void StartConsumablesOver() override;
    void StartChallengeOver() override;
    void DogShowTokensChanged() override;
    void ChallengeStarted() override;
    void Notify(const std::string& titleKey, const std::string& messageKey, NotificationImage image,
                const std::string& value) override;
    void OfferRevive() override;
    void ReviveUsed() override;
    void RunEnded() override;
    void LeaveRun() override;
    void DogShowEnded() override;
    AwardsPanel* AwardTable() override;
    void SceneRevealed() override;
    void PortalEntered() override;
    void ClearPortalOverlay() override;
    void FocusLost() override;
    bool InterstitialClockRuns() const override;

    // Moves the gift boxes picked up in the run onto the menu stack above the run-end screen (at
    // most the house's batch at once), else shows that screen; each box stays saved until its screen
    // grants it. Counts never go below 0, whatever the save held.
    static void OpenSavedGiftBoxes(NMenuManager& menus);
};
