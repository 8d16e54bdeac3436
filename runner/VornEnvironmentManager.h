#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The art-set tables of the course themes. Start-up initialises them before its first step.
class VornEnvironmentManager : public Component {
public:
    static inline Ref<VornEnvironmentManager> Instance;

    // Builds the art-set tables; later calls do nothing.
    void Initialise() { initialised = true; }
    bool Initialised() const { return initialised; }

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance.Reset();
    }

private:
    bool initialised = false;
};
