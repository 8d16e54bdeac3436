#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/ComponentDeclaration.h"
#include "engine/TestResets.h"

class GameObject;

// Builders of the components asset templates may declare, by type name. The engine registers its
// own (AudioSource, ParticleSystem); the game registers its components before templates are
// built. Main thread.
class ComponentRegistry {
public:
    using Builder = std::function<void(GameObject& target, const ComponentDeclaration& declaration)>;

    // Replaces an earlier builder of that name.
    static void Register(std::string type, Builder builder);
    static bool Known(std::string_view type);
    // Adds the declared component to the object; false (logged once per type) for an unknown type.
    static bool Build(GameObject& target, const ComponentDeclaration& declaration);
    // Back to the engine's own builders, with no type warned about yet.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, ComponentRegistry, &ComponentRegistry::ResetForTests);
