/*
 * Leads from the house menu into the rhythm scene. A press of the button goes to the house as a
 * request for the Rhythm action, and the switch itself is made in OnActionStarted, so the press
 * handler changes nothing here. Update keeps the button in step with the house's room and panel,
 * and the shine is a separate effect that writes one float to the materials.
 */
#include "minigames/RhythmGameNeed.h"

#include "engine/Material.h"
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

void RhythmGameNeed::OnSystemStart() {
    // The handler captures the life token and not this object, so a press that arrives after this
    // component is gone ends at the check.
    if (Button* button = playGameBtn.Get())
        button->onClick.Connect([life = LifeToken()] {
            if (!*life) return;
            if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Rhythm);
        });
}

bool RhythmGameNeed::CanDoAction() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager && manager->canNavigate;
}

void RhythmGameNeed::OnActionStarted() {
    MenuPetCare* house = House();
    if (!house) return;
    if (VirtualCamera* camera = rhythmCam.Get()) camera->SetPriority(CameraPriority);
    // CanDoAction reads this same flag, so it answers no from here until navigation is allowed
    // again.
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canNavigate = false;
    if (GameObject* holder = petHolder.Get()) holder->SetActive(false);
    GameAudioController::PlayPetCareSound(PetCareSound::Drum);
    house->LoadMiniScene(SceneEnums::RhythmScene);
    house->DeActivateAction();
}

void RhythmGameNeed::ShineObject() {
    if (!gameObject().activeInHierarchy()) return;
    TweenArgs args;
    args.time = ShineSeconds;
    // The tween stops at ShinePeak (0.55), so without this step the materials would stay lit
    // instead of going back to -0.4.
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), ShineStart, ShinePeak, std::move(args), [this](float v) { WriteShine(v); });
}

void RhythmGameNeed::ResetShine() { WriteShine(ShineRest); }

void RhythmGameNeed::WriteShine(float amount) {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, amount);
}

void RhythmGameNeed::Update() {
    Button* button = playGameBtn.Get();
    MenuPetCare* house = House();
    if (!button || !house) return;
    // Hidden while an activity runs (a walk to the booth, the console or the drums), which refuses presses.
    const bool shown = house->CurrentRoom == PetCareRoom::RecRoom && house->Panel && house->Panel->activeSelf() &&
                       !house->IsDoingPetCareAction();
    // SetActive is called when the state differs, not on each frame.
    if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}
