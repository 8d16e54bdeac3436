#pragma once

// Stored and passed between subsystems by number.
enum class GameState {
    MainMenu = 0,
    Playing = 1,
    Pause = 2,
    Death = 3,
};
