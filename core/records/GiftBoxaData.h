#pragma once
#include <map>
#include <utility>
#include <vector>

#include "core/records/GiftBoxRarityType.h"
#include "core/records/GiftBoxRewardType.h"

// The gift boxes' reward tables, filled only by the reward-configuration set-up.
class GiftBoxaData {
public:
    struct GiftBoxRewardData {
        GiftBoxRewardType type = GiftBoxRewardType::Coins;
        // Weight of the reward within its rarity.
        float chance = 0.0f;
        int value = 0;
        bool operator==(const GiftBoxRewardData&) const = default;
    };

    std::map<GiftBoxRarityType, std::vector<GiftBoxRewardData>> allRaritiesAndDrops;
    // Chance in percent of each rarity: (while pets can still be won with tokens, once none can).
    std::map<GiftBoxRarityType, std::pair<float, float>> chancesForRarities;
    bool operator==(const GiftBoxaData&) const = default;
};
