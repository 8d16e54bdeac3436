#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/TokenType.h"
#include "core/records/GiftBoxaData.h"
#include "screens/RewardContent.h"
#include "engine/TestResets.h"

// The draw both gift-box screens make from the gift-box table: a rarity, then one reward of it, each
// roll uniform over the total of its column or list, so the weights keep their proportions whatever
// they sum to. Main thread; randomness from the seeded source.
class GiftBoxDraw {
public:
    // A draw fixed in advance (scripts and tests), taken by the next Draw instead of rolling.
    struct Scripted {
        GiftBoxRarityType rarity = GiftBoxRarityType::Common;
        GiftBoxRewardType type = GiftBoxRewardType::Token;
        int amount = 0;
        // For a Token reward: the kind the grant goes to instead of TokenCheck's pick.
        std::optional<TokenType> kind;
    };
    struct Result {
        // Empty when nothing could be drawn (an empty table, a column or list with no weight).
        std::optional<GiftBoxRarityType> rarity;
        std::optional<TokenType> scriptedKind;
    };

    // The pet each token kind unlocks and the count that unlocks it.
    static int TokenPet(TokenType kind);
    static int TokenThreshold(TokenType kind);
    static const char* TokenName(TokenType kind);
    // The saved count of a kind and its label key.
    static int TokenCount(TokenType kind);
    static const char* TokenKey(TokenType kind);
    // Unlocks the kind's pet (with its analytics event) when the saved count has reached the threshold
    // and the pet is still locked.
    static void UnlockIfReached(TokenType kind);
    // True while Rabbit, WhiteKitten or Husky is still locked.
    static bool HasAvailableTokenPets();

    // Draws into content: the Tokens column while a token pet is locked, otherwise the NoTokens
    // column. Nothing drawn leaves content holding a type that grants nothing (logged).
    static Result Draw(const GiftBoxaData& table, RewardContent& content);
    // The same with the rolls given: roll(total) returns a float in [0, total].
    static Result Draw(const GiftBoxaData& table, RewardContent& content, const std::function<float(float)>& roll);
    // The kind a Token reward goes to: uniform over the locked token pets, or over all three when none
    // is locked (the tokens are still counted). A scripted kind wins.
    static TokenType TokenCheck(std::optional<TokenType> scripted = std::nullopt);
    // One warning per column or reward list whose weights do not sum to 100 (the shares are kept).
    static void WarnIfNotWhole(const GiftBoxaData& table);

    static void ScriptNext(const Scripted& draw) { scripted.push_back(draw); }
    static std::size_t ScriptedLeft() { return scripted.size(); }
    static std::string Describe(const RewardContent& content);
    static void ResetForTests() { scripted.clear(); }

private:
    static inline std::deque<Scripted> scripted;
};
HOPLARK_TEST_RESET(Game, GiftBoxDraw, &GiftBoxDraw::ResetForTests);
