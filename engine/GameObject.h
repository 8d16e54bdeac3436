#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

// A named node of a scene: transform, ordered children, components, tag, layer and active flag.
// Owned by its parent (or its scene when it is a root); destroyed through Destroy at the end of frame.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new object under the parent, or a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of the current frame.
    static void Destroy(Object* object);

    Transform& GetTransform() { return transformData; }
    const Transform& GetTransform() const { return transformData; }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool activeSelf() const { return active; }
    // Active itself and through every parent, in a loaded scene. Kept up to date, not walked.
    bool activeInHierarchy() const { return chainActive && scene != nullptr && scene->isLoaded(); }
    void SetActive(bool value);

    GameObject* GetParent() const { return parent; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children.size() - childHoles; }
    // Room for this many children, so that parenting them later allocates nothing.
    void ReserveChildren(std::size_t count) { children.reserve(count); }
    GameObject* GetChild(std::size_t index) const;
    std::vector<GameObject*> GetChildren() const;
    // Relative path of child names ("A/B"), inactive children included.
    GameObject* FindChild(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Scene* GetScene() const { return scene; }
    // Names from the root, "Root/Child/Leaf".
    std::string GetPath() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->callbacks = CallbacksOf<T>();
        AttachComponent(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        }
        return out;
    }
    // The same into the caller's list (replaced), which keeps its storage between calls.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        }
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (!child) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent) {
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }

private:
    friend class Component;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;

    // Bits of the frame callbacks T overrides: Start 1, Update 2, LateUpdate 4. A callback T inherits
    // from Component is empty, so the frame passes skip it. `&T::Update` names the class that declares
    // it; one that does not compile here (declared non-public below Component) counts as overridden.
    template <typename T>
    static constexpr std::uint8_t CallbacksOf() {
        std::uint8_t bits = 0;
        if constexpr (!requires { &T::Start; }) {
            bits |= 1;
        } else if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) {
            bits |= 1;
        }
        if constexpr (!requires { &T::Update; }) {
            bits |= 2;
        } else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            bits |= 2;
        }
        if constexpr (!requires { &T::LateUpdate; }) {
            bits |= 4;
        } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
            bits |= 4;
        }
        return bits;
    }

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children)
            if (child) child->CollectInChildren<T>(out, includeInactive);
    }

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshComponent(Component& component);
    void RefreshSubtree();
    // Recomputes chainActive for this object and everything under it (no callbacks run).
    void UpdateChainActive();
    void SetSceneRecursive(Scene* newScene);
    // Runs OnDisable / OnDestroy of the subtree's components, children first, and unregisters them.
    void ShutdownSubtree();
    static void ShutdownComponent(Component& component);
    void RemoveComponentNow(Component* component);
    std::unique_ptr<GameObject> DetachFromOwner();
    // Closes the holes detached children left in `children`, numbering the rest afresh.
    void CloseChildHoles();
    void AttachTo(GameObject* newParent, Scene* newScene, std::unique_ptr<GameObject> self);

    Transform transformData{*this};
    bool active = true;
    bool constructing = false;
    bool shutDown = false;
    // active, not constructing and not shut down, here and in every parent.
    bool chainActive = true;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    // In order. A detached child leaves an empty place (a hole), so detaching takes constant time;
    // the engine closes the holes at the end of the frame, and attaching closes them once they are
    // half the list. Readers skip holes; reads by index count past them.
    std::vector<std::unique_ptr<GameObject>> children;
    std::size_t childHoles = 0;
    std::size_t siblingSlot = 0;  // this object's place in its parent's children, holes included
    std::uint32_t childrenEpoch = 0;  // moves on with every change to children
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// Shows or hides what a weak handle names (for a component, its object); nothing when the handle is
// empty. Main thread.
namespace Refs {
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}
template <typename T>
void SetActive(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject().SetActive(active);
}
}  // namespace Refs
