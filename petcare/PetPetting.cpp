/*
 * Turns left and right finger drags over the pet into a stroking action with a close-up camera,
 * sounds, hearts and an animation speed. Signals from the detector arrive in CheckActionTrigger,
 * OnPettingPress and OnPettingRelease, while the house enters through OnActionStarted. The flag
 * isCurrentlyPetting is the shared state: it selects the branch in OnActionStarted, keeps the
 * Petting routine looping and lets Update adjust the speed. Three routine handles track the
 * stroke, the hint and the short wait after a release, with 0 meaning that none is running.
 */
#include "petcare/PetPetting.h"

#include <string>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "engine/VirtualCamera.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PettingDetector.h"

namespace {
// Looked up afresh on each call instead of being cached, and null when the manager or its pet care
// menu is absent, so callers test the result.
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

using Anims = GameConstants::PetCareAnimations;
using Dir = Swipe::SwipeDirection;

// A missing effect is skipped, so a room without hearts does not interrupt the routine.
void Burst(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.Get()) p->Play();
}

// None is opposite to nothing, so the first movement after a start is only recorded and cannot
// count as a turn.
bool Opposite(Dir a, Dir b) { return (a == Dir::Left && b == Dir::Right) || (a == Dir::Right && b == Dir::Left); }
}  // namespace

// Speed 1 gives pitch 1, speed 2 gives about 1.33 and speed 0.4 gives 0.8. At speed 0 the offset
// is about -0.33, below the -0.3 limit, so the pitch drops straight to 0 instead of sliding on
// from 0.7.
float PetPetting::ContentPitch(float speed) {
    const float m = (speed - 1.0f) / 3.0f;
    return m < -0.3f ? 0.0f : 1.0f + m;
}

void PetPetting::OnSystemStart() {
    PettingDetector* detector = pettingDetector.Get();
    // Prevents connecting twice, which would handle each drag double. With no detector the flag
    // stays false, so a later call can still connect.
    if (!detector || listening) return;
    // The callbacks hold a raw this pointer. Each also keeps the token and tests it first, so a
    // signal that arrives after this object is gone does nothing.
    auto life = LifeToken();
    detector->onDrag.Connect([this, life](Vector2 a, Vector2 b) {
        if (*life) CheckActionTrigger(a, b);
    });
    detector->onPointerUp.Connect([this, life](bool petting, bool hidden) {
        if (*life) OnPettingRelease(petting, hidden);
    });
    detector->onPointerDown.Connect([this, life](bool letGo, bool dragged) {
        if (*life) OnPettingPress(letGo, dragged);
    });
    listening = true;
}

void PetPetting::OnCharacterChange(Characters) {
    // The previous pet's material is already gone: point at the new one before resetting its shine.
    MenuPetCare* house = House();
    Material* skin = house ? house->PetsMaterial : nullptr;
    // Slot 0 is reserved for the pet's skin; later entries are left alone. The skin may be null,
    // which the shine loops skip.
    if (shineMaterial.empty()) shineMaterial.push_back(skin);
    else shineMaterial[0] = skin;
    ResetShine();
}

// Raises the shine from 0.8 to 1.8 and then drops it back to the resting 0.8. The material list is
// read at every step, so a pet changed midway is picked up.
void PetPetting::ShineObject() {
    TweenArgs args;
    args.time = ShineSeconds;
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), 0.8f, 1.8f, std::move(args), [this](float v) {
        for (Material* material : shineMaterial)
            if (material) material->SetFloat(shineProperty, v);
    });
}

void PetPetting::ResetShine() {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, 0.8f);
}

// Camera and effects are replaced independently, so a room may supply one and keep the previous
// other. SetZoom acts on whatever pettingCam holds, so this has to run before zooming in.
void PetPetting::ChangeRoom(PetCareRoom room) {
    int index = -1;
    const std::array<Ref<ParticleSystem>, 3>* effects = nullptr;
    switch (room) {
        case PetCareRoom::LivingRoom: index = 0, effects = &livingroomParticleArray; break;
        case PetCareRoom::Bathroom: index = 1, effects = &bathroomParticleArray; break;
        case PetCareRoom::RecRoom: index = 2, effects = &recRoomParticleArray; break;
        default: return;
    }
    if (VirtualCamera* camera = pettingCamArray[static_cast<std::size_t>(index)].Get()) {
        pettingCam = camera;
    } else {
        Log::Warning(std::string("PetPetting: no close-up camera for ") + PetCareRoomName(room) + "; the previous one stays");
    }
    // All three or none: otherwise hearts from one room could play together with sparkles from
    // another.
    if ((*effects)[0] && (*effects)[1] && (*effects)[2]) {
        sparkleParticles = (*effects)[0];
        leftHeart = (*effects)[1];
        rightHeart = (*effects)[2];
    } else {
        Log::Warning(std::string("PetPetting: effects missing for ") + PetCareRoomName(room) + "; the previous ones stay");
    }
}

void PetPetting::ScaleDetector(Vector3 scale) {
    if (PettingDetector* detector = pettingDetector.Get()) detector->transform().localScale = scale;
}

void PetPetting::SetZoom(bool on) {
    if (VirtualCamera* camera = pettingCam.Get()) camera->SetPriority(on ? ZoomedPriority : -1);
}

// The camera's priority is itself the record of being zoomed in; there is no separate flag to keep
// in step. Without a camera the answer is false.
bool PetPetting::Zoomed() const {
    VirtualCamera* camera = pettingCam.Get();
    return camera && camera->Priority() == ZoomedPriority;
}

// Takes the handle by reference so that it is cleared as well as stopped, which makes a second
// call harmless.
void PetPetting::StopRoutineHandle(RoutineHandle& handle) {
    if (handle != 0) StopRoutine(handle);
    handle = 0;
}

// Finds turns by comparing the last direction with the new one. Right then left starts the stroke,
// and the next right adds speed. A purely vertical move keeps the earlier direction, so it is no
// turn.
void PetPetting::CheckActionTrigger(Vector2 from, Vector2 to) {
    // Undoes the fivefold size used during the hint as soon as a real drag arrives.
    ScaleDetector(Vector3{1, 1, 1});
    if (from.x < to.x) newDirection = Dir::Right;
    else if (from.x > to.x) newDirection = Dir::Left;
    if (newDirection != Dir::Left && newDirection != Dir::Right) {
        lastDirection = newDirection;
        return;
    }
    if (Opposite(lastDirection, newDirection)) {
        if (isCurrentlyPetting) {
            // The cap is applied in Update. One turn lifts 1.0 to 1.2, and without another it
            // takes 20 frames to fall back.
            speedMultiplier += SpeedPerTurn;
        } else {
            isCurrentlyPetting = true;
            if (PettingDetector* detector = pettingDetector.Get()) detector->currentlyPetting = true;
            MenuPetCare* house = House();
            if (house) house->ClearUI();
            // Stopping the hint midway means its own closing steps will not run, so the mask, the
            // detector's size and the speed are put right here.
            if (prepareForPettingRoutine != 0) {
                StopRoutineHandle(prepareForPettingRoutine);
                Refs::SetActive(petTutMask, false);
                ScaleDetector(Vector3{1, 1, 1});
                speedMultiplier = 1.0f;
            }
            // The petting flag is already set at this point, which makes OnActionStarted take its
            // stroking branch and not show the hint.
            if (house) house->TriggerPetAction(PetCareActionType::Stroke);
        }
    }
    lastDirection = newDirection;
}

void PetPetting::Update() {
    if (!isCurrentlyPetting) return;
    // A fixed step per frame.
    speedMultiplier = Mathf::Clamp(speedMultiplier - SpeedFallPerFrame, 0.0f, MaxSpeed);
    MenuPetCare* house = House();
    if (!house) return;
    house->SetAnimStateSpeed(bellyRubSpeed, speedMultiplier);
    PetCareSound sound{};
    // A rabbit has no content sound, so it returns after the animation speed has been set.
    switch (house->ActivePetCategory) {
        case PetType::Dog: sound = PetCareSound::DogPanting; break;
        case PetType::Cat:
        case PetType::Lion: sound = PetCareSound::CatPurring; break;
        case PetType::Duckling: sound = PetCareSound::DuckQuacking; break;
        case PetType::Rabbit: return;
    }
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->SpeedUpClip(sound, ContentPitch(speedMultiplier));
}

// Serves two starts: a stroke already under way gets its routine and animation, while a request
// from the house gets the zoom and the hint.
void PetPetting::OnActionStarted() {
    MenuPetCare* house = House();
    if (house) ChangeRoom(house->CurrentRoom);
    if (isCurrentlyPetting) {
        // An earlier stroke may still be playing its closing hearts; stopping it keeps two
        // routines from overlapping.
        StopRoutineHandle(pettingRoutine);
        pettingRoutine = StartRoutine(Petting());
        SetZoom(true);
        if (house) house->UpdatePetAnimation(Anims::petStrokingAnim, true, false, PetCareAnimationState::Interact, true);
        return;
    }
    // Triggered by the house (the need bubble): zoom in and show the stroking hint, with no action
    // running meanwhile so the house loop goes on.
    if (!Zoomed()) {
        if (house) {
            house->UpdatePetAnimation(Anims::petIdleTiredAnim, true, true, PetCareAnimationState::Idle, false);
            house->ChangeAnimationLoopType(Anims::petIdleTiredAnim, WrapMode::PingPong);
        }
        ScaleDetector(Vector3{5, 5, 1});
        SetZoom(true);
        // Tells the release handler that the menus are hidden, so letting go without stroking
        // brings them back.
        if (PettingDetector* detector = pettingDetector.Get()) detector->hasHiddenMenus = true;
        if (house) house->ClearUI();
        StopRoutineHandle(prepareForPettingRoutine);
        prepareForPettingRoutine = StartRoutine(PrepareForPetting());
    }
    // Already zoomed in by a held finger: that zoom stays, and the stroke starts from the gesture.
    if (house) {
        // Gives up the active action on both paths that have no stroke yet; the gesture triggers
        // the action again when it comes.
        house->AssignActiveAction(nullptr);
        house->ClearWaitingForAction();
    }
}

Routine PetPetting::Petting() {
    GameAudioController::PlayPetCareSound(PetCareSound::HandPetting);
    if (MenuPetCare* house = House()) house->SwitchPetCareSounds(true);
    // The flag is tested once per pass, and a pass lasts a second, so the closing part can begin
    // up to a second after the stroke ends.
    while (isCurrentlyPetting) {
        co_await Seconds(0.5f);
        Burst(rightHeart);
        GameAudioController::PlayPetCareSound(PetCareSound::Ding1);
        co_await Seconds(0.5f);
        Burst(leftHeart);
        GameAudioController::PlayPetCareSound(PetCareSound::Ding2);
    }
    // The house is asked for again because it may have changed during the waits.
    if (MenuPetCare* house = House())
        house->UpdatePetAnimation("Jump", true, true, PetCareAnimationState::Idle, false);
    co_await Seconds(1.0f);
    Burst(rightHeart);
    GameAudioController::PlayPetCareSound(PetCareSound::Ding1);
    co_await Seconds(0.5f);
    Burst(leftHeart);
    GameAudioController::PlayPetCareSound(PetCareSound::Ding2);
    Burst(rightHeart);
    GameAudioController::PlayPetCareSound(PetCareSound::Ding3);
    Burst(sparkleParticles);
}

// Waits 2 seconds, shows the hint for 3.5, then undoes the zoom and hands control back to the
// house. A stroke or a release cuts it short.
Routine PetPetting::PrepareForPetting() {
    co_await Seconds(HintDelay);
    Refs::SetActive(livingRoomTutorials, true);
    Refs::SetActive(petTutMask, true);
    if (GameObject* hand = petTutHand.Get()) {
        TweenArgs sweep;
        sweep.time = 1.0f;
        sweep.loopType = LoopType::PingPong;
        sweep.easeType = Ease::EaseInOutQuad;
        Vector3 to = hand->GetTransform().GetPosition();
        // Only x changes, so the hand sweeps level. On a screen 1080 wide the far end is at 756.
        to.x = 0.7f * static_cast<float>(Device::ScreenWidth());
        Tweens::MoveTo(hand, to, std::move(sweep));
    }
    co_await Seconds(HintSeconds);
    ScaleDetector(Vector3{1, 1, 1});
    Refs::SetActive(petTutMask, false);
    SetZoom(false);
    // Cleared by hand because the routine is ending by itself; a stale handle would make the next
    // stroke believe a hint was still running.
    prepareForPettingRoutine = 0;
    if (MenuPetCare* house = House()) {
        house->AssignActiveAction(nullptr);
        house->ClearWaitingForAction();
        house->ResetUI();
    }
}

void PetPetting::OnPettingPress(bool playerLetGo, bool) {
    // Already being zoomed in covers the hint and a finger that returns during the release wait,
    // so neither sets the view up again.
    if (playerLetGo || Zoomed()) return;
    MenuPetCare* house = House();
    if (house) ChangeRoom(house->CurrentRoom);
    Refs::SetActive(handSprite, true);
    SetZoom(true);
    if (PettingDetector* detector = pettingDetector.Get()) detector->hasHiddenMenus = true;
    if (house) house->ClearUI();
}

// Has three outcomes: a real stroke gets a grace period, a mere hold or hint is undone at once,
// and other cases just reset the flags and speed.
void PetPetting::OnPettingRelease(bool currentlyPetting, bool hasHiddenMenus) {
    PettingDetector* detector = pettingDetector.Get();
    if (currentlyPetting && isCurrentlyPetting) {
        // Restarts the wait, so two quick lifts do not leave two timers that could both end the
        // stroke.
        StopRoutineHandle(pettingCancelBuffer);
        pettingCancelBuffer = StartRoutine(PettingCancelBuffer());
        return;
    }
    if (!currentlyPetting && hasHiddenMenus) {
        // Zoomed in by a hold or the hint, and let go without stroking: the view comes back at once.
        SetZoom(false);
        if (detector) detector->hasHiddenMenus = false;
        // The hint's remaining steps are dropped, which is why its size and mask are restored just
        // below.
        StopRoutineHandle(prepareForPettingRoutine);
        ScaleDetector(Vector3{1, 1, 1});
        Refs::SetActive(petTutMask, false);
        if (MenuPetCare* house = House()) {
            house->ResetUI();
            house->ClearWaitingForAction();
        }
        return;
    }
    if (detector) {
        detector->currentlyPetting = false;
        detector->hasHiddenMenus = false;
    }
    isCurrentlyPetting = false;
    speedMultiplier = 1.0f;
    if (MenuPetCare* house = House()) house->SetAnimStateSpeed(bellyRubSpeed, 1.0f);
}

// Lets a finger leave the screen for a quarter second without ending the stroke. Only if it is
// still up afterwards are the flags cleared and the action closed.
Routine PetPetting::PettingCancelBuffer() {
    co_await Seconds(ReleaseSeconds);
    pettingCancelBuffer = 0;
    PettingDetector* detector = pettingDetector.Get();
    if (detector && !detector->playerLetGo) {
        // The finger came back: the stroking goes on.
        Refs::SetActive(handSprite, true);
        co_return;
    }
    if (detector) {
        detector->currentlyPetting = false;
        detector->hasHiddenMenus = false;
    }
    // This is also what lets the loop in Petting finish and move on to its closing hearts.
    isCurrentlyPetting = false;
    speedMultiplier = 1.0f;
    EndPettingAnim();
    MenuPetCare* house = House();
    // Only this stroke's own action ends here, never another activity that refused it.
    if (house && house->ActiveAction == this) house->DeActivateAction();
}

// Reverses what the start and the hint changed: sounds, the idle animation's loop type, menus,
// zoom and hand. The sound, zoom and hand steps run even when there is no house.
void PetPetting::EndPettingAnim() {
    MenuPetCare* house = House();
    if (house) house->SwitchPetCareSounds(false);
    GameAudioController::StopPetCareSound(PetCareSound::HandPetting);
    if (house) {
        house->ChangeAnimationLoopType(Anims::petIdleTiredAnim, WrapMode::Default);
        house->ResetUI();
    }
    SetZoom(false);
    Refs::SetActive(handSprite, false);
}
