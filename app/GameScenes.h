#pragma once
#include <string>

// Registers every scene of the game with its builder and names the first one the program loads.
struct GameScenes {
    static void RegisterAll();
    static std::string FirstScene();
};
