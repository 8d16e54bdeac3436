/*
 * Teaches the component registry how to add the runner's components to an object by name. A
 * registered function adds its component and, where the declaration carries settings, turns them
 * into child objects or enumeration values. Some components are then put into their starting
 * state, which works only after their references are set. Register has to run before objects that
 * declare these components are built.
 */
#include "runner/RunnerComponents.h"

#include <string>

#include "engine/Animation.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "runner/BlobShadow.h"
#include "runner/DeathDistanceAnimation.h"
#include "runner/MagnetController.h"
#include "runner/MinecartRewardDrop.h"
#include "runner/ObstacleOverride.h"
#include "runner/PetPose.h"
#include "runner/PortalObstacle.h"
#include "runner/RainbowWall.h"
#include "runner/TrackObstacle.h"
#include "runner/VehicleFlashLights.h"

namespace {
// A child by path; null when the setting is missing or names nothing.
GameObject* Child(GameObject& go, const ComponentDeclaration& d, std::string_view key) {
    // The path is looked up from the object being built, so that object's children have to exist
    // before its component is added. Callers store the result as it is, which leaves the field
    // null for a missing child.
    std::string_view path = d.Text(key);
    if (path.empty()) return nullptr;
    Transform* t = go.GetTransform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// A whole setting within [0, last]; 0 otherwise.
template <typename E>
E Choice(const ComponentDeclaration& d, std::string_view key, int last) {
    // With last = 2 a setting of 2 is taken as it is, while 3, -1 and a missing setting become 0.
    // The limit is given by hand and has to follow the enumeration: a value added at its end stays
    // unreachable until last is raised.
    const int v = d.Whole(key, 0);
    return static_cast<E>(v >= 0 && v <= last ? v : 0);
}
}  // namespace

// The functions capture nothing, so the registry can keep and call them long after this returns.
// BuildMain calls this each time it builds the scene.
void RunnerComponents::Register() {
    ComponentRegistry::Register("PetPose", [](GameObject& go, const ComponentDeclaration&) { go.AddComponent<PetPose>(); });
    ComponentRegistry::Register("BlobShadow", [](GameObject& go, const ComponentDeclaration&) { go.AddComponent<BlobShadow>(); });
    ComponentRegistry::Register("PortalObstacle",
                                [](GameObject& go, const ComponentDeclaration&) { go.AddComponent<PortalObstacle>(); });
    ComponentRegistry::Register("MinecartRewardDrop", [](GameObject& go, const ComponentDeclaration&) {
        go.AddComponent<MinecartRewardDrop>();
    });
    ComponentRegistry::Register("ObstacleOverride", [](GameObject& go, const ComponentDeclaration& d) {
        auto* o = go.AddComponent<ObstacleOverride>();
        // Default and current choice start out equal here and in the three pairs below, so the
        // configured value is still at hand after the current one has been changed.
        o->DefaultAnimationToPlay = o->animationToPlay = Choice<ObstacleOverride::AnimationType>(d, "animation", 2);
        o->DefaultHitSoundToPlay = o->hitSoundToPlay = Choice<ObstacleOverride::HitSound>(d, "hitSound", 7);
        o->DefaultIdleSoundToPlay = o->idleSoundToPlay = Choice<ObstacleOverride::IdleSound>(d, "idleSound", 5);
        o->defaultActivationSoundToPlay = o->activationSoundToPlay =
            Choice<ObstacleOverride::ActivationSound>(d, "activationSound", 7);
    });
    ComponentRegistry::Register("VehicleFlashLights", [](GameObject& go, const ComponentDeclaration& d) {
        auto* lights = go.AddComponent<VehicleFlashLights>();
        lights->lightsAnimation = go.GetComponentInChildren<Animation>(true);
        lights->leftLight = Child(go, d, "left");
        lights->rightLight = Child(go, d, "right");
        // Comes after both lights are assigned, so that the starting state can reach them.
        lights->StopFlash();
    });
    ComponentRegistry::Register("TrackObstacle", [](GameObject& go, const ComponentDeclaration& d) {
        auto* track = go.AddComponent<TrackObstacle>();
        track->trackLeft = Child(go, d, "left");
        track->trackMiddle = Child(go, d, "middle");
        track->trackRight = Child(go, d, "right");
        // Needs the three variants set above, as it chooses among them.
        track->ShowVariantForLane();
    });
    ComponentRegistry::Register("DeathDistanceAnimation", [](GameObject& go, const ComponentDeclaration& d) {
        auto* feathers = go.AddComponent<DeathDistanceAnimation>();
        GameObject* effect = Child(go, d, "feathers");
        // A named child that exists is final: if it has no Animation the field is null, and the
        // search through the children does not step in. That search is used only when the setting
        // is missing or names nothing.
        feathers->feathersAnimation = effect ? effect->GetComponent<Animation>() : go.GetComponentInChildren<Animation>(true);
        feathers->obstacle = &go;
    });
    ComponentRegistry::Register("MagnetController", [](GameObject& go, const ComponentDeclaration&) {
        go.AddComponent<MagnetController>();
    });
    ComponentRegistry::Register("RainbowWall", [](GameObject& go, const ComponentDeclaration& d) {
        auto* wall = go.AddComponent<RainbowWall>();
        // The arch is found by its configured path, the particles by searching the children for
        // the component, so only the arch depends on a setting.
        wall->rainbow = Child(go, d, "arch");
        wall->particles = go.GetComponentInChildren<ParticleSystem>(true);
    });
}
