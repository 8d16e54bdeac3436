#pragma once

// Award indexes (the order of the award tables). Only the awards the runner and the menus feed are
// listed; the gaps are awards of the awards screen's own tables.
enum class Awards {
    RegularRunner = 0,
    CoinCollector = 1,
    LongDistance = 2,
    TreasureHunter = 4,
    OneLaneWonder = 6,
    DontJump = 7,
    PetFriends = 8,
    PowerupParadise = 9,
    Accuracy = 10,
    IndestrucoPet = 13,
    MissionMaster = 14,
    MagnetMad = 15,
    CoinBoostBounty = 16,
};
