#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "minigames/FruitGameShot.h"

// The fruit game's authored shot patterns, read from "minigames/fruit-shots.json". The file is outside
// input: every field is checked, a bad pattern is dropped with a log line, and a file that gives no
// usable patterns falls back to a small built-in set.
struct FruitShotLibrary {
    FruitGameShot tutorialShot;
    FruitGameShot firstShot;
    std::vector<FruitGameShot> easy;
    std::vector<FruitGameShot> medium;
    // What was wrong, one line each (also logged).
    std::vector<std::string> problems;

    static constexpr std::size_t MaxBytes = 256 * 1024;
    static constexpr std::size_t MaxPatterns = 64;
    static constexpr std::size_t MaxRecords = 64;

    static FruitShotLibrary Parse(std::string_view text);
    static FruitShotLibrary Load(const std::string& path);
    static FruitShotLibrary BuiltIn();
};
