#pragma once
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Engine.h"

// The program as it boots for a player: every process-wide store reset, the default services profile,
// a fresh user folder (removed again at the end) and start-up run through to "Main".
class BootedProgram {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    explicit BootedProgram(const char* userFolderName);
    ~BootedProgram();
    BootedProgram(const BootedProgram&) = delete;
    BootedProgram& operator=(const BootedProgram&) = delete;

    bool InMain() const;
    void Step(int frames);
    // Times one frame per benchmark iteration and reports the heap allocations per frame.
    void MeasureFrames(benchmark::State& state);

private:
    std::filesystem::path user;
    std::unique_ptr<Engine> engine;
};
