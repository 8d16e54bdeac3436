/*
 * Takes the player out of the house, either into the run behind a moving curtain or into a
 * minigame scene after a short pause. OnPlayPress closes the latches and starts the curtain
 * routine, which stops the curtain once it is past its centre mark, waits for the run, swaps the
 * menus and lets the curtain move on. If the run does not appear in time, RecoverFromStalledRun
 * opens what the press closed. The routines hold the house as a Ref and test it after their waits,
 * since it can be gone by then.
 */
#include "petcare/HouseDeparture.h"

#include <algorithm>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "services/FirebaseManager.h"
#include "services/RewardedAdsBuy.h"

namespace {
NMenuManager* Manager() { return NMenuManager::Manager.Get(); }

// StartNewGame needs a course and a pet, so both the cells and the player's transform must exist.
bool RunReady() {
    CsDashmere* run = CsDashmere::Instance.Get();
    GamePlayer* player = GamePlayer::Manager.Get();
    return run && !run->cells.empty() && player && player->playerTransform;
}
}  // namespace

void HouseDeparture::OnPlayPress(MenuPetCare& house) {
    if (!house.CanNavigate() || house.animating) return;
    // Tested before the latches are taken: a press that goes nowhere must not leave them closed.
    if (!house.IsPanelShowing()) return;
    if (NMenuManager* manager = Manager()) manager->canNavigate = false;
    house.animating = true;
    house.StartRoutine(HouseTransitionToGame(&house));
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
        firebase->LogEvent("MainMenuButtons", "Clicked", "Go");
        // Logged only between the two tutorials: pet care done, power-ups not yet.
        if (SaveData::CompletedPetCareTutorial() && !SaveData::CompletedPowerupTutorial())
            firebase->LogOnboardingEvent("PowerupGo", 21);
    }
}

// A straight line between the two ends. With the default positions t = 0.5 gives x = 0, and a t of
// 1.2 after a long frame is held at 1000.
Vector3 HouseDeparture::CurtainAt(const MenuPetCare& house, float t) {
    const Vector3 from = house.departure.houseFrontTransitionOrigPos;
    const Vector3 to = house.departure.houseFrontTransitionEndPos;
    return from + (to - from) * std::min(t, 1.0f);
}

void HouseDeparture::PlaceCurtain(MenuPetCare& house, float t) {
    if (GameObject* curtain = house.departure.houseFrontTransition.Get()) curtain->GetTransform().localPosition = CurtainAt(house, t);
}

void HouseDeparture::RecoverFromStalledRun(MenuPetCare& house) {
    Log::Error("MenuPetCare: the run produced no course cell or player within 10 seconds; staying in the house");
    if (GameObject* curtain = house.departure.houseFrontTransition.Get()) curtain->SetActive(false);
    // Together with canNavigate below this undoes what OnPlayPress took; otherwise the house would
    // ignore every further press to play.
    house.animating = false;
    if (NMenuManager* manager = Manager()) manager->canNavigate = true;
}

Routine HouseDeparture::HouseTransitionToGame(Ref<MenuPetCare> house) {
    if (!house) co_return;
    bool runStarted = false;
    float t = 0.0f;
    if (GameObject* curtain = house->departure.houseFrontTransition.Get()) curtain->SetActive(true);
    // Asked for at the start so that the pet can be made while the curtain is still moving in;
    // RunReady later waits for its transform.
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->CreateCharacterModel(false);
    PlaceCurtain(*house, t);
    while (t < 1.0f) {
        co_await NextFrame();
        if (!house) co_return;
        // A frame of 0.02 seconds moves t by 0.01. The waits further down do not advance t, so the
        // curtain goes on from where it stopped.
        t += TempData::deltaTime / CurtainSeconds;
        PlaceCurtain(*house, t);
        const float x = CurtainAt(*house, t).x;
        // With the defaults, -350 is passed at t = 0.325, about 0.65 seconds in. One very long
        // frame puts the curtain at its end, which is still past the mark, so the run is started
        // in that case too.
        if (runStarted || x <= house->departure.houseFrontTransitionCentrePos.x) continue;
        runStarted = true;
        // The curtain covers the screen: hold it there until the run's course and pet exist.
        float waited = 0.0f;
        while (!RunReady()) {
            co_await NextFrame();
            if (!house) co_return;
            // Unscaled time, so a slowed or stopped game clock cannot stretch the limit.
            waited += Time::unscaledDeltaTime();
            if (waited >= RunWaitLimit) {
                RecoverFromStalledRun(*house);
                co_return;
            }
        }
        house->DestroyOldPet();
        co_await NextFrame();
        if (!house) co_return;
        // A departure from the pet selection leaves the living room as the house's current room.
        if (house->CurrentRoom == PetCareRoom::PetSelect) house->StartRoomChange(PetCareRoom::LivingRoom, "");
        co_await NextFrame();
        if (!house) co_return;
        // The stack is reduced to the main menu before the play menu is displayed, so leaving the
        // run leads back to the house.
        if (NMenuManager* manager = Manager()) manager->SetStackToMainMenu();
        if (CsDashmere* run = CsDashmere::Instance.Get()) run->StartNewGame();
        if (NMenuManager* manager = Manager()) manager->DisplayPlayMenu();
        co_await NextFrame();
        if (!house) co_return;
        // The house is free again here, while the rest of the sweep only moves the curtain away.
        house->animating = false;
    }
    if (GameObject* curtain = house->departure.houseFrontTransition.Get()) curtain->SetActive(false);
}

void HouseDeparture::LoadMiniScene(MenuPetCare& house, SceneEnums scene) {
    if (house.animating) return;
    // Set before the routine starts, so a second request during the pause is dropped.
    house.animating = true;
    house.ClearUI();
    house.StartRoutine(WaitForSceneLoad(&house, scene));
}

Routine HouseDeparture::WaitForSceneLoad(Ref<MenuPetCare> house, SceneEnums scene) {
    // These are statics and would outlive the scene, so they are reset before it is left.
    RewardedAdsBuy::action = nullptr;
    RewardedAdsBuy::isPetsSetUp = false;
    if (CsDashmere* run = CsDashmere::Instance.Get()) run->DestroyAllCells();
    co_await Seconds(SceneLoadDelay);
    // The house may have gone during the pause; the scene is loaded all the same.
    if (house) house->animating = false;
    // Stopped before the load, so no tween goes on working on objects of the scene being left.
    Tweens::StopAll();
    GameLoadingScreen::LoadNewScene(scene);
}
