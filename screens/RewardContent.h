#pragma once
#include <optional>
#include <utility>

#include "core/TokenType.h"
#include "core/records/GiftBoxRewardType.h"

// One drawn gift-box reward: (type, amount), Token 0 when new. A Token reward also keeps the kind it
// was granted as, so a later double-up adds to that kind.
class RewardContent {
public:
    // x: the GiftBoxRewardType value, y: the amount. A type outside the enumeration grants nothing.
    std::pair<int, int> rewardPos{0, 0};
    std::optional<TokenType> tokenKind;

    GiftBoxRewardType Item() const { return static_cast<GiftBoxRewardType>(rewardPos.first); }
    int Amount() const { return rewardPos.second; }
    bool IsKnownType() const { return rewardPos.first >= 0 && rewardPos.first <= static_cast<int>(GiftBoxRewardType::Boost); }
    void Reset() { *this = RewardContent{}; }
};
