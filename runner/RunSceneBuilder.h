#pragma once

#include <functional>

class CsDashmere;
class GameObject;
class GamePlayer;
class Scene;

// The runner's part of "Main": the run controller (created first, so its master clock runs before
// every other update of the scene), the rendering camera with its blender, the menu and run virtual
// cameras with the follow camera, the touch recogniser and the pet controller with its model table,
// and the coin sprint's rainbow wall (switched off) from its template.
class RunSceneBuilder {
public:
    static constexpr const char* DummyCartPath = "Runner/Special/DummyCart";
    static constexpr const char* AreaTransitionPath = "Runner/Special/AreaTransition";
    static constexpr const char* RainbowWallAddress = "Assets/AdressableResources/Effects/RainbowWall.prefab";
    // The run controller and the pet controller to add; the game's own when empty (test play gives
    // its own kinds).
    struct Controllers {
        std::function<CsDashmere*(GameObject&)> run;
        std::function<GamePlayer*(GameObject&)> pet;
    };
    // Returns the run controller it placed.
    static CsDashmere* BuildMain(Scene& scene, const Controllers& controllers = {});
};
