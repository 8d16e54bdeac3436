/*
 * Enabled instances keep themselves in one shared list and hide their meshes. A single call then
 * walks that list, and each instance measures its own distance to the pet and decides alone
 * whether to show its meshes and play.
 */
#include "runner/DeathDistanceAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/MeshShape.h"

std::vector<DeathDistanceAnimation*>& DeathDistanceAnimation::deathDistanceAnimations() {
    static std::vector<DeathDistanceAnimation*> list;
    return list;
}

void DeathDistanceAnimation::CheckAllNear(Vector3 pet) {
    // A feathers burst may switch objects off, which takes them out of the list: walk a copy.
    const std::vector<DeathDistanceAnimation*> listed = deathDistanceAnimations();
    for (DeathDistanceAnimation* each : listed)
        if (each && each->IsAlive()) each->CheckNearAnimation(pet);
}

void DeathDistanceAnimation::OnEnable() {
    deathDistanceAnimations().push_back(this);
    // Hidden again at each enable, so an object that burst once and is switched off and on starts
    // without its feathers.
    ShowMeshes(false);
}

void DeathDistanceAnimation::OnDisable() {
    auto& list = deathDistanceAnimations();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void DeathDistanceAnimation::ShowMeshes(bool shown) {
    for (MeshShape* mesh : gameObject().GetComponentsInChildren<MeshShape>(true)) mesh->SetEnabled(shown);
}

void DeathDistanceAnimation::CheckNearAnimation(Vector3 pet) {
    const Transform* from = obstacle.Get() ? &obstacle.Get()->GetTransform() : &transform();
    const float distance = (pet - from->GetPosition()).Magnitude();
    // Both bounds are exclusive: 4.9 units bursts, while exactly 5, or exactly 0, leaves the
    // meshes hidden.
    if (distance <= 0.0f || distance >= Reach) return;
    ShowMeshes(true);
    if (Animation* feathers = feathersAnimation.Get()) feathers->Play();
}
