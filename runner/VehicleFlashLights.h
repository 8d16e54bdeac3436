#pragma once
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// The flashing lights of a vehicle obstacle; dark whenever the vehicle is switched on or off.
class VehicleFlashLights : public Component {
public:
    Ref<Animation> lightsAnimation;
    Ref<GameObject> leftLight, rightLight;
    bool isPlaying = false;

    // Starts the lights animation unless it already plays.
    void PlayFlash();
    void StopFlash();

protected:
    void OnEnable() override { StopFlash(); }
    void OnDisable() override { StopFlash(); }
};
