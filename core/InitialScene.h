#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The only component of the first scene: fixes the frame rate, prepares the cached now and replaces
// the first scene with "PersistentManagers".
class InitialScene : public Component {
public:
    static constexpr int TargetFrameRate = 60;

protected:
    void Start() override;

private:
    Routine TriggerDefaultLoaders();
};
