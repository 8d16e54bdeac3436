/*
 * Shared behaviour of the pet-care actions: starting one through the house, reporting its
 * completion and sweeping a shine over its materials. Subclasses supply the action itself through
 * the virtual calls made here.
 */
#include "petcare/PetCareAction.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}
}  // namespace

Camera* PetCareAction::TouchCamera(Camera* fallback) {
    Camera* seen = Camera::main();
    return seen ? seen : fallback;
}

void PetCareAction::OnActionEnd() {
    // DidComplete may reset its own result, as brushing does, so it is asked once per end.
    if (!DidComplete()) return;
    if (MenuPetCare* house = House()) house->OnActionComplete(ActionType());
}

void PetCareAction::ShineObject() {
    // The sweep runs 1 to 0, or 0 to 1 when inverse.
    const float from = InverseShine() ? 0.0f : 1.0f;
    ShineBetween(from, 1.0f - from);
}

void PetCareAction::ShineBetween(float from, float to) {
    if (!gameObject().activeInHierarchy()) return;
    TweenArgs args;
    args.time = ShineSeconds;
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), from, to, std::move(args), [this](float v) { WriteShine(v); });
}

void PetCareAction::ResetShine() { WriteShine(0.0f); }

void PetCareAction::WriteShine(float amount) {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, amount);
}

void PetCareAction::TriggerAction() {
    // The house learns of the active action before it starts.
    if (MenuPetCare* house = House()) house->AssignActiveAction(this);
    OnActionStarted();
}
