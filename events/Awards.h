#pragma once

// Award numbers, in the order of the award table. TrophyCollector has no award of its own.
enum class Awards {
    RegularRunner = 0,
    CoinCollector = 1,
    LongDistance = 2,
    GiftBoxBonanza = 3,
    TreasureHunter = 4,
    HeadstartHero = 5,
    OneLaneWonder = 6,
    DontJump = 7,
    PetFriends = 8,
    PowerupParadise = 9,
    Accuracy = 10,
    Upgrader = 11,
    WinningWithWords = 12,
    IndestrucoPet = 13,
    MissionMaster = 14,
    MagnetMad = 15,
    CoinBoostBounty = 16,
    MegaMagicMysteries = 17,
    TrophyCollector = 18,
};
