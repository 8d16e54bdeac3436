#pragma once

// Kinds of progress that missions count. Only the kinds the runner and the menus report are listed;
// the gaps are kinds of the missions' own tables.
enum class MissionType {
    CollectCoins = 0,
    RunDistance = 1,
    GainPoints = 2,
    Jumps = 3,
    UseHelmet = 4,
    Revive = 6,
    DoubleJump = 7,
    PickUpPowerup = 8,
    Slide = 9,
    Crash = 12,
    CollectLetters = 13,
    UseSlides = 14,
    RunAsKitten = 15,
    PickUpMagnet = 16,
    CollectMysteryBoxes = 17,
    PickupDoubleScore = 18,
    PickupDoubleJump = 19,
    DieBefore100 = 21,
    GiftBoxCoins = 22,
    JumpsRabbit = 23,
    MagnetCoins = 25,
};
