#pragma once
#include <string_view>

// The game's scenes; a value's name is the scene's load key.
enum class SceneEnums {
    PersistentManagers = 0,
    Main = 1,
    FruitCutting = 2,
    RhythmScene = 3,
    HouseScene = 4,
    Editor = 5,
    TestingEnvironment = 6,
};

// The load key of a scene: the value's name.
constexpr std::string_view SceneName(SceneEnums scene) {
    switch (scene) {
        case SceneEnums::PersistentManagers: return "PersistentManagers";
        case SceneEnums::Main: return "Main";
        case SceneEnums::FruitCutting: return "FruitCutting";
        case SceneEnums::RhythmScene: return "RhythmScene";
        case SceneEnums::HouseScene: return "HouseScene";
        case SceneEnums::Editor: return "Editor";
        case SceneEnums::TestingEnvironment: return "TestingEnvironment";
    }
    return "";
}
