/*
 * Holds reward tables as plain data: one table per pinata type and a single one for the gift box,
 * both in static members shared by the whole program. They start empty, so a lookup finds nothing
 * until they are filled.
 */
#pragma once
// TEMPORARY: the pinata and gift-box reward types, until the neighbour classes arrive from the state
// branch; removed on that merge.
#include <map>
#include <utility>
#include <vector>

enum class PinataType { Free = 0, Regular = 1, Premium = 2 };
enum class PinataRewardType { Gems = 0, Hammer = 1, Coins = 2, Cosmetics = 3, Background = 4 };
enum class GiftBoxRarityType { Common = 0, CommonAlt = 1, Special = 2, Rare = 3, Jackpot = 4 };
enum class GiftBoxRewardType { Token = 0, Coins = 1, Shield = 2, Gems = 3, Boost = 4 };

struct PinataData {
    struct PinataRewardData {
        PinataRewardType type = PinataRewardType::Gems;
        float chance = 0.0f;
        int value = 0;
        // Chances compare exactly, without tolerance; a NaN chance makes an entry unequal even to
        // itself.
        bool operator==(const PinataRewardData&) const = default;
    };
    std::map<int, std::vector<PinataRewardData>> allCardsAndRewards;
    bool operator==(const PinataData&) const = default;
};

struct GiftBoxaData {
    struct GiftBoxRewardData {
        GiftBoxRewardType type = GiftBoxRewardType::Token;
        float chance = 0.0f;
        int value = 0;
        bool operator==(const GiftBoxRewardData&) const = default;
    };
    std::map<GiftBoxRarityType, std::vector<GiftBoxRewardData>> allRaritiesAndDrops;
    // Separate from allRaritiesAndDrops: a rarity added to one map does not appear in the other.
    std::map<GiftBoxRarityType, std::pair<float, float>> chancesForRarities;
    bool operator==(const GiftBoxaData&) const = default;
};

struct MenuPinataMinigame {
    // Reading a missing type with operator[] inserts an empty table; find leaves the map
    // unchanged.
    static inline std::map<PinataType, PinataData> allPinataData;
};
struct MenuGiftBox {
    static inline GiftBoxaData giftBoxaData;
};

