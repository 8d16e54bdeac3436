#pragma once
#include <string>

class Engine;
class REMain;

// The editor's benchmarks' scene: the level pair named "Bench" in `levels` selected, an empty scene
// loaded and stepped once, and the editor created on it.
class EditorBenchScene {
public:
    static REMain* Open(Engine& engine, const std::string& levels, float frame);
};
