/*
 * Keeps the object tree in order and turns changes of activity into component callbacks. Objects
 * own their children and components, so moving one is a detach that hands out ownership followed
 * by an attach that takes it. A change of parent or active flag first settles the cached
 * chainActive flags down the tree, and only then does RefreshSubtree run Awake, OnEnable or
 * OnDisable where a component is out of step. Detached children leave null holes, which code
 * working by index must skip or close first.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
// Cuts the first name off the path: "A/B/C" returns "A" and leaves "B/C". The last name leaves an
// empty path, which ends the loop in FindChild.
std::string_view NextSegment(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return head;
}
}  // namespace

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Children first, while this object is still whole.
    children.clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parentObject) {
    if (parentObject) {
        auto go = std::make_unique<GameObject>(std::move(name));
        GameObject* raw = go.get();
        parentObject->AttachTo(parentObject, parentObject->scene, std::move(go));
        return raw;
    }
    Scene* target = SceneManager::SceneForNewObjects();
    if (!target) {
        Log::Error("GameObject: no active scene for '" + name + "'");
        return nullptr;
    }
    return target->CreateGameObject(std::move(name));
}

// Holding constructing up while the prefab builds keeps chainActive false, so components added by
// build are not awoken in a half-built tree. Afterwards one refresh wakes them if the object is
// active, its own components before its children's. Returns null when Create finds no scene.
GameObject* GameObject::Instantiate(const Prefab& prefab, GameObject* parentObject) {
    GameObject* go = Create(prefab.name.empty() ? "Instance" : prefab.name, parentObject);
    if (!go) return nullptr;
    go->constructing = true;
    go->UpdateChainActive();
    if (prefab.build) prefab.build(*go);
    go->constructing = false;
    go->UpdateChainActive();
    go->RefreshSubtree();
    return go;
}

void GameObject::Destroy(Object* object) {
    if (!object) return;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(object);
}

void GameObject::UpdateChainActive() {
    bool value = active && !constructing && !shutDown && (!parent || parent->chainActive);
    // A subtree already in step stays in step: its children were computed from this value.
    if (value == chainActive) return;
    chainActive = value;
    for (auto& child : children)
        if (child) child->UpdateChainActive();
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    active = value;
    UpdateChainActive();
    RefreshSubtree();
}

// With holes present the index counts only real children: in [A, hole, C] index 1 gives C. An
// index past the end gives null.
GameObject* GameObject::GetChild(std::size_t index) const {
    if (childHoles == 0) return index < children.size() ? children[index].get() : nullptr;
    for (const auto& c : children) {
        if (!c) continue;
        if (index == 0) return c.get();
        --index;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::GetChildren() const {
    std::vector<GameObject*> out;
    out.reserve(ChildCount());
    for (const auto& c : children)
        if (c) out.push_back(c.get());
    return out;
}

void GameObject::CloseChildHoles() {
    if (childHoles == 0) return;
    std::erase_if(children, [](const auto& c) { return c == nullptr; });
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->siblingSlot = i;
    childHoles = 0;
}

// Takes the first child with a matching name at each level and does not back up: with two children
// named A, "A/B" fails if the first lacks a B. An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::string_view segment = NextSegment(path);
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child && child->GetName() == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

int GameObject::GetSiblingIndex() const {
    if (parent) {
        if (parent->childHoles == 0) return static_cast<int>(siblingSlot);
        std::size_t before = 0;
        for (std::size_t i = 0; i < siblingSlot; ++i) before += parent->children[i] ? 1 : 0;
        return static_cast<int>(before);
    }
    if (!scene) return 0;
    const auto& list = scene->roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (!list) return;
    // With the holes closed, the sibling index is also the place in the vector, which the move and
    // erase below depend on.
    if (parent) parent->CloseChildHoles();
    int current = GetSiblingIndex();
    if (parent) ++parent->childrenEpoch;
    auto self = std::move((*list)[static_cast<std::size_t>(current)]);
    list->erase(list->begin() + current);
    // The list is one shorter here, so index means the final place: of four siblings, 10 clamps to
    // 3 and puts this one last, and a negative index puts it first.
    std::size_t target = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
    if (parent)
        for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->siblingSlot = i;
}

std::string GameObject::GetPath() const {
    return parent ? parent->GetPath() + "/" + GetName() : GetName();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (GameObject* p = newParent; p; p = p->parent) {
        if (p == this) {
            Log::Error("GameObject: cannot parent '" + GetName() + "' under its own descendant");
            return;
        }
    }
    Vector3 worldPos = transformData.GetPosition();
    Quaternion worldRot = transformData.GetRotation();
    Vector3 worldScale = transformData.GetLossyScale();
    Scene* newScene = newParent ? newParent->scene : scene;
    auto self = DetachFromOwner();
    AttachTo(newParent, newScene, std::move(self));
    if (worldPositionStays) {
        transformData.SetPosition(worldPos);
        transformData.SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->transformData.GetLossyScale() : Vector3::one();
        // Local scale is world scale over the new parent's: 2 under a parent of 4 gives 0.5. An
        // axis where the parent's scale is zero keeps the world value instead of dividing.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transformData.localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                    div(worldScale.z, parentScale.z)};
    }
    RefreshSubtree();
}

// Hands ownership to the caller; the object is freed if the result is dropped. Its scene pointer
// keeps the old value until AttachTo sets it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::unique_ptr<GameObject> self;
    if (parent) {
        self = std::move(parent->children[siblingSlot]);
        ++parent->childrenEpoch;
        // Only the first hole queues the parent; further ones find the count above zero. With no
        // engine to close it later, the hole is closed at once.
        if (parent->childHoles++ == 0) {
            if (Engine* engine = Engine::Current()) {
                engine->holeyParents.emplace_back(parent);
            } else {
                parent->CloseChildHoles();
            }
        }
    } else {
        auto& list = scene->roots;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    }
    parent = nullptr;
    return self;
}

void GameObject::AttachTo(GameObject* newParent, Scene* newScene, std::unique_ptr<GameObject> self) {
    GameObject* raw = self.get();
    raw->parent = newParent;
    raw->SetSceneRecursive(newScene);
    if (newParent) {
        ++newParent->childrenEpoch;
        // Closes up only when more than half the places are holes: three of five (6 > 5), but not
        // two. The slot is taken afterwards, as closing shortens the list.
        if (newParent->childHoles * 2 > newParent->children.size()) newParent->CloseChildHoles();
        raw->siblingSlot = newParent->children.size();
        newParent->children.push_back(std::move(self));
    } else {
        newScene->roots.push_back(std::move(self));
    }
    raw->UpdateChainActive();
}

void GameObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& c : children)
        if (c) c->SetSceneRecursive(newScene);
}

// The owner is set and the component registered before the refresh, because Awake and OnEnable can
// run inside it, before AddComponent returns.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    if (components.capacity() == 0) components.reserve(4);  // one allocation for the usual few
    components.push_back(std::move(component));
    if (Engine* engine = Engine::Current()) engine->RegisterComponent(raw);
    RefreshComponent(*raw);
}

// Brings one component into step with its object; a repeated call with nothing changed runs no
// callback. Each flag is set before the callback it guards, so a nested refresh cannot run that
// callback twice. Awake comes once the object is active, even for a disabled component.
void GameObject::RefreshComponent(Component& c) {
    if (c.destroyed) return;
    if (!c.awoken && activeInHierarchy()) {
        c.awoken = true;
        c.Awake();
    }
    // Worked out after Awake, which may have disabled the component or its object.
    bool on = c.isEnabled && !c.destroyed && activeInHierarchy();
    if (Engine* engine = Engine::Current()) engine->SetComponentLive(&c, on);
    if (on && !c.enabledCalled) {
        c.enabledCalled = true;
        c.OnEnable();
    } else if (!on && c.enabledCalled) {
        c.enabledCalled = false;
        if (Engine* engine = Engine::Current()) engine->Routines().StopOwner(&c);
        c.OnDisable();
    }
}

void GameObject::RefreshSubtree() {
    // Callbacks may add components (refreshed as they attach) but remove none before the end of the
    // frame, so the components present now keep their places.
    const std::size_t componentCount = components.size();
    for (std::size_t i = 0; i < componentCount && i < components.size(); ++i) RefreshComponent(*components[i]);
    // Callbacks may also move or add children: walk a snapshot (on the stack for the usual few). While
    // the list is unchanged each entry is still a child; after a change it is looked up, so one moved
    // away (or freed) is skipped.
    constexpr std::size_t kInline = 8;
    const std::size_t count = children.size();
    std::array<GameObject*, kInline> inlineKids{};
    std::vector<GameObject*> heapKids;
    GameObject** kids = inlineKids.data();
    if (count > kInline) {
        heapKids.resize(count);
        kids = heapKids.data();
    }
    for (std::size_t i = 0; i < count; ++i) kids[i] = children[i].get();
    const std::uint32_t epoch = childrenEpoch;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* kid = kids[i];
        if (!kid) continue;  // a hole
        // The search compares addresses and does not follow kid, which may be freed by then.
        bool stillChild = epoch == childrenEpoch ||
                          std::any_of(children.begin(), children.end(), [&](const auto& c) { return c.get() == kid; });
        if (stillChild) kid->RefreshSubtree();
    }
}

void GameObject::ShutdownSubtree() {
    if (shutDown) return;
    for (auto& child : children)
        if (child) child->ShutdownSubtree();
    std::vector<Component*> list;
    for (const auto& c : components) list.push_back(c.get());
    for (Component* c : list) {
        if (!c->destroyed) ShutdownComponent(*c);
    }
    // Set last, so the callbacks above still saw the object as it was. From here UpdateChainActive
    // yields false whatever the active flag says.
    shutDown = true;
    chainActive = false;  // the children are shut down already
}

// Disable (stopping its routines), then destroy, then unregister: the order every component ends in.
void GameObject::ShutdownComponent(Component& c) {
    if (c.enabledCalled) {
        c.enabledCalled = false;
        if (Engine* engine = Engine::Current()) engine->Routines().StopOwner(&c);
        c.OnDisable();
    }
    // From here RefreshComponent and GetComponent skip the component, so OnDestroy no longer finds
    // it by lookup, while OnDisable still could.
    c.destroyed = true;
    if (Engine* engine = Engine::Current()) engine->SetComponentLive(&c, false);
    if (c.awoken) c.OnDestroy();
    if (Engine* engine = Engine::Current()) engine->UnregisterComponent(&c);
}

// Frees the component, so c dangles afterwards. Those behind it move up a place, which would upset
// a RefreshSubtree walking the same list.
void GameObject::RemoveComponentNow(Component* c) {
    if (!c->destroyed) ShutdownComponent(*c);
    std::erase_if(components, [&](const auto& p) { return p.get() == c; });
}
