#pragma once
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "frontend/MiniGameMenu.h"

class Image;
class MenuPetHealth;
class RectTransform;
class SwipeInputButton;

// The temperature treatment: hold the thermometer in its box on the pet until it reads, then put the
// ice cube from the plate on the hot spot; both fade and the treatment is won. Main thread.
class TemperatureMinigame : public MiniGameMenu {
public:
    // Canvas units the thermometer sits above the finger.
    static constexpr float ThermometerLift = 30.0f;
    static constexpr float PlateStartX = 1000.0f;
    // Target boxes in the panel's local space; the borders do not count.
    static constexpr float ThermoMinX = 10.0f, ThermoMaxX = 70.0f, ThermoMinY = 145.0f, ThermoMaxY = 250.0f;
    static constexpr float IceMinX = -30.0f, IceMaxX = 30.0f, IceMinY = 220.0f, IceMaxY = 280.0f;

    Ref<Image> hotSpot;
    // Also the ice cube's touch surface.
    Ref<Image> iceImage;
    Ref<GameObject> text;
    Ref<SwipeInputButton> thermometer;
    Ref<SwipeInputButton> ice;
    Ref<RectTransform> plate;
    Ref<RectTransform> thermometerRect;
    Vector3 thermometerStartPos, iceStartPos;
    RoutineHandle sequence = 0;
    Ref<MenuPetHealth> healthScreen;

    void Initialise() override;
    void Show() override;
    void Hide() override;
    void ShowHelp(GameObject* helperHand) override;

    // Handlers, canvas units; the bindings of Initialise call these for the first finger.
    void SetThermometer(Vector3 canvasPoint);
    void MoveThermometer(Vector3 canvasPoint) { SetThermometer(canvasPoint); }
    void SetIce(Vector3 canvasPoint);
    void MoveIce(Vector3 canvasPoint) { SetIce(canvasPoint); }

    static bool ThermometerInBox(Vector3 local);
    static bool IceInBox(Vector3 local);
    // Positions in the panel's local space.
    Vector3 ThermometerPosition() const;
    Vector3 IcePosition() const;
    bool IceLanded() const { return landed; }

    Routine StartTempMinigame();

private:
    bool landed = false;
};
