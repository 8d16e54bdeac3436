#pragma once

// The minigames the house's promotion pop-up can offer.
enum class MinigameType { Photobooth = 0, Rindcutter = 1, RhythmGame = 2 };

inline constexpr int MinigameTypeCount = 3;
