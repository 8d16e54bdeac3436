#pragma once
#include <string>

#include "engine/Signal.h"

enum class LoadSceneMode { Single, Additive };

// A scene load or unload that finishes over several frames. progress rises to 0.9 while loading,
// waits there while allowSceneActivation is false, and reaches 1 when the scene is built.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    // Done without doing its work (unknown scene, scene not loaded); error() says why.
    bool failed() const { return !errorText.empty(); }
    const std::string& error() const { return errorText; }
    const std::string& sceneName() const { return scene; }

    bool allowSceneActivation = true;
    // Raised once when the operation is done, failed or not.
    Signal<> completed;

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::string scene;
    int framesElapsed = 0;
    int framesNeeded = 1;
    float progressValue = 0.0f;
    bool done = false;
    std::string errorText;
};
