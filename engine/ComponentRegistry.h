#pragma once
#include <functional>
#include <string>
#include <string_view>

class GameObject;

// Game components that asset templates may name ("components": ["Name", ...]). The game registers
// an adder per name before templates are built; a template naming an unregistered component builds
// without it and logs once per name. Main thread.
class ComponentRegistry {
public:
    using Adder = std::function<void(GameObject&)>;

    static void Register(std::string name, Adder adder);
    // Adds the named component to the object; false when the name is not registered.
    static bool Add(std::string_view name, GameObject& target);
    static bool IsRegistered(std::string_view name);
    static void ResetForTests();
};
