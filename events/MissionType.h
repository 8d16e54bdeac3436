#pragma once

// Kinds of progress that missions count, in the order of the mission table's kinds.
enum class MissionType {
    CollectCoins = 0,
    RunDistance = 1,
    GainPoints = 2,
    Jumps = 3,
    UseHelmet = 4,
    PurchaseAndUseSuperBoost = 5,
    Revive = 6,
    DoubleJump = 7,
    PickUpPowerup = 8,
    Slide = 9,
    DailyTask = 10,
    SpendCoins = 11,
    Crash = 12,
    CollectLetters = 13,
    UseSlides = 14,
    RunAsKitten = 15,
    PickUpMagnet = 16,
    CollectMysteryBoxes = 17,
    PickupDoubleScore = 18,
    PickupDoubleJump = 19,
    BuyGiftBox = 20,
    DieBefore100 = 21,
    GiftBoxCoins = 22,
    JumpsRabbit = 23,
    MultPowerUps = 24,
    MagnetCoins = 25,
    // Nobody reports it: the three closing rows of the table.
    NoMoreMissions = 26,
};
