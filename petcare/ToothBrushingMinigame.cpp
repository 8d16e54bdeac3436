/*
 * Cleans teeth and removes bacteria by testing the brush tip against each of them on frames while
 * the brush is held. The pointer handlers move the brush, mirror it and switch its sound; Update
 * passes the frame time to CleaningStep, which keeps all the progress. Progress lives in the
 * images' alpha and in the done flags, which Show resets together. EndMiniGame reports the win to
 * the health screen.
 */
#include "petcare/ToothBrushingMinigame.h"

#include "core/TempData.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetHealth.h"
#include "runner/SwipeInputButton.h"

namespace {
RectTransform* RectOf(const Ref<Image>& image) { return image ? image->gameObject().GetComponent<RectTransform>() : nullptr; }
}  // namespace

void ToothBrushingMinigame::Initialise() {
    SwipeInputButton* grip = brush.Get();
    if (!grip) return;
    // Show puts the brush back here, so this has to be recorded before the first Show and before
    // any drag.
    toothBrushStartingPosition = grip->transform().GetPosition();
    grip->onPointerDown.Connect([this](const PointerEventData& e) {
        if (!SwipeInputButton::SingleFingerCheck(e)) SetBrush(FirstAidGeometry::CanvasPoint(e));
    });
    grip->onDrag.Connect([this](const PointerEventData& e, Vector2) {
        if (!SwipeInputButton::SingleFingerCheck(e)) MoveBrush(FirstAidGeometry::CanvasPoint(e));
    });
    grip->onPointerUp.Connect([this](const PointerEventData& e) {
        if (!SwipeInputButton::SingleFingerCheck(e)) StopBrush();
    });
}

void ToothBrushingMinigame::Show() {
    if (brush) brush->transform().SetPosition(toothBrushStartingPosition);
    if (brushTip) brushTip->gameObject().SetActive(false);
    for (auto& tooth : teeth)
        if (tooth) tooth->color = Color::white();
    teethDone.fill(false);
    bacteriaDone.fill(false);
    for (auto& germ : bacteria) {
        if (!germ) continue;
        germ->color = Color::white();
        germ->transform().localPosition = Vector3{Random::Range(-140.0f, 140.0f), Random::Range(-170.0f, 170.0f), 0.0f};
    }
    // A count left from an earlier brushing must not shorten this one.
    earlyFinishCheck = 0.0f;
    MiniGameMenu::Show();
}

void ToothBrushingMinigame::Hide() {
    // Hide may come while a finger is still down, so it ends the press and the sound itself
    // instead of relying on StopBrush.
    if (brush) brush->isPressed = false;
    GameAudioController::StopPetCareSound(PetCareSound::TeethBrushing);
    StopAllRoutines();
    FirstAidGeometry::StopTweensBelow(Panel.Get());
    MiniGameMenu::Hide();
}

// Half a turn about the y axis shows the brush as its mirror image, pointing the other way.
void ToothBrushingMinigame::SetMirrored(bool mirrored) {
    isFlipped = mirrored;
    const Quaternion turn = mirrored ? Quaternion::Euler(0.0f, 180.0f, 0.0f) : Quaternion::identity();
    if (brushRect) brushRect->transform().localRotation = turn;
}

void ToothBrushingMinigame::SetBrush(Vector3 canvasPoint) {
    // Remembers the side the brush faced when it was gripped; MoveBrush corrects the finger's
    // point only while the present side differs from it.
    startedFlipped = isFlipped;
    if (brushTip) brushTip->gameObject().SetActive(true);
    if (brushRect) FirstAidGeometry::PlaceIn(&brushRect->gameObject(), Panel.Get(), canvasPoint);
    GameAudioController::PlayPetCareSound(PetCareSound::TeethBrushing);
}

void ToothBrushingMinigame::MoveBrush(Vector3 p) {
    if (!brushRect) return;
    // The side is chosen from where the brush stands before this move, not from the new point.
    const float x = FirstAidGeometry::PositionIn(&brushRect->gameObject(), Panel.Get()).x;
    if (x < MirrorBelowX && !isFlipped) SetMirrored(true);
    else if (x > UnmirrorAboveX && isFlipped) SetMirrored(false);
    // Gripped unmirrored and now mirrored, the point moves right by MirrorShift; the reverse case
    // moves it left. After a fresh press both flags agree and nothing is added.
    if (isFlipped && !startedFlipped) p.x += MirrorShift;
    else if (!isFlipped && startedFlipped) p.x -= MirrorShift;
    FirstAidGeometry::PlaceIn(&brushRect->gameObject(), Panel.Get(), p);
}

void ToothBrushingMinigame::StopBrush() {
    if (brushTip) brushTip->gameObject().SetActive(false);
    GameAudioController::StopPetCareSound(PetCareSound::TeethBrushing);
}

void ToothBrushingMinigame::Update() {
    if (brush && brush->isPressed) CleaningStep(TempData::deltaTime);
}

void ToothBrushingMinigame::CleaningStep(float deltaTime) {
    bool allDone = true;
    int lowCount = 0;
    RectTransform* tip = brushTip.Get();
    for (int t = 0; t < TeethCount; ++t) {
        Image* tooth = teeth[static_cast<std::size_t>(t)].Get();
        if (!tooth) continue;
        // The alpha from before this frame's wipe, so a tooth that drops under NearlyCleanAlpha
        // now is counted from the next step on.
        const float a = tooth->color.a;
        bool& done = teethDone[static_cast<std::size_t>(t)];
        if (!done) {
            // Cleared even if the tooth is finished just below, so the win is noticed on the step
            // after the last one is cleaned.
            allDone = false;
            if (FirstAidGeometry::Overlap(tip, RectOf(teeth[static_cast<std::size_t>(t)]))) {
                // Alpha falls by one per second of contact, so a full tooth takes 1 minus
                // CleanAlpha seconds. Lifting the brush keeps what was gained.
                tooth->color.a = a - deltaTime;
                if (tooth->color.a <= CleanAlpha) {
                    done = true;
                    GameAudioController::PlayStandardUIClick();
                    if (ParticleSystem* burst = sparkle.Get()) {
                        burst->transform().SetPosition(tooth->transform().GetPosition());
                        burst->Play();
                    }
                }
            }
        }
        if (a < NearlyCleanAlpha) ++lowCount;
    }
    bool noBacteria = true;
    for (int b = 0; b < BacteriaCount; ++b) {
        Image* germ = bacteria[static_cast<std::size_t>(b)].Get();
        bool& done = bacteriaDone[static_cast<std::size_t>(b)];
        // A removed germ is only made transparent and still has its rectangle; the done flag keeps
        // it from being hit and heard again.
        if (!germ || done) continue;
        allDone = false;
        noBacteria = false;
        if (FirstAidGeometry::Overlap(tip, RectOf(bacteria[static_cast<std::size_t>(b)]))) {
            GameAudioController::PlayPetCareSound(Random::Range(0, 2) == 0 ? PetCareSound::GermSplat : PetCareSound::GermBrush);
            germ->color.a = 0.0f;
            done = true;
        }
    }
    if (allDone) {
        EndMiniGame();
        return;
    }
    // Lets the round end when no bacteria are left and all the teeth are nearly clean, without
    // hunting for the last traces. Time adds up across separate strokes while the brush is held,
    // whether or not it touches a tooth.
    if (noBacteria && lowCount >= TeethCount) {
        earlyFinishCheck += deltaTime;
        if (earlyFinishCheck > EarlyFinishSeconds) {
            earlyFinishCheck = 0.0f;
            EndMiniGame();
        }
    }
}

void ToothBrushingMinigame::EndMiniGame() {
    // The done flags stay set after a win, so with the brush still pressed the next Update would
    // report the finish again.
    if (brush) brush->isPressed = false;
    GameAudioController::StopPetCareSound(PetCareSound::TeethBrushing);
    if (MenuPetHealth* screen = healthScreen.Get()) screen->FinishMinigame(this);
}

void ToothBrushingMinigame::ShowHelp(GameObject* helperHand) {
    if (!helperHand || !brush) return;
    Tweens::Stop(helperHand);
    helperHand->GetTransform().SetPosition(brush->transform().GetPosition());
    TweenArgs loop;
    loop.time = 1.0f;
    loop.loopType = LoopType::Loop;
    // The start is a world position, but the target is local: zero is the origin of the hand's
    // parent.
    loop.isLocal = true;
    Tweens::MoveTo(helperHand, Vector3{0.0f, 0.0f, 0.0f}, std::move(loop));
}
