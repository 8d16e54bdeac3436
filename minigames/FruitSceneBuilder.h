#pragma once
class Scene;

// Builds the "FruitCutting" scene: camera, controller and pool, the start fruit, the blade, the
// display, the revive offer and the end screen.
struct FruitSceneBuilder {
    static void Build(Scene& scene);
};
