#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The live-event manager of the persistent scene.
class EventData : public Component {
public:
    // Set when the manager is created, before the start-up step that starts it.
    static inline Ref<EventData> Instance;

    // Runs once per process; later calls do nothing. Keeps the manager across scene loads.
    void OnStart();
    static bool Started() { return started; }

    static void ResetForTests() { started = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool started = false;
};
