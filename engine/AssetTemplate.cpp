/*
 * Turns a template into components and child objects on a given GameObject. Build works from the
 * outside in for shape, collider and clip player, then creates each child and calls itself on it,
 * and adds the declared components last. MakePrefab wraps the same Build in a callback for later
 * use.
 */
#include "engine/AssetTemplate.h"

#include <memory>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AnimatorHookRegistry.h"
#include "engine/BoxCollider.h"
#include "engine/ClipLibrary.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SphereCollider.h"

void AssetTemplate::Build(GameObject& target) const {
    target.tag = tag;
    target.layer = layer;
    if (shape != PrimitiveShape::Empty) {
        auto* mesh = target.AddComponent<MeshShape>();
        mesh->shape = shape;
        mesh->size = size;
        mesh->center = center;
        mesh->color = color;
    }
    if (collider) {
        Collider* added = nullptr;
        if (collider->type == ColliderTemplate::Type::Box) {
            auto* box = target.AddComponent<BoxCollider>();
            box->size = collider->size;
            added = box;
        } else {
            auto* sphere = target.AddComponent<SphereCollider>();
            sphere->radius = collider->radius;
            added = sphere;
        }
        // Both collider kinds share these base fields, so they are set once through the common
        // pointer.
        added->center = collider->center;
        added->isTrigger = collider->trigger;
    }
    if (!clips.empty()) target.AddComponent<ClipLibrary>()->clips = clips;
    if (player == Player::Legacy) {
        target.AddComponent<Animation>()->clip = defaultClip;
    } else if (player == Player::Animator && animatorController) {
        target.AddComponent<Animator>()->SetController(AnimatorHookRegistry::WithHooks(animatorController));
    }
    for (const AssetTemplate& child : children) {
        GameObject* go = GameObject::Create(child.name, &target);
        // A child that was not created is left out with everything below it; its siblings are
        // still built.
        if (!go) continue;
        Transform& t = go->GetTransform();
        t.localPosition = child.position;
        t.SetLocalEulerAngles(child.rotation);
        t.localScale = child.scale;
        child.Build(*go);
    }
    // Each child's own components are added during its Build, so they exist before the parent's.
    for (const ComponentDeclaration& declaration : components) ComponentRegistry::Build(target, declaration);
}

Prefab AssetTemplate::MakePrefab(std::string instanceName) const {
    // The callback owns this copy, so the prefab outlives the template.
    auto copy = std::make_shared<const AssetTemplate>(*this);
    return Prefab{std::move(instanceName), [copy](GameObject& go) { copy->Build(go); }};
}
