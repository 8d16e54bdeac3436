#pragma once
#include "engine/GameObject.h"

// The test-play in-run display.
class REMenuPlay {
public:
    Ref<GameObject> Panel;
    // Restarts the test run's gem pop-up.
    void ShowGemPopUp() {}
};
