/*
 * Runs the treatment as one routine that polls where the dragged objects are, while the touch
 * handlers do no more than move them. Initialise records the starting places and binds the
 * handlers, so it must come before Show, which restores those places and starts StartTempMinigame.
 * The routine waits for the thermometer, brings in the plate, waits for the ice, fades it and
 * reports to the health screen. Hide stops it at whatever stage it has reached.
 */
#include "petcare/TemperatureMinigame.h"

#include <algorithm>

#include "core/TempData.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetHealth.h"
#include "runner/SwipeInputButton.h"

namespace {
GameObject* ObjectOf(const Ref<SwipeInputButton>& button) { return button ? &button->gameObject() : nullptr; }
}  // namespace

void TemperatureMinigame::Initialise() {
    if (thermometerRect) thermometerStartPos = thermometerRect->transform().GetPosition();
    if (GameObject* grip = ObjectOf(ice)) iceStartPos = grip->GetTransform().GetPosition();
    if (SwipeInputButton* grip = thermometer.Get()) {
        grip->onPointerDown.Connect([this](const PointerEventData& e) {
            // SingleFingerCheck is true for a touch to be ignored, hence the negation in each
            // handler.
            if (!SwipeInputButton::SingleFingerCheck(e)) SetThermometer(FirstAidGeometry::CanvasPoint(e));
        });
        grip->onDrag.Connect([this](const PointerEventData& e, Vector2) {
            if (!SwipeInputButton::SingleFingerCheck(e)) MoveThermometer(FirstAidGeometry::CanvasPoint(e));
        });
    }
    if (SwipeInputButton* grip = ice.Get()) {
        grip->onPointerDown.Connect([this](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) SetIce(FirstAidGeometry::CanvasPoint(e));
        });
        grip->onDrag.Connect([this](const PointerEventData& e, Vector2) {
            if (!SwipeInputButton::SingleFingerCheck(e)) MoveIce(FirstAidGeometry::CanvasPoint(e));
        });
    }
}

void TemperatureMinigame::Show() {
    // A slide left running from an earlier round would go on moving the plate after its x is reset
    // below.
    if (plate) Tweens::Stop(&plate->gameObject());
    if (text) text->SetActive(false);
    if (plate) plate->gameObject().SetActive(false);
    if (hotSpot) hotSpot->gameObject().SetActive(true);
    if (thermometerRect) thermometerRect->gameObject().SetActive(true);
    // From here on Show undoes what a landed cube leaves behind: no raycasts, cancelStopsDrag on,
    // landed set and the colours faded.
    if (iceImage) iceImage->raycastTarget = true;
    if (SwipeInputButton* grip = ice.Get()) {
        grip->cancelStopsDrag = false;
        grip->OnPointerExit(PointerEventData{});
    }
    landed = false;
    if (iceImage) iceImage->color = Color::white();
    if (hotSpot) hotSpot->color = Color::white();
    if (plate) plate->transform().localPosition.x = 0.0f;
    if (GameObject* grip = ObjectOf(ice)) grip->GetTransform().SetPosition(iceStartPos);
    if (thermometerRect) thermometerRect->transform().SetPosition(thermometerStartPos);
    // Stopped before a new one starts, or two sequences would play side by side after a repeated
    // Show.
    if (sequence) StopRoutine(sequence);
    sequence = 0;
    MiniGameMenu::Show();
    // Started after the thermometer is back in its place; one still lying in the box would end the
    // first wait at once.
    sequence = StartRoutine(StartTempMinigame());
}

void TemperatureMinigame::Hide() {
    StopAllRoutines();
    sequence = 0;
    FirstAidGeometry::StopTweensBelow(Panel.Get());
    MiniGameMenu::Hide();
}

// The lift is added in canvas units: a touch at y 130 places the thermometer at canvas y 160,
// clear of the finger.
void TemperatureMinigame::SetThermometer(Vector3 canvasPoint) {
    if (thermometerRect)
        FirstAidGeometry::PlaceIn(&thermometerRect->gameObject(), Panel.Get(), canvasPoint + Vector3{0.0f, ThermometerLift, 0.0f});
}

void TemperatureMinigame::SetIce(Vector3 canvasPoint) {
    // A landed cube is no longer a touch target.
    if (landed) return;
    if (GameObject* grip = ObjectOf(ice)) FirstAidGeometry::PlaceIn(grip, Panel.Get(), canvasPoint);
}

bool TemperatureMinigame::ThermometerInBox(Vector3 p) {
    return p.x > ThermoMinX && p.x < ThermoMaxX && p.y > ThermoMinY && p.y < ThermoMaxY;
}

bool TemperatureMinigame::IceInBox(Vector3 p) {
    return p.x > IceMinX && p.x < IceMaxX && p.y > IceMinY && p.y < IceMaxY;
}

// Without a thermometer this gives the origin, which is outside the box because x 0 is not above
// 10, so the sequence keeps waiting.
Vector3 TemperatureMinigame::ThermometerPosition() const {
    return thermometerRect ? FirstAidGeometry::PositionIn(&thermometerRect->gameObject(), Panel.Get()) : Vector3{};
}

Vector3 TemperatureMinigame::IcePosition() const { return FirstAidGeometry::PositionIn(ObjectOf(ice), Panel.Get()); }

Routine TemperatureMinigame::StartTempMinigame() {
    // Polled once a frame. A single look that finds it inside is enough; the thermometer need not
    // stay there during the second that follows.
    for (bool inPosition = false; !inPosition;) {
        inPosition = ThermometerInBox(ThermometerPosition());
        co_await NextFrame();
    }
    GameAudioController::PlayPetCareSound(PetCareSound::Thermometer);
    if (text) text->SetActive(true);
    co_await Seconds(1.0f);

    if (thermometerRect) thermometerRect->gameObject().SetActive(false);
    if (RectTransform* p = plate.Get()) {
        p->gameObject().SetActive(true);
        p->transform().localPosition.x = PlateStartX;
    }
    co_await NextFrame();
    co_await NextFrame();
    co_await Seconds(1.0f);
    if (RectTransform* p = plate.Get()) {
        TweenArgs slide;
        slide.time = 1.0f;
        slide.isLocal = true;
        // Only x is changed, from 1000 to 0; y and z keep their present values.
        Vector3 home = p->transform().localPosition;
        home.x = 0.0f;
        Tweens::MoveTo(&p->gameObject(), home, std::move(slide));
    }

    // Nothing waits for the slide to finish, so the ice is already being checked while the plate
    // is still coming in.
    for (bool inPosition = false; !inPosition;) {
        inPosition = IceInBox(IcePosition());
        co_await NextFrame();
    }
    GameAudioController::PlayPetCareSound(PetCareSound::Sizzle);
    // Set ahead of the pointer exit, so that a drag still arriving at SetIce is ignored and the
    // cube stays where it landed.
    landed = true;
    if (iceImage) iceImage->raycastTarget = false;
    if (SwipeInputButton* grip = ice.Get()) {
        grip->cancelStopsDrag = true;
        grip->OnPointerExit(PointerEventData{});
    }
    // The hot spot loses 0.5 a second and the ice, following it, 1.5: both vanish together.
    float h = 1.0f;
    float i = 1.0f;
    // With a deltaTime of 0.1, the first pass takes h from 1 to 0.95 for the hot spot and then to
    // 0.85 for the ice. Each pass thus costs 1.5 times deltaTime, and the loop ends after about
    // two thirds of a second.
    while (h > 0.0f) {
        h -= 0.5f * TempData::deltaTime;
        if (hotSpot) hotSpot->color.a = std::clamp(h, 0.0f, 1.0f);
        if (i > 0.0f) {
            h -= TempData::deltaTime;
            i = h;
        }
        if (iceImage) iceImage->color.a = std::clamp(i, 0.0f, 1.0f);
        if (h > 0.0f) co_await NextFrame();
    }
    co_await Seconds(0.2f);
    // Cleared before the screen is told, so that a Show reached from FinishMinigame would not try
    // to stop the very routine that is calling it.
    sequence = 0;
    if (MenuPetHealth* screen = healthScreen.Get()) screen->FinishMinigame(this);
}

void TemperatureMinigame::ShowHelp(GameObject* helperHand) {
    if (!helperHand || !hotSpot) return;
    // The plate is hidden by Show and appears after the reading, so its being active tells which
    // object the player must drag next.
    const bool plateShowing = plate && plate->gameObject().activeSelf();
    GameObject* from = plateShowing ? ObjectOf(ice) : (thermometerRect ? &thermometerRect->gameObject() : nullptr);
    if (!from) return;
    // The hint loops without end, so an earlier one has to be stopped before the hand is put at
    // its new start.
    Tweens::Stop(helperHand);
    helperHand->GetTransform().SetPosition(from->GetTransform().GetPosition());
    TweenArgs loop;
    loop.time = 1.0f;
    loop.loopType = LoopType::Loop;
    Tweens::MoveTo(helperHand, hotSpot->transform().GetPosition(), std::move(loop));
}
