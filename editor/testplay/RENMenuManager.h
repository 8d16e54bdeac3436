#pragma once
#include "editor/testplay/REMenuPlay.h"
#include "engine/Component.h"

// The test-play menu manager; exists only in the test-play scene.
class RENMenuManager : public Component {
public:
    static inline Ref<RENMenuManager> Manager;

    RENMenuManager() { Manager = this; }
    ~RENMenuManager() override {
        if (Manager.Get() == this) Manager.Reset();
    }

    REMenuPlay reMenuPlay;
    // Refreshes the test run's coin counter.
    void UpdateCoinDisplay() {}
};
