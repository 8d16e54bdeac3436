#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameConstants.h"
#include "engine/Localization.h"
#include "tests/support/TestDataDir.h"

namespace {
using LK = GameConstants::LocalizationKeys;

std::vector<std::string_view> AllKeys() {
    std::vector<std::string_view> keys = {
        LK::primaryArgument,
        LK::secondaryArgument,
        LK::boost,
        LK::shield,
        LK::hammer,
        LK::fish,
        LK::bone,
        LK::carrot,
        LK::get,
        LK::gem,
        LK::coin,
        LK::trophy,
        LK::seconds,
        LK::minutes,
        LK::mins,
        LK::hours,
        LK::days,
        LK::today,
        LK::missions,
        LK::dailyTask,
        LK::complete,
        LK::skip,
        LK::needGems,
        LK::needCoins,
        LK::upcoming,
        LK::current,
        LK::ended,
        LK::unknown,
        LK::free,
        LK::need,
        LK::loading,
        LK::claim,
        LK::emptyString,
        LK::highscore,
        LK::scoreSmart,
        LK::score,
        LK::ad,
        LK::createAd,
        LK::play,
        LK::unlock,
        LK::select,
        LK::magnet,
        LK::headstart,
        LK::rainbow,
        LK::buy,
        LK::purchased,
        LK::equip,
        LK::open,
        LK::cont,
        LK::wellDone,
        LK::missionsCoins,
        LK::missionsDistance,
        LK::missionsPoints,
        LK::missionsJump,
        LK::missionsShield,
        LK::missionsHeadstart,
        LK::missionsRevive,
        LK::missionsDoubleJump,
        LK::missionsPickupPowerUps,
        LK::missionsSlide,
        LK::missionsMoreMissions,
        LK::missionsDailyWord,
        LK::missionsSpendCoins,
        LK::missionsCrashMany,
        LK::missionsCollectLetters,
        LK::missionsSlideDown,
        LK::missionsRunAsKitten,
        LK::missionsPickupMagnets,
        LK::missionsCollectGiftBoxes,
        LK::missionsPickupDoubleScores,
        LK::missionsPickupDoubleJumps,
        LK::missionsBuyGiftBoxes,
        LK::missionsCrashEarly,
        LK::missionsMoneyFromGift,
        LK::missionsRabbitJump,
        LK::missionsMultiPowerUp,
        LK::missionsCoinsWithMagnet,
        LK::taskComplete,
        LK::dailyEventEquip,
        LK::dailyEventGetItNow,
        LK::dailyEventBuyNow,
        LK::dailyEventGetNow,
        LK::dailyEventTryoutEnd,
        LK::dailyEventTryoutExpired,
        LK::dailyEventButton,
        LK::characterSelectTryoutButton,
        LK::characterSelectTryoutTimer,
        LK::characterSelectTryoutOver,
        LK::characterSelectAbilities,
        LK::oneFreeRevive,
        LK::twoFreeRevive,
        LK::storeGiftBoxTitle,
        LK::storeGiftBoxDescription,
        LK::storeGiftBoxPrizeButton,
        LK::storeRainbowDescription,
        LK::storeHeadstartDescription,
        LK::storeMagnetDescription,
        LK::storeDoubleJumpTitle,
        LK::storeDoubleJumpDescription,
        LK::storeScoreBoostTitle,
        LK::storeScoreBoostDescription,
        LK::storeCoinBoostTitle,
        LK::storeCoinBoostDescription,
        LK::storeMainMenuButton,
        LK::treasureHuntCollectTokens,
        LK::treasureHuntMegaReward,
        LK::houseGemsSubtitle,
        LK::houseUnlockMenuSubtitle,
        LK::housePetAvailable,
        LK::trophyDateAcquired,
        LK::returnToTitle,
        LK::noThanks,
        LK::tapToContinue,
    };
    keys.insert(keys.end(), LK::awardNamesTableReferenceArray.begin(), LK::awardNamesTableReferenceArray.end());
    keys.insert(keys.end(), LK::awardDescTableReferenceArray.begin(), LK::awardDescTableReferenceArray.end());
    keys.insert(keys.end(), LK::dailyEventNameReference.begin(), LK::dailyEventNameReference.end());
    keys.insert(keys.end(), LK::dailyEventSubTitleReference.begin(), LK::dailyEventSubTitleReference.end());
    keys.insert(keys.end(), LK::dailyEventDescriptionReference.begin(), LK::dailyEventDescriptionReference.end());
    return keys;
}

nlohmann::json LoadStrings() {
    std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/strings/en-GB.json");
    EXPECT_TRUE(in.good());
    return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST(StringsTest, EveryKeyHasAnEnglishText) {
    nlohmann::json strings = LoadStrings();
    ASSERT_TRUE(strings.is_object());
    std::set<std::string_view> seen;
    for (std::string_view key : AllKeys()) {
        EXPECT_TRUE(seen.insert(key).second) << "key listed twice: " << key;
        auto it = strings.find(std::string(key));
        ASSERT_NE(it, strings.end()) << "no text for " << key;
        ASSERT_TRUE(it->is_string()) << key;
        if (key != LK::emptyString) {
            EXPECT_FALSE(it->get<std::string>().empty()) << key;
        }
    }
    EXPECT_EQ(seen.size(), 113u + 19u + 26u + 3u * 8u);
}

TEST(StringsTest, TextsUseOnlyTheGameSmartVariables) {
    nlohmann::json strings = LoadStrings();
    ASSERT_TRUE(strings.is_object());
    for (const auto& [key, value] : strings.items()) {
        ASSERT_TRUE(value.is_string()) << key;
        std::string text = value.get<std::string>();
        // Every brace opens and closes one variable, and every variable is one of the two.
        std::size_t at = 0;
        while ((at = text.find_first_of("{}", at)) != std::string::npos) {
            ASSERT_EQ(text[at], '{') << key << ": stray '}'";
            std::size_t close = text.find('}', at);
            ASSERT_NE(close, std::string::npos) << key << ": unclosed '{'";
            std::string name = text.substr(at + 1, close - at - 1);
            EXPECT_TRUE(name == "primaryArgument" || name == "secondaryArgument") << key << ": {" << name << "}";
            at = close + 1;
        }
    }
}

TEST(StringsTest, TheStringTableServesTheTextsWithTheirVariables) {
    Localization::ResetForTests();
    EXPECT_EQ(Localization::Get(LK::buy), "Buy");
    EXPECT_EQ(Localization::Format(LK::missionsCoins, {{std::string(LK::primaryArgument), "5"}}), "Collect 5 coins");
    EXPECT_EQ(Localization::Format(LK::trophyDateAcquired, {{std::string(LK::primaryArgument), "Gold Cup"},
                                                            {std::string(LK::secondaryArgument), "01/02/2026"}}),
              "Gold Cup won on 01/02/2026");
    Localization::ResetForTests();
}
