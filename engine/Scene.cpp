/*
 * Owns the root objects of a scene, finds objects by path from those roots, and tears the scene
 * down through DestroyAll, which the destructor uses as well.
 */
#include "engine/Scene.h"

#include <deque>

#include "engine/GameObject.h"

Scene::Scene(std::string name, int handle) : sceneName(std::move(name)), sceneHandle(handle) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateGameObject(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->scene = this;
    roots.push_back(std::move(go));
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindByPath(std::string_view path, bool includeInactive) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // "Root/A/B" splits into "Root" and "A/B"; without a slash rest is empty and the root itself
    // is the result.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots) {
        if (root->GetName() != head) continue;
        GameObject* found = rest.empty() ? root.get() : root->FindChild(rest);
        // Roots may share a name, so a miss or an unwanted inactive object moves on to the next
        // root.
        if (found && (includeInactive || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // Every subtree is shut down before the first root is freed.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) (*it)->ShutdownSubtree();
    while (!roots.empty()) roots.pop_back();
    loaded = false;
}
