#pragma once
#include <functional>
#include <string>

class GameObject;

// A template to instantiate: a builder that fills a fresh game object with components and children.
// Awake and OnEnable of everything it builds run after the builder returns, as for a loaded template.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
};
