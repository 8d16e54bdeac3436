#pragma once
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "runner/GamePlayer.h"

// The test-play pet: the runner's pet in a test-play mode. Movement, collisions, pickups and the
// revive are the runner's; this runs at the editor's testing speed, ends a run with test play's own
// saves and death wipe, resets a dog-show crash to the title unsaved and plays the dog-show finish
// cinematic back to the editor. Exists only in "TestingEnvironment". Main thread.
class REGamePlayer : public GamePlayer {
public:
    static inline Ref<REGamePlayer> Manager;

    REGamePlayer() { Manager = this; }
    ~REGamePlayer() override {
        if (Manager.Get() == this) Manager.Reset();
    }

    // Seconds of each phase of the death wipe (t runs at 2.5 a second).
    static constexpr float WipePhaseSeconds = 0.4f;
    // The death wipe's panel and logo.
    Ref<GameObject> loadingPanel, logo;

    // Ends the run: counts it, saves exactly the run's totals into the player's save (no analytics,
    // leaderboard, advert, gift box or cloud save) and runs the death wipe to the end-of-run screen.
    void SendToDeathMenu() override;
    // The run's totals into the save: distance, most coins, furthest, coins, best score.
    void SavePlayerData();
    // A crash on the dog-show course resets to the title without saving; the finish plays the
    // cinematic and goes back to the editor.
    void EndGallowin() override;
    bool DogShowDeathEndsAtOnce() const override { return true; }
    bool AddsLifetimeTotals() const override { return false; }
    // Puts the pet's model of the costume on as it arrives, with the cart's or the on-foot
    // animations: no boarding jump, no cart to park, no ride bar.
    void SwapCharacterModel(int variation) override;
    // In the cart (1) when the editor's starting theme is the cart ride, else on foot.
    int StartingCostume() const override;
    // The death wipe has reached the end-of-run screen.
    bool WipeRunning() const { return wipeRunning; }

protected:
    void Awake() override;
    float BaseRunSpeed(float dt) override;

private:
    Routine DeathWipe();
    Routine ResetGallowin();
    bool wipeRunning = false;
};
