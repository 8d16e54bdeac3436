#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/ClipLibrary.h"
#include "engine/Color.h"
#include "engine/ComponentDeclaration.h"
#include "engine/MeshShape.h"
#include "engine/Prefab.h"
#include "engine/Vector3.h"

// The collider of a template. size applies to a box, radius to a sphere.
struct ColliderTemplate {
    enum class Type { Box, Sphere };
    Type type = Type::Box;
    Vector3 size = Vector3::one();
    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    bool trigger = false;
};

// What the asset manifest says an address looks like: shape, size, colour, layer, tag, collider,
// animation clips (length and wrap mode) with the component that plays them, and children. A child also has its name and local transform (rotation as
// Euler angles in degrees).
struct AssetTemplate {
    PrimitiveShape shape = PrimitiveShape::Empty;
    Vector3 size = Vector3::one();
    Vector3 center = Vector3::zero();
    Color color = Color::white();
    int layer = 0;
    std::string tag = "Untagged";
    std::optional<ColliderTemplate> collider;
    std::map<std::string, ClipInfo, std::less<>> clips;
    // What plays the clips: none, a legacy Animation, or an Animator with one state per clip.
    enum class Player { None, Legacy, Animator };
    Player player = Player::None;
    // The clip the player starts with (empty: the legacy animation starts none, the animator the
    // first clip by name).
    std::string defaultClip;
    // The state machine of an Animator player, built once from the clips and the "animator" member and
    // shared by every instance.
    std::shared_ptr<const AnimatorController> animatorController;

    // Components by type name, added once the children are built, in type-name order.
    std::vector<ComponentDeclaration> components;

    std::string name = "GameObject";
    Vector3 position = Vector3::zero();
    Vector3 rotation = Vector3::zero();
    Vector3 scale = Vector3::one();
    std::vector<AssetTemplate> children;

    // Fills the object: tag, layer, a MeshShape unless the shape is Empty, the collider, a ClipLibrary
    // when there are clips, the clip player, the children with their transforms, then the declared
    // components (ComponentRegistry). The object's own name and
    // transform are left to the caller.
    void Build(GameObject& target) const;
    // A prefab named instanceName that builds this template (copied into the prefab).
    Prefab MakePrefab(std::string instanceName) const;
};
