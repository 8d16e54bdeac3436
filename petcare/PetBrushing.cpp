/*
 * Runs the brushing minigame from the pet's walk to the brush spot until the house UI returns.
 * OnActionStarted launches the Brushing routine, which starts a fill tween on the progress bar and
 * waits for totalFill to reach 1. Drag events pause or resume that tween through
 * StopAndStartProgress, and each tween step saves the gain in IncreaseProgress. Both the finished
 * routine and the back arrow leave through EndBrushingAnim, which walks the pet back and then
 * calls ReactivateUI.
 */
#include "petcare/PetBrushing.h"

#include <cmath>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "engine/Mathf.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

TweenArgs Linear(float seconds) {
    TweenArgs args;
    args.time = seconds;
    args.isLocal = true;
    return args;
}

using Anim = GameConstants::PetCareAnimations;

// Brushing's clips cross-fade on the old animation set, in the idle state.
void PetClip(std::string_view clip) {
    if (MenuPetCare* house = House()) house->UpdatePetAnimation(clip, true, true, PetCareAnimationState::Idle, false);
}

void Idle2Loop(WrapMode wrap) {
    if (MenuPetCare* house = House()) house->ChangeAnimationLoopType(Anim::petIdleTiredAnim, wrap);
}

void ContentSounds(bool on) {
    if (MenuPetCare* house = House()) house->SwitchPetCareSounds(on);
}

constexpr float ShineLow = 0.9f;
constexpr float ShineHigh = 1.2f;
}  // namespace

// Without a hair effect the previous target is kept, so assigning the result to brushTarget
// changes nothing.
Vector3 PetBrushing::HairPosition() const { return hair ? hair->transform().GetPosition() : brushTarget; }

void PetBrushing::OnSystemStart() {
    PetCareAction::OnSystemStart();
    if (PettingDetector* detector = brushingDetector.Get()) {
        detector->onDrag.Connect([this](Vector2 previous, Vector2 current) { BrushButtonOnDrag(previous, current); });
        detector->onPointerUp.Connect([this](bool, bool) { BrushButtonOnRelease(); });
    }
    if (endBrushingButton) endBrushingButton->onClick.Connect([this] { BackArrowOnPressed(); });
}

bool PetBrushing::CanDoAction() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    const bool canNavigate = !manager || manager->canNavigate;
    return !isCurrentlyBrushing && !finishedBrushing && !inEndingAnim && canNavigate;
}

// Reading the result consumes it: a second call returns false. Until it is read, finishedBrushing
// makes CanDoAction refuse another round.
bool PetBrushing::DidComplete() {
    const bool done = finishedBrushing;
    finishedBrushing = false;
    isPaused = false;
    SaveData::SetCompletedBrushTutorial(true);
    return done;
}

// Replaces the base sweep because this material rests at ShineLow, not 0; ResetShine returns it
// there.
void PetBrushing::ShineObject() {
    if (!gameObject().activeInHierarchy()) return;
    TweenArgs args = Linear(ShineSeconds);
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), ShineLow, ShineHigh, std::move(args), [this](float v) {
        for (Material* material : shineMaterial)
            if (material) material->SetFloat(shineProperty, v);
    });
}

void PetBrushing::ResetShine() {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, ShineLow);
}

void PetBrushing::OnActionStarted() {
    // A restart drops the old routine first, otherwise two of them would wait on the same
    // totalFill and both run the ending.
    if (brushingSequenceRunning) StopRoutine(brushingRoutine);
    brushingSequenceRunning = false;
    if (!isCurrentlyBrushing) {
        isCurrentlyBrushing = true;
        Refs::SetActive(progressBar, true);
        if (MenuPetCare* house = House()) house->ClearUI();
    }
    brushTarget = HairPosition();
    if (PettingDetector* detector = brushingDetector.Get()) {
        detector->transform().localScale = Vector3{1, 1, 1};
        detector->gameObject().SetActive(true);
    }
    Refs::SetActive(endBrushingButton, true);
    Refs::SetActive(inMinigameHitbox, true);
    if (brushingCam) brushingCam->SetPriority(11);
    brushingSequenceRunning = true;
    brushingRoutine = StartRoutine(Brushing());
}

Routine PetBrushing::Brushing() {
    // A finished round leaves this at 1, which would let the wait loop below pass at once.
    totalFill = 0.0f;
    soundInterval = 0.2f;
    Refs::SetActive(hair, true);
    if (GameObject* bar = progressBar.Get()) {
        Tweens::Stop(bar);
        TweenArgs fill;
        fill.time = FillSeconds;
        Tweens::Value(bar, 0.0f, 1.0f, std::move(fill), [this](float v) { IncreaseProgress(v); });
    }
    // Must follow the creation of the fill tween, because it pauses that tween; the bar then waits
    // until the brush reaches the fur. It also plays the tired idle clip, so the walking clip has
    // to come after it.
    StopAndStartProgress(false);
    PetClip(Anim::petMovingAnim);
    if (GameObject* holder = petHolder.Get()) {
        Tweens::Stop(holder);
        Tweens::MoveTo(holder, PetSpot, Linear(0.8f));
        Tweens::RotateTo(holder, Vector3{0, 130, 0}, Linear(0.2f));
    }
    co_await Seconds(0.7f);
    PetClip(Anim::petIdleTiredAnim);
    // Taken again 0.7 s into the 0.8 s walk, since the hair may have moved since the action
    // started.
    brushTarget = HairPosition();
    while (totalFill < 1.0f) co_await NextFrame();

    // Cleared before the waits below, so drags during the celebration no longer move the brush or
    // the bar.
    isCurrentlyBrushing = false;
    finishedBrushing = true;
    Refs::SetActive(endBrushingButton, false);
    ReturnBrush();
    Refs::SetActive(inMinigameHitbox, false);
    Refs::SetActive(hair, false);
    PetClip(Anim::petIdleAnim);
    if (GameObject* holder = petHolder.Get()) Tweens::RotateTo(holder, Vector3{0, 180, 0}, Linear(0.2f));
    co_await Seconds(0.3f);
    // The bursts play one after another, 0.3 s apart; an empty slot still takes its turn with the
    // win sound.
    for (const auto& burst : completeParticles) {
        if (burst) burst->Play();
        GameAudioController::PlayPetCareSound(PetCareSound::Win);
        co_await Seconds(0.3f);
    }
    co_await Seconds(3.0f);
    brushingSequenceRunning = false;
    EndBrushingAnim();
}

void PetBrushing::BrushButtonOnDrag(Vector2, Vector2 current) {
    if (!isCurrentlyBrushing) {
        // A drag during the ending means the finger is down, so its coming release must not start
        // a new round.
        if (inEndingAnim) letGoInEndingAnim = false;
        return;
    }
    if (!petCamera) return;
    const Vector3 v = petCamera->ScreenToWorldPoint(Vector3{current.x, current.y, BrushDepth});
    const float sideways = v.x - brushTarget.x;
    if (GameObject* brush = hairbrushTransform.Get()) {
        Transform& t = brush->GetTransform();
        // The sideways offset is taken off the depth before clamping: 0.5 right of the target at z
        // 7.8 gives 7.3, while 0.5 left gives 8.3, held at 8.0.
        t.SetPosition(Vector3{v.x, Mathf::Clamp(v.y, MinHeight, MaxHeight), Mathf::Clamp(v.z - sideways, MinDepth, MaxDepth)});
        t.LookAt(brushTarget);
        // The quarter turn comes after LookAt, which would otherwise overwrite it.
        t.Rotate(Vector3{90, 0, 0}, false);
    }
    const float d = std::fabs(sideways);
    // Acts on a change of side only, so clips and sounds don't restart with every drag event. A
    // distance of 0.9 pauses, 0.5 resumes, and exactly 0.7 keeps the current state.
    if (d > OnTargetReach && !isPaused) StopAndStartProgress(false);
    else if (d < OnTargetReach && isPaused) StopAndStartProgress(true);
}

void PetBrushing::BrushButtonOnRelease() {
    if (isCurrentlyBrushing) {
        if (!isPaused) StopAndStartProgress(false);
        ReturnBrush();
        return;
    }
    // A finger held through the ending spends its first release on setting the flag; the release
    // after that starts brushing again.
    if (letGoInEndingAnim) {
        if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Brush);
    } else {
        letGoInEndingAnim = true;
    }
}

void PetBrushing::StopAndStartProgress(bool start) {
    isPaused = !start;
    Refs::SetActive(hair, start);
    ContentSounds(start);
    if (start) StartProgress();
    else StopProgress();
}

void PetBrushing::StartProgress() {
    // Ends a return tween still running from ReturnBrush, which would pull the brush away from the
    // finger.
    if (hairbrushTransform) Tweens::Stop(hairbrushTransform.Get());
    if (progressBar) Tweens::Resume(progressBar.Get());
    PetClip(Anim::petStrokingAnim);
    Idle2Loop(WrapMode::Default);
    GameAudioController::PlayPetCareSound(PetCareSound::Brush);
}

void PetBrushing::StopProgress() {
    if (progressBar) Tweens::Pause(progressBar.Get());
    PetClip(Anim::petIdleTiredAnim);
    Idle2Loop(WrapMode::PingPong);
    GameAudioController::StopPetCareSound(PetCareSound::Brush);
}

void PetBrushing::IncreaseProgress(float fill) {
    totalFill = fill;
    const float shown = currentProgress ? currentProgress->value() : 0.0f;
    // The slider still shows the previous fill, so the difference is the gain not yet saved: going
    // from 0.40 to 0.42 adds 0.02 * 0.25 = 0.005. The slider must therefore be updated after this
    // line.
    SaveData::SetPetsDirtiness(SaveData::PetsDirtiness() + (fill - shown) * CleanPerBar);
    if (MenuPetCare* house = House()) house->SetPetDirtyLevel(SaveData::PetsDirtiness());
    if (currentProgress) currentProgress->SetValueWithoutNotify(fill);
    if (fill > soundInterval) {
        GameAudioController::PlayPetCareSound(PetCareSound::Brush);
        // Moves the threshold on by a tenth of the bar: passing 0.2 plays the sound, and the next
        // one waits for 0.3.
        soundInterval += 0.1f;
    }
}

void PetBrushing::ReturnBrush() {
    GameObject* brush = hairbrushTransform.Get();
    if (!brush) return;
    TweenArgs move;
    move.speed = 5.0f;
    move.isLocal = true;
    Tweens::MoveTo(brush, BrushRest, std::move(move));
    Tweens::RotateTo(brush, Vector3{0, 160, 0}, Linear(0.5f));
}

void PetBrushing::BackArrowOnPressed() {
    isCurrentlyBrushing = false;
    ReturnBrush();
    // The routine must be stopped before EndBrushingAnim, or it would go on waiting for a bar
    // whose tween is gone.
    if (brushingSequenceRunning) StopRoutine(brushingRoutine);
    brushingSequenceRunning = false;
    if (progressBar) Tweens::Stop(progressBar.Get());
    EndBrushingAnim();
}

void PetBrushing::EndBrushingAnim() {
    inEndingAnim = true;
    letGoInEndingAnim = true;
    if (brushingCam) brushingCam->SetPriority(-1);
    // The next round measures its gains from the slider, so it has to start at 0 again.
    if (currentProgress) currentProgress->SetValueWithoutNotify(0.0f);
    Refs::SetActive(inMinigameHitbox, false);
    Refs::SetActive(endBrushingButton, false);
    Refs::SetActive(hair, false);
    Refs::SetActive(progressBar, false);
    PetClip(Anim::petMovingAnim);
    Idle2Loop(WrapMode::Default);
    GameAudioController::StopPetCareSound(PetCareSound::Brush);
    ContentSounds(false);
    GameObject* holder = petHolder.Get();
    if (!holder) {
        // With no pet to walk back, no tween would report completion, so the UI returns at once.
        ReactivateUI();
        return;
    }
    Tweens::Stop(holder);
    TweenArgs walk = Linear(0.95f);
    walk.onComplete = [this] { ReactivateUI(); };
    Tweens::MoveTo(holder, PetRest, std::move(walk));
    Tweens::RotateTo(holder, Vector3{0, -160, 0}, Linear(0.2f));
    TweenArgs turn = Linear(0.2f);
    // The second turn runs from 0.55 to 0.75 s, so the pet faces front before the walk ends at
    // 0.95 s.
    turn.delay = 0.55f;
    Tweens::RotateTo(holder, Vector3{0, 180, 0}, std::move(turn));
}

void PetBrushing::ReactivateUI() {
    inEndingAnim = false;
    // The finger is still down from the round just ended, so its release must not count as a new
    // tap.
    if (PettingDetector* detector = brushingDetector.Get(); detector && !detector->playerLetGo) letGoInEndingAnim = false;
    if (MenuPetCare* house = House()) {
        house->ResetUI();
        house->DeActivateAction();
        house->ResetToDefaultAnimState();
    }
}
