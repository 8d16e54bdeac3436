#include "petcare/PetCareAction.h"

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

void PetCareAction::OnActionEnd() {
    if (!DidComplete()) return;
    if (MenuPetCare* house = House()) house->OnActionComplete(ActionType());
}

void PetCareAction::ShineObject() {
    if (!gameObject().activeInHierarchy()) return;
    const float from = InverseShine() ? 0.0f : 1.0f;
    TweenArgs args;
    args.time = ShineSeconds;
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), from, 1.0f - from, std::move(args), [this](float v) { WriteShine(v); });
}

void PetCareAction::ResetShine() { WriteShine(0.0f); }

void PetCareAction::WriteShine(float amount) {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, amount);
}

void PetCareAction::TriggerAction() {
    if (MenuPetCare* house = House()) house->AssignActiveAction(this);
    OnActionStarted();
}
