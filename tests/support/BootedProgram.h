#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

// The program as it boots for a player: every process-wide store reset, the default services profile,
// a fresh user folder (removed again at the end) and start-up run through to "Main".
class BootedProgram {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    explicit BootedProgram(const char* userFolderName);
    // firstFrame runs after the first frame of start-up, where a script's first line acts.
    BootedProgram(const char* userFolderName, const std::function<void(BootedProgram&)>& firstFrame);
    ~BootedProgram();
    BootedProgram(const BootedProgram&) = delete;
    BootedProgram& operator=(const BootedProgram&) = delete;

    bool InMain() const;
    void Step(int frames);
    // One frame as the headless program plays it: worker tasks finished first, then the frame, then
    // the wall clock moved on in whole seconds.
    void PlayFrame();
    // A script's `call NAME WORDS...`; false when the subsystem is missing or rejects it.
    bool Call(const std::vector<std::string>& words);
    Engine& GetEngine() { return *engine; }

private:
    std::filesystem::path user;
    std::unique_ptr<Engine> engine;
    double clockCarry = 0.0;
};
