/*
 * Holds the fixed table of the game's ten achievements, each with its goal and games-service id,
 * and hands it out by reference.
 */
#include "services/KVAchievementManager.h"

namespace {
// Sets four fields only; the others keep the defaults of KVAchievementID.
KVAchievementID Entry(const char* name, AchievementType type, std::int64_t goal, const char* androidID) {
    KVAchievementID id;
    id.name = name;
    id.type = type;
    id.goal = goal;
    id.androidID = androidID;
    return id;
}
}  // namespace

// The ids are the product's achievement ids in the games service (18 characters each).
const std::vector<KVAchievementID>& KVAchievementManager::AchievementList() {
    // Built on the first call and kept until the program ends. The order is not that of
    // AchievementType: Upgrader has the enum value 5 but sits at position 8, so the enum value
    // must not be used as an index here.
    static const std::vector<KVAchievementID> list = {
        Entry("Regular Runner", AchievementType::RegularRunner, 5000, "HoplarkAchieve0001"),
        Entry("Coin Collector", AchievementType::CoinCollector, 250000, "HoplarkAchieve0002"),
        Entry("Long Distance", AchievementType::LongDistance, 40000, "HoplarkAchieve0003"),
        Entry("Gift Box Bonanza", AchievementType::GiftBoxBonanza, 1000, "HoplarkAchieve0004"),
        Entry("Treasure Hunter", AchievementType::TreasureHunter, 600, "HoplarkAchieve0005"),
        Entry("Headstart Hero", AchievementType::HeadstartHero, 250, "HoplarkAchieve0006"),
        Entry("Pet Friends", AchievementType::PetFriends, 10, "HoplarkAchieve0007"),
        Entry("Power Up Paradise", AchievementType::PowerupParadise, 15000, "HoplarkAchieve0008"),
        Entry("Upgrader", AchievementType::Upgrader, 5, "HoplarkAchieve0009"),
        Entry("Winning Wit Words", AchievementType::WinningWithWords, 29, "HoplarkAchieve0010"),
    };
    return list;
}
