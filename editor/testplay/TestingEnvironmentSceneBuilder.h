#pragma once

class Scene;

// The scene "TestingEnvironment": the level loaders holding the editor's hand-over texts (built
// first: the controller starts them as it wakes), the runner's run scene with the test-play
// controller and pet, the menu manager as the run's host, the cinematic rig, the run-information
// panel, the banner and the two wipes.
class TestingEnvironmentSceneBuilder {
public:
    static void Build(Scene& scene);
};
