#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/records/PinataRewardType.h"
#include "core/records/PinataType.h"

// A pinata that has been paid for (or, the tutorial's, burst) and whose cards are not all granted
// yet, as the save keeps it: its kind, its three rolled cards and how many of them were granted.
// Saved as "Regular;Hammer 10;Coins 1000;Cosmetics 1;1".
struct OpenedPinataRecord {
    using Card = std::pair<PinataRewardType, int>;

    PinataType type = PinataType::Free;
    std::array<Card, 3> cards{};
    int granted = 0;  // 0-2: the cards from this one on are still owed

    std::string Format() const;
    // Empty text is no record; anything that is not a record (unknown names, a negative value, a count
    // outside 0-2) is none, logged.
    static std::optional<OpenedPinataRecord> Parse(std::string_view text);
};
