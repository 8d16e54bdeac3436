/*
 * Enabling adds the collider to the running engine's physics world; disabling removes it from
 * whichever world it is in.
 */
#include "engine/Collider.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

void Collider::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->GetPhysicsWorld().Add(*this);
}

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}
