#pragma once
#include <string>

#include "frontend/NotificationImage.h"

class AwardsPanel;

// Everything a run tells the screens around it. The run controller holds one (never null); the
// pet and its parts reach it through the controller. "Main" forwards to its menus; the editor's
// test play has its own; course-only tools use NoRunHost. Main thread, called during the frame.
class RunHost {
public:
    virtual ~RunHost() = default;

    // --- In-run display
    // The run's coin count changed.
    virtual void CoinsChanged() = 0;
    // The score multiplier changed (a pickup doubled it or its time ran out).
    virtual void MultiplierChanged() = 0;
    // A mine-cart gem was picked up.
    virtual void GemPickedUp() = 0;
    // The stamina bar of the mine-cart ride: true while the pet is on foot, false in the cart.
    virtual void SetMinecartBar(bool onFoot) = 0;
    // Hides the in-run display while the pet boards the cart, shows it again once seated.
    virtual void ShowRunDisplay(bool shown) = 0;
    // The in-run display is on screen; the course's speed bands only advance while it is.
    virtual bool RunDisplayShowing() const = 0;
    // The lane-change tutorial hint is due.
    virtual void ShowTutorialHint() = 0;
    // A pinata was collected and can be opened.
    virtual void PinataReady() = 0;
    // The dog-show token count of the run changed.
    virtual void DogShowTokensChanged() = 0;
    // The run's challenge was set up and can be shown.
    virtual void ChallengeStarted() = 0;
    // The run is past its start (30 units, not super-boosting): the head starts give way to the pause
    // button. Asked every frame while it holds.
    virtual void StartConsumablesOver() = 0;
    // The run is 15 units in: the challenge banner gives way to its progress line. Asked every frame
    // while it holds.
    virtual void StartChallengeOver() = 0;
    // A pickup notice (gift box, mega gift box, hunt token): localisation keys, picture and the
    // value shown with it (may be empty).
    virtual void Notify(const std::string& titleKey, const std::string& messageKey, NotificationImage image,
                        const std::string& value) = 0;

    // --- Run flow
    // The pet crashed and may be revived: ask the player.
    virtual void OfferRevive() = 0;
    // A revive was granted and the pet runs on.
    virtual void ReviveUsed() = 0;
    // The run is over and its results saved, behind the wipe: the end screens open.
    virtual void RunEnded() = 0;
    // The run is dropped without its end screens; back to the house.
    virtual void LeaveRun() = 0;
    // The dog-show course ended (crash or finish line); once a run.
    virtual void DogShowEnded() = 0;
    // The award table the run's progress is checked against; null when there is none.
    virtual AwardsPanel* AwardTable() = 0;

    // --- Transitions
    // The house was revealed after the loading wipe.
    virtual void SceneRevealed() = 0;
    // The pet entered a portal: the white fade starts.
    virtual void PortalEntered() = 0;
    // The run ended during a portal entry: the fade clears at once.
    virtual void ClearPortalOverlay() = 0;

    // --- Process
    // The game lost focus (the run's progress was saved).
    virtual void FocusLost() = 0;
    // A screen outside the run counts towards the interstitial's interval while it shows.
    virtual bool InterstitialClockRuns() const = 0;
};

// The host of course-only controllers (reports, course tests): nothing around the run.
class NoRunHost : public RunHost {
public:
    // Stateless, so one serves every controller without a host of its own.
    static RunHost& Shared() {
        static NoRunHost host;
        return host;
    }

    void CoinsChanged() override {}
    void MultiplierChanged() override {}
    void GemPickedUp() override {}
    void SetMinecartBar(bool /*onFoot*/) override {}
    void ShowRunDisplay(bool /*shown*/) override {}
    bool RunDisplayShowing() const override { return false; }
    void ShowTutorialHint() override {}
    void PinataReady() override {}
    void StartConsumablesOver() override {}
    void StartChallengeOver() override {}
    void DogShowTokensChanged() override {}
    void ChallengeStarted() override {}
    void Notify(const std::string& /*titleKey*/, const std::string& /*messageKey*/, NotificationImage /*image*/,
                const std::string& /*value*/) override {}
    void OfferRevive() override {}
    void ReviveUsed() override {}
    void RunEnded() override {}
    void LeaveRun() override {}
    void DogShowEnded() override {}
    AwardsPanel* AwardTable() override { return nullptr; }
    void SceneRevealed() override {}
    void PortalEntered() override {}
    void ClearPortalOverlay() override {}
    void FocusLost() override {}
    bool InterstitialClockRuns() const override { return false; }
};
