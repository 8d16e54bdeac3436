/*
 * Numbers the fruit minigame's sounds; the values index the rows of FruitRow, so both must keep
 * one order.
 */
#pragma once

// Sounds of the fruit-slicing minigame.
enum class FruitMinigameSound {
    SwordSwing = 0, FruitBreak = 1, ComboSound1 = 2, ComboSound2 = 3, ComboSound3 = 4, LaunchFruit = 5,
    LaunchBomb = 6, MissedFruit = 7, BombFuse = 8, BombSetOff = 9, BombExplodes = 10, Highscore = 11,
    GameOver = 12,
};

inline constexpr int FruitMinigameSoundCount = 13;
