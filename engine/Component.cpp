/*
 * Links a component to its game object and the current engine: enabling goes through the owner,
 * while routines go to the engine's scheduler. The owner must be set before the transform or
 * enabled state is used.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

Component::~Component() = default;

Transform& Component::transform() const { return owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return isEnabled && !destroyed && owner && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // The flag is stored first so the owner's refresh sees the new value.
    owner->RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (!engine) return 0;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Routine: not started because '" + owner->GetName() + "' is inactive");
        return 0;
    }
    return engine->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* engine = Engine::Current()) engine->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::Current()) engine->Routines().StopOwner(this);
}
