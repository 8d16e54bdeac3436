#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class AchievementType {
    PetFriends = 0,
    WinningWithWords = 1,
    TreasureHunter = 2,
    LongDistance = 3,
    RegularRunner = 4,
    Upgrader = 5,
    CoinCollector = 6,
    PowerupParadise = 7,
    GiftBoxBonanza = 8,
    HeadstartHero = 9,
};

// One achievement. The game fills name, type, goal and androidID; the rest keep their zero values.
struct KVAchievementID {
    std::string name;
    std::string description;
    std::string androidID;
    std::string amazonID;
    std::string iOSID;
    int index = 0;
    int steps = 0;
    AchievementType type = AchievementType::PetFriends;
    std::int64_t goal = 0;
    bool oneRun = false;
    bool isComplete = false;
    bool incremental = false;
    bool isDirty = false;
    std::int64_t progress = 0;
};

// The game's achievements; the position is the award's index.
class KVAchievementManager {
public:
    static const std::vector<KVAchievementID>& AchievementList();
};
