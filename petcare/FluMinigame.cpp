/*
 * Turns bottle gestures into pours and judges three pours against a drawn recipe. Initialise
 * records home positions and binds the bottles; Show draws a recipe, and releasing a bottle stores
 * its flavour and starts Pour. The third pour leads either to a fresh recipe or to WinSequence,
 * which hands the game back to the health screen. The animating flag spans a pour and the win
 * scene, so a release in that time sends the bottle home but starts nothing. Initialise has to run
 * before Show, because Show places things relative to the recorded homes.
 */
#include "petcare/FluMinigame.h"

#include "core/TempData.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetHealth.h"
#include "runner/SwipeInputButton.h"

namespace {
// Accepts 0 to 5. The check comes before the cast to size_t, where -1 would turn into a huge
// index.
bool ValidBottle(int i) { return i >= 0 && i < FluMinigame::MedicineCount; }
}  // namespace

// Reached through the first layer's parent, so it is null when that layer is missing; callers test
// for that.
GameObject* FluMinigame::ResultCup() const {
    Image* layer = resultCupLayers[0].Get();
    return layer ? layer->gameObject().GetParent() : nullptr;
}

void FluMinigame::Initialise() {
    for (int i = 0; i < MedicineCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (RectTransform* rect = medicineRects[slot].Get()) originalCupPositions[slot] = rect->transform().localPosition;
        SwipeInputButton* bottle = medicine[slot].Get();
        if (!bottle) continue;
        // A true result from SingleFingerCheck means the event is to be ignored, hence the
        // negation in all three bindings.
        bottle->onPointerDown.Connect([this, i](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) OnBottleDown(i);
        });
        bottle->onDrag.Connect([this, i](const PointerEventData& e, Vector2) {
            if (!SwipeInputButton::SingleFingerCheck(e)) OnBottleDrag(i, FirstAidGeometry::CanvasPoint(e));
        });
        bottle->onPointerUp.Connect([this, i](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) OnBottleUp(i);
        });
    }
    // Must be read before RandomiseMedicine first shifts the bottle; read afterwards, the recorded
    // home would already be 500 units too far left.
    if (medicineBottle) originalBottlePosition = medicineBottle->transform().localPosition;
    if (GameObject* cup = ResultCup()) originalResultsPosition = cup->GetTransform().localPosition;
}

void FluMinigame::Show() {
    // Tweens left from an earlier win would keep moving the bottle and cup after RandomiseMedicine
    // has put them back, so they are stopped first.
    if (medicineBottle) Tweens::Stop(&medicineBottle->gameObject());
    if (GameObject* cup = ResultCup()) Tweens::Stop(cup);
    RandomiseMedicine();
    animating = false;
    MiniGameMenu::Show();
}

void FluMinigame::Hide() {
    // A pour stopped here never reaches its own clean-up, so the sound and the animating flag are
    // reset by hand below. With the flag left set, no later release could start a pour.
    StopAllRoutines();
    FirstAidGeometry::StopTweensBelow(Panel.Get());
    GameAudioController::StopPetCareSound(PetCareSound::Pouring);
    animating = false;
    MiniGameMenu::Hide();
}

void FluMinigame::RandomiseMedicine() {
    currentMedicineStep = 0;
    if (pouringCup) pouringCup->gameObject().SetActive(false);
    if (medicineBottle) medicineBottle->transform().localPosition = originalBottlePosition - Vector3{BottleOffset, 0.0f, 0.0f};
    if (GameObject* cup = ResultCup()) {
        cup->GetTransform().localPosition = originalResultsPosition;
        cup->GetTransform().localRotation = Quaternion::identity();
    }
    for (int i = 0; i < StepCount; ++i) {
        const auto step = static_cast<std::size_t>(i);
        // The draws are independent, so a flavour may come up twice or three times in one recipe.
        const int flavour = Random::Range(0, MedicineCount);
        currentSolution[step] = flavour;
        TaskCups& cup = taskCups[step];
        if (cup.icon) cup.icon->sprite = medicineIcons[static_cast<std::size_t>(flavour)];
        if (cup.water) cup.water->color = medicineColours[static_cast<std::size_t>(flavour)];
        // Alpha 0 hides the mark until Pour sets it to opaque white with the right sprite.
        if (cup.passOrFail) cup.passOrFail->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
        cup.isCorrect = false;
        if (Image* layer = resultCupLayers[step].Get()) layer->SetFillAmount(0.0f);
    }
}

void FluMinigame::OnBottleDown(int bottle) {
    if (!ValidBottle(bottle)) return;
    if (RectTransform* rect = medicineRects[static_cast<std::size_t>(bottle)].Get()) rect->transform().SetAsLastSibling();
}

void FluMinigame::OnBottleDrag(int bottle, Vector3 canvasPoint) {
    if (!ValidBottle(bottle)) return;
    if (RectTransform* rect = medicineRects[static_cast<std::size_t>(bottle)].Get())
        FirstAidGeometry::PlaceIn(&rect->gameObject(), Panel.Get(), canvasPoint);
}

void FluMinigame::OnBottleUp(int bottle) {
    if (!ValidBottle(bottle)) return;
    const auto slot = static_cast<std::size_t>(bottle);
    if (RectTransform* rect = medicineRects[slot].Get()) rect->transform().localPosition = originalCupPositions[slot];
    currentMedicineType = static_cast<MedicineType>(bottle);
    if (!animating) StartRoutine(Pour());
}

// Judges the pour at its start, then spends PourSeconds filling one third of the result cup. The
// result shows at once, but the step advances only after the filling ends.
Routine FluMinigame::Pour() {
    if (animating) co_return;
    // Copied before the first wait: another bottle released during the pour overwrites
    // currentMedicineType, but not this pour's flavour.
    const auto flavour = static_cast<std::size_t>(currentMedicineType);
    const auto step = static_cast<std::size_t>(currentMedicineStep);
    GameAudioController::PlayPetCareSound(PetCareSound::Pouring);
    if (RectTransform* cup = pouringCup.Get()) {
        cup->gameObject().SetActive(true);
        cup->transform().localPosition.x = 50.0f;
    }
    if (pouringCupStream) pouringCupStream->color = medicineColours[flavour];
    if (pouringCupWater) pouringCupWater->color = medicineColours[flavour];
    if (pouringCupIcon) pouringCupIcon->sprite = medicineIcons[flavour];
    TaskCups& task = taskCups[step];
    task.isCorrect = currentSolution[step] == static_cast<int>(flavour);
    if (task.passOrFail) {
        task.passOrFail->sprite = passOrFaileSprites[task.isCorrect ? 1 : 0];
        task.passOrFail->color = Color::white();
    }
    Image* layer = resultCupLayers[step].Get();
    if (layer) layer->color = medicineColours[flavour];

    animating = true;
    float t = 0.0f;
    int frame = 0;
    while (t < 1.0f) {
        t += TempData::deltaTime / PourSeconds;
        if (pouringCupStream) pouringCupStream->sprite = pouringLiquidSprites[static_cast<std::size_t>(frame++ % 2)];
        // Each step fills its own third: at step 1 with t = 0.5 the amount is 1/3 + 1/6 = 0.5. The
        // last frame may carry t a little past 1.
        if (layer) layer->SetFillAmount(static_cast<float>(step) / 3.0f + t / 3.0f);
        co_await NextFrame();
    }
    if (pouringCup) pouringCup->gameObject().SetActive(false);
    GameAudioController::StopPetCareSound(PetCareSound::Pouring);

    if (currentMedicineStep < StepCount - 1) {
        ++currentMedicineStep;
        animating = false;
        co_return;
    }
    bool allRight = true;
    // Checked only after the third pour, so a wrong first flavour does not end the round early.
    for (const TaskCups& cup : taskCups) allRight = allRight && cup.isCorrect;
    if (!allRight) {
        RandomiseMedicine();
        GameAudioController::PlayPetCareSound(PetCareSound::MedicineLose);
        animating = false;
        co_return;
    }
    co_await WinSequence();
}

// Takes about 2.2 seconds from the win sound to the hand-over. The waits are shorter than the
// tweens, so the cup starts to tilt while it is still moving.
Routine FluMinigame::WinSequence() {
    if (RectTransform* bottle = medicineBottle.Get()) {
        TweenArgs slide;
        slide.time = 0.5f;
        slide.isLocal = true;
        Tweens::MoveTo(&bottle->gameObject(), originalBottlePosition, std::move(slide));
    }
    GameAudioController::PlayPetCareSound(PetCareSound::MedicineWin);
    co_await Seconds(0.5f);
    GameObject* cup = ResultCup();
    if (cup && medicineBottle) {
        const Vector2 size = medicineBottle->size();
        TweenArgs move;
        move.time = 0.8f;
        move.isLocal = true;
        // The target is measured from the bottle's home, not its current place. A bottle 200 wide
        // and 300 high puts the cup 130 right of and 325 above that home.
        Tweens::MoveTo(cup, originalBottlePosition + Vector3{size.x / 2.0f + 30.0f, size.y + 25.0f, 0.0f}, std::move(move));
    }
    co_await Seconds(0.3f);
    if (cup) {
        TweenArgs tilt;
        tilt.time = 1.0f;
        tilt.isLocal = true;
        Tweens::RotateBy(cup, Vector3{0.0f, 0.0f, 0.2f}, std::move(tilt));
    }
    co_await Seconds(0.3f);
    // Empties from the last layer down, the reverse of the pouring order, with a longer pause
    // after the final one.
    for (int i = StepCount - 1; i >= 0; --i) {
        if (Image* layer = resultCupLayers[static_cast<std::size_t>(i)].Get()) layer->SetFillAmount(0.0f);
        co_await Seconds(i == 0 ? 0.5f : 0.3f);
    }
    // Cleared before the call, so the game is no longer marked busy when the health screen takes
    // over.
    animating = false;
    if (MenuPetHealth* screen = healthScreen.Get()) screen->FinishMinigame(this);
}

void FluMinigame::ShowHelp(GameObject* helperHand) {
    if (!helperHand) return;
    const auto step = static_cast<std::size_t>(currentMedicineStep < StepCount ? currentMedicineStep : 0);
    RectTransform* bottle = medicineRects[static_cast<std::size_t>(currentSolution[step])].Get();
    GameObject* cup = ResultCup();
    if (!bottle || !cup) return;
    Tweens::Stop(helperHand);
    // World positions are used at both ends, so the hand need not share a parent with the bottle
    // or the cup.
    helperHand->GetTransform().SetPosition(bottle->transform().GetPosition());
    TweenArgs loop;
    loop.time = 1.0f;
    loop.loopType = LoopType::Loop;
    Tweens::MoveTo(helperHand, cup->GetTransform().GetPosition(), std::move(loop));
}
