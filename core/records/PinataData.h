#pragma once
#include <map>
#include <vector>

#include "core/records/PinataRewardType.h"

// One pinata kind's reward lists, by card index; filled only by the reward-configuration set-up.
class PinataData {
public:
    struct PinataRewardData {
        PinataRewardType type = PinataRewardType::Coins;
        // Weight of the reward within its card.
        float chance = 0.0f;
        int value = 0;
        bool operator==(const PinataRewardData&) const = default;
    };

    std::map<int, std::vector<PinataRewardData>> allCardsAndRewards;
    bool operator==(const PinataData&) const = default;
};
