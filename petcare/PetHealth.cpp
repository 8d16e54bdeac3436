/*
 * Runs the first-aid cabinet, from the tap on its button to the open health screen. The tap goes
 * through the house, which starts the action; the transition then opens the doors, switches
 * cameras, moves the pet into the treatment view, ends the house's action and only then pushes the
 * health screen. The house is looked up afresh at each use, because it can disappear between
 * frames. ResetCamera later undoes the treatment view.
 */
#include "petcare/PetHealth.h"

#include "core/GameConstants.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Tweens.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"

namespace {
using Anim = GameConstants::PetCareAnimations;

MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

void TurnDoor(GameObject* door, float turns) {
    if (!door) return;
    TweenArgs args;
    args.time = PetHealth::DoorSeconds;
    args.isLocal = true;
    args.easeType = Ease::EaseOutSine;
    Tweens::RotateBy(door, Vector3{0.0f, turns, 0.0f}, std::move(args));
}

// The tween is stopped first, or a door still swinging would overwrite the reset. The door snaps
// shut with no animation, and the next opening starts from the same rotation.
void CloseDoor(GameObject* door) {
    if (!door) return;
    Tweens::Stop(door);
    door->GetTransform().localRotation = Quaternion::identity();
}
}  // namespace

void PetHealth::OnSystemStart() {
    // Without the flag a second system start would connect the click twice. With no button yet the
    // flag stays false, so a later call can still bind.
    if (buttonBound || !openHealthMenuBtn) return;
    buttonBound = true;
    openHealthMenuBtn->onClick.Connect([this] {
        if (MenuPetCare* house = House()) house->TriggerPetAction(ActionType());
    });
}

void PetHealth::Update() {
    GameObject* button = cabinetButton.Get();
    if (!button) return;
    MenuPetCare* house = House();
    const bool show = house && house->CurrentRoom == PetCareRoom::Bathroom && !house->changingRooms;
    // The state is compared first, so SetActive runs only on a change and not every frame.
    if (button->activeSelf() != show) button->SetActive(show);
}

void PetHealth::SlowUpdate() {
    if (MenuPetHealth* menu = healthMenu.Get()) menu->ReduceFillBar();
}

void PetHealth::ResetShine() {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, RestingShine);
}

void PetHealth::ShineObject() {
    if (!gameObject().activeInHierarchy()) return;
    // The effect needs exactly the first two materials; if either is absent it is skipped, and the
    // warning is logged once only.
    if (shineMaterial.size() < 2 || !shineMaterial[0] || !shineMaterial[1]) {
        if (!shineWarned) Log::Warning("PetHealth: the cabinet's shine needs two materials; no shine");
        shineWarned = true;
        return;
    }
    Material* first = shineMaterial[0];
    Material* second = shineMaterial[1];
    auto shine = [this](Material* material, float from, float to, float delay, float time, bool last) {
        TweenArgs args;
        args.time = time;
        args.delay = delay;
        if (last) args.onComplete = [this] { ResetShine(); };
        Tweens::Value(&gameObject(), from, to, std::move(args),
                      [material](float v) { material->SetFloat(shineProperty, v); });
    };
    // The first material rises from 0.5 to 0.82 in the first second and to 1.0 by 1.5. The second
    // starts at 0.45, reaches 0.82 at 1.0, then jumps to 1.15 and climbs to 1.5 at 2.0. That sweep
    // ends last, so it alone carries the reset.
    shine(first, 0.5f, 0.82f, 0.0f, 1.0f, false);
    shine(second, 0.5f, 0.82f, 0.45f, 0.55f, false);
    shine(first, 0.82f, 1.0f, 1.0f, 0.5f, false);
    shine(second, 1.15f, 1.5f, 1.0f, 1.0f, true);
}

void PetHealth::OnActionStarted() {
    MenuPetCare* house = House();
    if (house) house->ClearUI();
    if (!StartRoutine(TransitionToFirstAid())) {
        // An inactive cabinet cannot play its opening; end the action rather than hold the house.
        if (house) {
            house->ResetUI();
            house->DeActivateAction();
        }
    }
}

Routine PetHealth::TransitionToFirstAid() {
    if (cabinetCam) cabinetCam->SetPriority(10);
    TurnDoor(rightDoor.Get(), DoorTurns);
    TurnDoor(leftDoor.Get(), -DoorTurns);
    // The wait of 1.5 outlasts the 1.3 door swing, so the view moves on after the doors have come
    // to rest.
    co_await Seconds(OpenWait);

    if (healthCam) healthCam->SetPriority(11);
    if (cabinetCam) cabinetCam->SetPriority(-1);
    if (petHolder) petHolder->SetActive(true);
    co_await NextFrame();
    co_await NextFrame();

    MenuPetCare* house = House();
    // Recorded before the action is ended below, because the choice of animation after the next
    // frame still depends on it.
    openedForNeed = house && house->currentNeed == PetCareActionType::Health;
    if (house && house->PetObject && petHolder) {
        GameObject* model = house->PetObject.Get();
        model->SetParent(petHolder.Get(), false);
        model->GetTransform().localRotation = Quaternion::identity();
        model->GetTransform().localPosition = Vector3{0.0f, 0.02f, 0.0f};
    }
    // The house layer comes back now; the health screen covers it until it is popped.
    if (house) house->ResetUI();
    CloseDoor(leftDoor.Get());
    CloseDoor(rightDoor.Get());
    // The house's action ends before the health screen is pushed, so the house is not left with an
    // active action underneath it.
    if (house) house->DeActivateAction();
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (manager && healthMenu) manager->PushMenu(healthMenu.Get(), true);
    co_await NextFrame();

    // The house may be gone after a frame; look it up again.
    house = House();
    if (!house) co_return;
    if (openedForNeed && house->HasNewAnims()) {
        house->SetNodOrSad(false);
    } else {
        house->UpdatePetAnimation(Anim::petIdleTiredAnim, false, true, PetCareAnimationState::Idle, true);
    }
    // The clip's own wrap mode is saved before PingPong replaces it; in the other order PingPong
    // would be saved as the original. If the clip is not found, the earlier value stays.
    if (const Animation* clips = house->petAnimation.Get())
        if (const AnimationState* tired = clips->GetState(Anim::petIdleTiredAnim)) tiredIdleLoop = tired->wrapMode;
    house->ChangeAnimationLoopType(Anim::petIdleTiredAnim, WrapMode::PingPong);
}

void PetHealth::ResetCamera() {
    // The cabinet camera needs no reset here, as the transition has already lowered it. Hiding the
    // holder also hides a pet model still parented to it.
    if (healthCam) healthCam->SetPriority(-1);
    if (petHolder) petHolder->SetActive(false);
}
