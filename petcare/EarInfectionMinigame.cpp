/*
 * Turns a held finger into light that wears the bacteria down. The touch handlers only place, show
 * and hide the light; the shrinking is done from Update, so a still finger works as well as a
 * moving one. A germ that runs out of size is marked dead and starts to fade. The win is reported
 * at the end of a fade, once all the germs are marked, and Show puts germs and flags back for the
 * next game.
 */
#include "petcare/EarInfectionMinigame.h"

#include <algorithm>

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

void EarInfectionMinigame::Initialise() {
    SwipeInputButton* surface = torch.Get();
    if (torchRect) {
        const Vector3 home = torchRect->transform().localPosition;
        torchStartPosition = Vector2{home.x, home.y};
    }
    if (!surface) return;
    surface->onPointerDown.Connect([this](const PointerEventData& e) {
        if (!SwipeInputButton::SingleFingerCheck(e)) SetTorch(FirstAidGeometry::CanvasPoint(e));
    });
    surface->onDrag.Connect([this](const PointerEventData& e, Vector2) {
        if (!SwipeInputButton::SingleFingerCheck(e)) MoveTorch(FirstAidGeometry::CanvasPoint(e));
    });
    surface->onPointerUp.Connect([this](const PointerEventData& e) {
        if (!SwipeInputButton::SingleFingerCheck(e)) TurnOffTorch();
    });
}

void EarInfectionMinigame::Show() {
    StopAllRoutines();
    isFinished = false;
    ended = false;
    const float w = TempData::halfCanvasWidth;
    const float h = TempData::halfCanvasHeight;
    for (int i = 0; i < BacteriaCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (RectTransform* box = bacteriaHitbox[slot].Get()) {
            const float x = Random::Range(50.0f - w, w - 50.0f);
            // Each germ gets its own height band, which keeps them spread out: with h = 400 the
            // bands are -200 to 0, 0 to 200 and 200 to 400.
            const float y = 0.5f * h * static_cast<float>(i + 1) + Random::Range(-h, -0.5f * h);
            box->transform().localPosition = Vector3{x, y, 0.0f};
        }
        if (Image* germ = bacteriaImage[slot].Get()) {
            germ->sprite = bacteriaSprites[0];
            germ->color = Color::white();
            germ->transform().localScale = Vector3{1, 1, 1};
        }
        bacteriaIsFinished[slot] = false;
        bacteriaIsShrinking[slot] = false;
    }
    if (torchRect) torchRect->transform().localPosition = Vector3{torchStartPosition.x, torchStartPosition.y, 0.0f};
    MiniGameMenu::Show();
}

void EarInfectionMinigame::Hide() {
    StopAllRoutines();
    FirstAidGeometry::StopTweensBelow(Panel.Get());
    // The press is cleared because Update tests it; otherwise light steps could go on after the
    // panel closes.
    if (torch) torch->isPressed = false;
    TurnOffTorch();
    MiniGameMenu::Hide();
}

void EarInfectionMinigame::SetTorch(Vector3 canvasPoint) {
    if (RectTransform* light = torchLightHolder.Get()) {
        FirstAidGeometry::PlaceIn(&light->gameObject(), Panel.Get(), canvasPoint + Vector3{0.0f, YOffset, 0.0f});
        light->gameObject().SetActive(true);
    }
    // Only the alpha goes to zero, so the torch picture vanishes while its object stays active;
    // TurnOffTorch brings it back.
    if (torchRect) torchRect->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    GameAudioController::PlayPetCareSound(PetCareSound::FlashLight);
}

void EarInfectionMinigame::MoveTorch(Vector3 canvasPoint) {
    if (RectTransform* light = torchLightHolder.Get())
        FirstAidGeometry::PlaceIn(&light->gameObject(), Panel.Get(), canvasPoint + Vector3{0.0f, YOffset, 0.0f});
}

void EarInfectionMinigame::TurnOffTorch() {
    if (torchLightHolder) torchLightHolder->gameObject().SetActive(false);
    if (torchRect) torchRect->color = Color::white();
}

void EarInfectionMinigame::Update() {
    if (torch && torch->isPressed) LightStep(TempData::deltaTime);
}

void EarInfectionMinigame::LightStep(float deltaTime) {
    // Assumed done until a living germ is met. A germ killed in this pass has already cleared the
    // flag, so this loop reports done only on a later step.
    isFinished = true;
    for (int i = 0; i < BacteriaCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (bacteriaIsFinished[slot]) continue;
        isFinished = false;
        if (!FirstAidGeometry::Overlap(torchLightHolder.Get(), bacteriaHitbox[slot].Get())) {
            // Size already lost is kept outside the light; clearing the flag makes the sizzle
            // sound again on re-entry.
            bacteriaIsShrinking[slot] = false;
            continue;
        }
        if (!bacteriaIsShrinking[slot]) GameAudioController::PlayPetCareSound(PetCareSound::Sizzle);
        bacteriaIsShrinking[slot] = true;
        Image* germ = bacteriaImage[slot].Get();
        if (!germ) continue;
        Vector3& scale = germ->transform().localScale;
        const float loss = ShrinkRate * deltaTime;
        scale = Vector3{scale.x - loss, scale.y - loss, scale.z - loss};
        if (scale.x < 0.0f) {
            // Full size again, so that the dead sprite can be seen while it fades.
            scale = Vector3{1, 1, 1};
            Kill(i);
        }
    }
}

void EarInfectionMinigame::Kill(int bacterium) {
    const auto slot = static_cast<std::size_t>(bacterium);
    GameAudioController::PlayPetCareSound(PetCareSound::GermSplat);
    // Marked before the fade starts, as the routine checks all the flags when it ends.
    bacteriaIsFinished[slot] = true;
    bacteriaIsShrinking[slot] = false;
    if (Image* germ = bacteriaImage[slot].Get()) germ->sprite = bacteriaSprites[1];
    StartRoutine(FadeBacteriaToDeath(bacterium));
}

bool EarInfectionMinigame::AllDead() const {
    return std::all_of(bacteriaIsFinished.begin(), bacteriaIsFinished.end(), [](bool dead) { return dead; });
}

Routine EarInfectionMinigame::FadeBacteriaToDeath(int bacterium) {
    Image* germ = bacteriaImage[static_cast<std::size_t>(bacterium)].Get();
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        alpha -= FadeRate * TempData::deltaTime;
        if (germ) germ->color.a = std::clamp(alpha, 0.0f, 1.0f);
        // There is no wait after the last step: the fade takes about 1 / 1.5 = 0.67 s, and the win
        // check follows in the same frame.
        if (alpha > 0.0f) co_await NextFrame();
    }
    // Every bacterium is checked here rather than trusting isFinished, which only the held torch
    // refreshes: a finger lifted in the frame of the last death must still end the game.
    if (ended || !AllDead()) co_return;
    // Fades can overlap; the first to end after the last death passes the check above, and this
    // flag stops the others from reporting the win again.
    ended = true;
    isFinished = true;
    if (torch) torch->isPressed = false;
    TurnOffTorch();
    if (MenuPetHealth* screen = healthScreen.Get()) screen->FinishMinigame(this);
}

void EarInfectionMinigame::ShowHelp(GameObject* helperHand) {
    if (!helperHand || !torchRect) return;
    Tweens::Stop(helperHand);
    helperHand->GetTransform().SetPosition(torchRect->transform().GetPosition());
    // Read after the move, so x is already the torch's in the hand's parent space and the loop
    // only runs to height zero there.
    Vector3 target = helperHand->GetTransform().localPosition;
    target.y = 0.0f;
    TweenArgs loop;
    loop.time = 1.0f;
    loop.loopType = LoopType::Loop;
    loop.isLocal = true;
    Tweens::MoveTo(helperHand, target, std::move(loop));
}
