/*
 * Turns the build animator's named events into the steps of the swap: smoke appears over the old
 * object, the objects change places, and the smoke is hidden. A routine copies the animated
 * opacity into the smoke material each frame until the smoke is inactive. One animator is listened
 * to at a time.
 */
#include "petcare/BuildPetCareObject.h"

#include "engine/Transform.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void BuildPetCareObject::Awake() {
    // Kept before a fade changes the material, as the base for each frame's colour and the value
    // restored afterwards.
    if (smokeMat) smokeMatOrigCol = smokeMat->GetVector(ColorProperty);
}

// The connected lambda holds `this`, so it must not outlive the component.
void BuildPetCareObject::OnDestroy() {
    if (listened) listened->onEvent.Disconnect(connection);
    listened = nullptr;
}

void BuildPetCareObject::Listen(Animator& animator) {
    // Drops the earlier connection first; otherwise listening twice would run each step twice.
    if (listened) listened->onEvent.Disconnect(connection);
    listened = &animator;
    connection = animator.onEvent.Connect([this](const AnimatorEvent& event) { OnAnimationEvent(event); });
}

void BuildPetCareObject::OnAnimationEvent(const AnimatorEvent& event) {
    if (event.functionName == "StartSmoke") StartSmoke();
    else if (event.functionName == "SwapObjects") SwapObjects();
    else if (event.functionName == "FinishAnim") FinishAnim();
    else if (event.functionName == "SetOpacity" && opacity) opacity->GetTransform().localPosition.y = event.floatParameter;
}

void BuildPetCareObject::StartSmoke() {
    if (GameObject* puff = smoke.Get()) {
        puff->SetActive(true);
        if (GameObject* before = secondaryObject.Get()) puff->GetTransform().SetPosition(before->GetTransform().GetPosition());
        // Started after the smoke is activated, since the fade loop ends as soon as it finds the
        // smoke inactive.
        StartRoutine(StartSmokeFade());
    }
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr) house->ResetUI();
}

void BuildPetCareObject::SwapObjects() {
    if (primaryObject) primaryObject->SetActive(true);
    if (secondaryObject) secondaryObject->SetActive(false);
}

void BuildPetCareObject::FinishAnim() {
    if (smoke) smoke->SetActive(false);
}

Routine BuildPetCareObject::StartSmokeFade() {
    while (smoke && smoke->activeInHierarchy()) {
        if (smokeMat) {
            Vector4 colour = smokeMatOrigCol;
            // Replaces only the alpha: an opacity of 0.4 gives the original red, green and blue
            // with w = 0.4.
            colour.w = opacity ? opacity->GetTransform().localPosition.y : colour.w;
            smokeMat->SetVector(ColorProperty, colour);
        }
        co_await EndOfFrame();
    }
    if (smokeMat) smokeMat->SetVector(ColorProperty, smokeMatOrigCol);
}
