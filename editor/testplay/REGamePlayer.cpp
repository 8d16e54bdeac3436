/*
 * Replaces the runner's handling of speed, death, costume and the dog-show ending with test play's
 * own. A death passes from SendToDeathMenu through SavePlayerData to DeathWipe, which opens the
 * end-of-run screen part-way through its animation. EndGallowin branches on whether the pet is
 * dead: a crash goes to ResetGallowin, a finish plays the cinematic and leaves for the editor.
 * Both routines run on the CsDashmere controller when there is one, and after each wait they check
 * that the pet still exists before touching its members.
 */
#include "editor/testplay/REGamePlayer.h"

#include <algorithm>
#include <memory>

#include "core/GameConstants.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "events/Mission.h"
#include "runner/CartPlayerAnimations.h"
#include "runner/CsDashmere.h"
#include "runner/PlayerAnimation.h"
#include "runner/RunHost.h"
#include "runner/csSmoothFollow.h"

void REGamePlayer::Awake() {
    GamePlayer::Awake();
    Manager = this;
}

float REGamePlayer::BaseRunSpeed(float dt) {
    // The ramp only when the editor asks for it; otherwise the designer's speed, unclamped.
    if (!REMain::IsInTestingMode || REMain::IsIncrementingSpeed) return GamePlayer::BaseRunSpeed(dt);
    return REMain::TestingSpeed;
}

void REGamePlayer::SendToDeathMenu() {
    SaveData::SetTotalRuns(SaturatingInt::Add(SaveData::TotalRuns(), 1));
    TempData::numOfDeaths += 1;
    if (CsDashmere* controller = dashmereClass.Get()) controller->StopObstacleSounds();
    Mission::ResetOneRunMissions();
    resurrection->ResetPlayerData();
    TempData::gameState = GameState::Death;
    currentPlayerState = PlayerState::Dead;
    resurrection->CleanupPlayerObjects();
    // The totals are read from TempData here, so no earlier step may clear the run's distance,
    // coins or score. SaveAll comes after it so that these totals are part of what is saved.
    SavePlayerData();
    if (!SaveData::SaveAll()) Log::Warning("Test play: the device save failed at the end of the run");
    CsDashmere* host = dashmereClass.Get();
    (host ? static_cast<Component*>(host) : this)->StartRoutine(DeathWipe());
}

void REGamePlayer::SavePlayerData() {
    const int distance = TempData::distanceThisRun;
    const int coins = TempData::coinsCollectedOnRun;
    SaveData::SetTotalDistance(SaturatingInt::Add(SaveData::TotalDistance(), distance));
    // Records keep the larger value while totals add up. With 1000 coins saved, a best of 250 and
    // a run of 300, Coins becomes 1300 and MostCoins 300.
    SaveData::SetMostCoins(std::max(SaveData::MostCoins(), coins));
    SaveData::SetFurthestDistance(std::max(SaveData::FurthestDistance(), distance));
    TempData::maxTimeWithoutJumping = std::max(TempData::maxTimeWithoutJumping, TempData::currentTimeWithoutJumping);
    TempData::maxTimeInSingleLane = std::max(TempData::maxTimeInSingleLane, TempData::currentTimeInSingleLane);
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), coins));
    SaveData::SetCoinsCollected(SaturatingInt::Add(SaveData::CoinsCollected(), coins));
    // Until that tutorial is completed a run sets no best score; the totals above are stored
    // either way.
    if (!SaveData::CompletedPinataTutorial()) return;
    // The comparison is strict, so equalling the best score does not count as a new high score.
    if (SaveData::BestScore() < TempData::scoreThisRun) {
        SaveData::SetBestScore(TempData::scoreThisRun);
        TempData::hitHighscore = true;
    }
}

Routine REGamePlayer::DeathWipe() {
    Ref<REGamePlayer> self(this);
    wipeRunning = true;
    Transform* mark = logo ? &logo->GetTransform() : nullptr;
    if (GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
    if (mark) mark->localScale = Vector3::zero();
    // Three phases of 0.4 s: grow in, the end-of-run screen opens, swell, then shrink away.
    const Vector3 swell{1.2f, 1.2f, 1.2f};
    for (float t = 0.0f; t < 1.0f;) {
        // At 0.02 s a frame t grows by 0.05, so a phase takes about 20 frames. At 0.07 s it grows
        // by 0.175 and reaches 1.05 on the sixth, where the clamp still draws the exact end scale.
        // While the delta is zero the phase holds.
        t += 2.5f * TempData::deltaTime;
        if (mark) mark->localScale = Vector3::Slerp(Vector3::zero(), Vector3::one(), std::min(t, 1.0f));
        co_await NextFrame();
        if (!self) co_return;
    }
    // The screen is opened with the logo at full size and the loading panel still active; the
    // remaining two phases play after it.
    Host().RunEnded();
    for (float t = 0.0f; t < 1.0f;) {
        t += 2.5f * TempData::deltaTime;
        if (mark) mark->localScale = Vector3::Slerp(Vector3::one(), swell, std::min(t, 1.0f));
        co_await NextFrame();
        if (!self) co_return;
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += 2.5f * TempData::deltaTime;
        if (mark) mark->localScale = Vector3::Slerp(swell, Vector3::zero(), std::min(t, 1.0f));
        co_await NextFrame();
        if (!self) co_return;
    }
    if (GameObject* panel = loadingPanel.Get()) panel->SetActive(false);
    wipeRunning = false;
}

int REGamePlayer::StartingCostume() const { return REMain::startingTheme == enCellSubTheme::MinecartMinigame ? 1 : 0; }

void REGamePlayer::SwapCharacterModel(int variation) {
    // Asking for the costume already recorded does nothing, so the model is not reloaded and its
    // animations are kept.
    if (variation == TempData::currentCharacterCostume) return;
    TempData::currentCharacterCostume = variation;
    DestroyAndLoadCharacter(variation);
    // The animations are built from playerObject, so this must follow the load of the new
    // character.
    if (variation != 0)
        playerAnim = MakeCartAnimations(playerObject.Get());
    else
        playerAnim = std::make_unique<PlayerAnimation>(playerObject.Get(), basket.Get(), dashmereClass.Get());
    // A new animation object has not yet been given the pet's current speed multiplier.
    playerAnim->UpdateAnimationSpeeds(playerUpdateTimeMultiplier());
}

void REGamePlayer::EndGallowin() {
    // The ending may be reported more than once; only the first call starts a reset or the
    // cinematic.
    if (gallowinEnded) return;
    gallowinEnded = true;
    CsDashmere* host = dashmereClass.Get();
    Component& runner = host ? static_cast<Component&>(*host) : *this;
    if (currentPlayerState == PlayerState::Dead) {
        runner.StartRoutine(ResetGallowin());
        return;
    }
    // The finish: the pet slides to a stop on the transition cell while the cinematic plays, then
    // test play is over.
    TempData::inCutscene = true;
    if (csSmoothFollow* follow = cameraSmoothFollow.Get()) follow->distanceDamping = -5.0f;
    if (playerAnim) playerAnim->Slide(false);
    if (REcsDashmere* controller = REcsDashmere::Instance.Get())
        controller->PlayGallowinCinematic([] {
            // The callback captures nothing, so it does not depend on this pet still existing when
            // the cinematic ends.
            TempData::inCutscene = false;
            REcsDashmere::GoBackToLevelEditor();
        });
    else
        REcsDashmere::GoBackToLevelEditor();
}

Routine REGamePlayer::ResetGallowin() {
    Ref<REGamePlayer> self(this);
    TempData::ResetData();
    resurrection->ResetPlayerData();
    Host().LeaveRun();
    if (CsDashmere* controller = dashmereClass.Get()) controller->StopObstacleMovement();
    co_await GameConstants::WaitTimers::waitForEndFrame;
    // The pet may be destroyed during the wait, and resurrection is its member, so this check must
    // come before the cleanup.
    if (!self) co_return;
    resurrection->CleanupPlayerObjects();
}
