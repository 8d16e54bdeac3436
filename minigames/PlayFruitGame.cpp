/*
 * Connects the console's play button to the pet care action that opens the fruit scene. A click
 * asks the house to trigger the action; once started, it raises the camera, plays a sound and
 * loads the scene. Update keeps the button's visibility in step with the house, and the shine
 * methods animate one material property.
 */
#include "minigames/PlayFruitGame.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}
}  // namespace

void PlayFruitGame::OnSystemStart() {
    if (Button* button = playGameBtn.Get())
        button->onClick.Connect([life = LifeToken()] {
            // The click handler may outlast this object, so the token is checked before anything
            // is done.
            if (!*life) return;
            if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Game);
        });
}

bool PlayFruitGame::CanDoAction() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager && manager->canNavigate;
}

void PlayFruitGame::OnActionStarted() {
    MenuPetCare* house = House();
    if (!house) return;
    if (VirtualCamera* camera = gameCam.Get()) camera->SetPriority(CameraPriority);
    GameAudioController::PlayPetCareSound(PetCareSound::GamesConsole);
    house->LoadMiniScene(SceneEnums::FruitCutting);
    house->DeActivateAction();
}

void PlayFruitGame::ShineObject() {
    if (!gameObject().activeInHierarchy()) return;
    TweenArgs args;
    args.time = ShineSeconds;
    // The tween stops at the peak, 0.55, so the materials are put back to -0.2 when it completes;
    // otherwise they would stay lit.
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), ShineRest, ShinePeak, std::move(args), [this](float v) { WriteShine(v); });
}

void PlayFruitGame::ResetShine() { WriteShine(ShineRest); }

void PlayFruitGame::WriteShine(float amount) {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, amount);
}

void PlayFruitGame::Update() {
    Button* button = playGameBtn.Get();
    MenuPetCare* house = House();
    if (!button || !house) return;
    // Hidden while an activity runs (a walk to the booth, the console or the drums), which refuses presses.
    const bool shown = house->CurrentRoom == PetCareRoom::RecRoom && house->Panel && house->Panel->activeSelf() &&
                       !house->IsDoingPetCareAction();
    // Switched only on a change, not every frame.
    if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}
