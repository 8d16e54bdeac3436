#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Material;

// A loaded scene: a named set of root objects built by its registered builder.
class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int handle() const { return sceneHandle; }
    bool isLoaded() const { return loaded; }

    GameObject* CreateGameObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots.size(); }
    // "Root/Child" from one of this scene's roots; inactive objects only when asked.
    GameObject* FindByPath(std::string_view path, bool includeInactive = true) const;

    // The sky behind this scene's cameras; none: the default sky. The window shows its "_Tint".
    std::shared_ptr<Material> skybox;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    // Shuts down and frees every object, roots in reverse order.
    void DestroyAll();

    std::string sceneName;
    int sceneHandle;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};
