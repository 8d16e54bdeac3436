#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

// Delayed actions of the rhythm engine: each waits its delay in game time, so it holds while the time
// scale is 0, then runs. The actions run as routines of the instance and die with its scene. Main
// thread only.
class SchedulerManager : public Component {
public:
    // The live scheduler, else a new object "Schedule Manager" in the active scene.
    static SchedulerManager* Instance();
    static bool HasInstance() { return static_cast<bool>(instance); }
    // Runs the action after delay seconds of game time; an empty action only waits.
    static void Schedule(std::function<void()> action, float delay);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Routine Wait(std::function<void()> action, float delay);
    static inline Ref<SchedulerManager> instance;
};
