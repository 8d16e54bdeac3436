#pragma once
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

// Feathers on an obstacle that burst out when the pet dies within 5 units of it. Enabled instances
// are listed for the death sequence; the effect's meshes stay hidden until then. Main thread.
class DeathDistanceAnimation : public Component {
public:
    static constexpr float Reach = 5.0f;

    // Enabled instances, in the order they were enabled.
    static std::vector<DeathDistanceAnimation*>& deathDistanceAnimations();
    // Runs CheckNearAnimation on every listed instance, measured from pet.
    static void CheckAllNear(Vector3 pet);

    Ref<Animation> feathersAnimation;
    // Measured from; this object when unset.
    Ref<GameObject> obstacle;

    void CheckNearAnimation(Vector3 pet);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMeshes(bool shown);
};
