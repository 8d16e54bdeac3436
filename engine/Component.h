#pragma once
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls, on the main thread:
// Awake once when the object is first active in the hierarchy; OnEnable each time the component becomes
// active and enabled; Start once before its first Update; Update every frame; LateUpdate after all
// Updates and routines; OnDisable when it stops being active and enabled; OnDestroy when destroyed
// (only if Awake ran).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first co_await; refused (0, a warning) when inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed = false;
    // Which of Start, Update and LateUpdate the concrete type overrides (Engine::ComponentSlot bits).
    std::uint8_t callbacks = 0xff;
    std::size_t engineSlot = 0;
    std::uint32_t routineCount = 0;  // routines running on this component
};
