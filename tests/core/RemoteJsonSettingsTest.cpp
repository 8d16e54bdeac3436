/*
 * Checks how remote settings text becomes game data: the parser turns JSON into typed values or
 * refuses it with an error, and RemoteConfigData uses the built-in value in place of a refused
 * one. DesignTables spells out the expected reward tables by hand, and Edited makes one small
 * change to the built-in JSON for each refusal. The reward tests follow a load through its stages:
 * a worker parses, then an engine step installs the result in the static tables of the pinata and
 * gift box classes. That order is why they wait for the workers before they step.
 */
#include "core/RemoteConfigParser.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/GameConstants.h"
#include "core/RemoteConfigData.h"
#include "engine/Log.h"
#include "minigames/MenuPinataMinigame.h"
#include "screens/MenuGiftBox.h"
#include "tests/core/RemoteConfigTestSupport.h"

namespace {
using Tables = RemoteConfigParser::RewardConfigTables;

// "Gems 5 1; Hammer 19 6" -> rewards, as the design tables write them.
template <typename Reward, typename Type>
std::vector<Reward> Rewards(const std::string& text, std::optional<Type> (*fromName)(std::string_view)) {
    // Splits on ';' and then on white space, so the blank after a semicolon is skipped by the
    // stream: "Hammer 19.25 7" gives the type for Hammer, chance 19.25 and value 7.
    std::vector<Reward> out;
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        std::stringstream fields(entry);
        std::string name;
        float chance = 0;
        int value = 0;
        fields >> name >> chance >> value;
        // The optional is dereferenced without a check, so each name in the tables must be one
        // that fromName knows.
        out.push_back(Reward{*fromName(name), chance, value});
    }
    return out;
}

// Builds the expected tables without reading the built-in JSON, so a change to one side alone
// makes the comparisons fail. A deliberate change of rewards has to be made in both places.
Tables DesignTables() {
    using P = RemoteConfigParser;
    auto pinata = [](const std::vector<std::string>& cards) {
        PinataData data;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // The position in the list becomes the card's key, so the order of the strings
            // matters: the first one is card 0.
            data.allCardsAndRewards[static_cast<int>(i)] = Rewards<PinataData::PinataRewardData, PinataRewardType>(cards[i], &P::GetRewardTypeFromName);
        }
        return data;
    };
    Tables t;
    t.allPinataData[PinataType::Free] = pinata({
        "Gems 5 1; Hammer 19 6; Hammer 19.25 7; Hammer 19.25 8; Hammer 19.25 9; Hammer 19.25 10",
        "Coins 30 250; Coins 51 500; Coins 14 1000; Coins 5 1500",
        "Cosmetics 95 1; Background 5 1",
        "Coins 30 500; Coins 45 1000; Coins 15 1500; Coins 4 2000; Gems 3.5 1; Gems 2.5 2",
    });
    t.allPinataData[PinataType::Regular] = pinata({
        "Gems 6 1; Gems 4 2; Hammer 13 6; Hammer 14 7; Hammer 18 8; Hammer 18 10; Hammer 6 12; Hammer 15 15; Hammer 6 20",
        "Coins 22 250; Coins 42 500; Coins 24 1000; Coins 12 1500",
        "Cosmetics 85 1; Background 15 1",
        "Coins 20 500; Coins 30 1000; Coins 20 1500; Coins 15 2000; Gems 10 1; Gems 5 2",
    });
    // A card's chances need not total 100: the first card here adds up to 125 (12.5 + 15 + 25 + 25
    // + 25 + 12.5 + 10). Hammer 60 stands twice, with chances 15 and 25, and both entries count.
    t.allPinataData[PinataType::Premium] = pinata({
        "Hammer 12.5 50; Hammer 15 60; Hammer 25 60; Hammer 25 70; Hammer 25 80; Hammer 12.5 90; Hammer 10 100",
        "Coins 35 2000; Coins 30 5000; Coins 20 7500; Coins 15 10000",
        "Gems 12.5 1; Gems 7.5 2; Cosmetics 60 1; Background 20 1",
        "Coins 20 2000; Coins 30 6000; Coins 10 9000; Coins 5 12000; Gems 20 3; Gems 15 4",
    });
    // Files the two chances and the drops under the same rarity. Over the five boxes each column
    // of chances comes to 100: 66 + 26.49 + 7.5 + 0.01 for tokens and 40 + 51.49 + 8.5 + 0.01 for
    // noTokens.
    auto box = [&t](GiftBoxRarityType rarity, float tokens, float noTokens, const std::string& rewards) {
        t.giftBoxaData.chancesForRarities[rarity] = {tokens, noTokens};
        t.giftBoxaData.allRaritiesAndDrops[rarity] =
            Rewards<GiftBoxaData::GiftBoxRewardData, GiftBoxRewardType>(rewards, &RemoteConfigParser::GetGiftBoxRewardTypeFromName);
    };
    box(GiftBoxRarityType::Common, 66, 0, "Token 47 1; Token 22 2; Token 12 3; Coins 8 750; Coins 11 1000");
    box(GiftBoxRarityType::CommonAlt, 0, 40, "Coins 50 750; Coins 30 1000; Coins 10 1250; Coins 10 1500");
    box(GiftBoxRarityType::Special, 26.49f, 51.49f, "Shield 34 3; Shield 19 5; Shield 7 10; Coins 24 1000; Coins 16 2000");
    box(GiftBoxRarityType::Rare, 7.5f, 8.5f,
        "Gems 13 1; Gems 12 2; Gems 6 3; Boost 23 1; Boost 12 2; Boost 6 5; Coins 12 5000; Coins 6 10000");
    box(GiftBoxRarityType::Jackpot, 0.01f, 0.01f, "Coins 100 100000");
    return t;
}

std::string BuiltIn() { return std::string(GameConstants::RemoteConfigJsons::RewardConfig); }

// The built-in text with one edit applied to its JSON.
std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    // Each call parses a new copy, so the edit of one case cannot reach the next.
    nlohmann::json doc = nlohmann::json::parse(BuiltIn());
    edit(doc);
    return doc.dump();
}
}  // namespace

TEST(RemoteJsonSettingsTest, BuiltInRewardConfigIsTheDesignTables) {
    std::string error;
    auto tables = RemoteConfigParser::RewardConfig(BuiltIn(), error);
    ASSERT_TRUE(tables) << error;
    EXPECT_EQ(*tables, DesignTables());
    // Seven counts both Hammer 60 entries; a parser that merged equal rewards would give six.
    EXPECT_EQ(tables->allPinataData.at(PinataType::Premium).allCardsAndRewards.at(0).size(), 7u);
}

TEST(RemoteJsonSettingsTest, RewardConfigRefusesBadEntriesWhole) {
    struct Case {
        const char* what;
        std::string text;
        // Part of the expected error, mostly the path of the bad entry, so a case cannot pass by
        // being refused for some other reason.
        const char* inError;
    };
    // Indexes in the paths count from 0, as in the edits. In the last case five levels surround
    // the brackets (the document, the Pinatas list, a pinata, its Cards list, a card), and 5000
    // nested arrays make that 5005.
    const Case cases[] = {
        {"not JSON", "{\"Pinatas\": [", "not a JSON object"},
        {"lower-case type", Edited([](auto& d) { d["Pinatas"][0]["Cards"][0]["Rewards"][0]["Type"] = "gems"; }), "Pinatas[0].Cards[0].Rewards[0].Type"},
        {"negative chance", Edited([](auto& d) { d["Pinatas"][1]["Cards"][2]["Rewards"][1]["Chance"] = "-5"; }), "Pinatas[1].Cards[2].Rewards[1].Chance"},
        {"nan chance", Edited([](auto& d) { d["Pinatas"][1]["Cards"][2]["Rewards"][1]["Chance"] = "nan"; }), "Chance"},
        {"missing value", Edited([](auto& d) { d["Pinatas"][2]["Cards"][3]["Rewards"][5].erase("Value"); }), "Pinatas[2].Cards[3].Rewards[5].Value"},
        {"negative amount", Edited([](auto& d) { d["Box"]["RewardTypes"][4]["Rewards"][0]["Value"] = -1; }), "Box.RewardTypes[4].Rewards[0].Value"},
        {"pinata twice", Edited([](auto& d) { d["Pinatas"][1]["Name"] = "Free"; }), "repeats"},
        {"pinata missing", Edited([](auto& d) { d["Pinatas"].erase(2); }), "lacks a pinata type"},
        {"unknown rarity", Edited([](auto& d) { d["Box"]["RewardTypes"][3]["Name"] = "Epic"; }), "Box.RewardTypes[3].Name"},
        {"rarity chance missing", Edited([](auto& d) { d["Box"]["Chances"]["NoTokens"].erase("Rare"); }), "Rare"},
        {"empty rewards", Edited([](auto& d) { d["Box"]["RewardTypes"][0]["Rewards"] = nlohmann::json::array(); }), "non-empty"},
        // Copied or compared, a deeper document would overflow the stack of the worker that parses it.
        {"nested rewards", R"({"Pinatas": [{"Name": "Free", "Cards": [{"Rewards": )" + std::string(5000, '[') + std::string(5000, ']') + "}]}]}",
         "nesting of 5005 levels is deeper than the 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(RemoteConfigParser::RewardConfig(c.text, error));
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    }
}

TEST(RemoteJsonSettingsTest, SpeedIncreaseAndOfferSettings) {
    std::string error;
    // Plain JSON numbers are needed here: the list of bad texts below includes a quoted "0.3",
    // which is refused.
    auto speed = RemoteConfigParser::SpeedIncrease(R"({"starting": 0.4, "max": 0.9, "steps": [{"time": 0, "increase": 0.01}, {"time": 30, "increase": 0.002}]})", error);
    ASSERT_TRUE(speed) << error;
    EXPECT_FLOAT_EQ(speed->starting, 0.4f);
    EXPECT_EQ(speed->steps, (std::vector<SpeedIncreaseStep>{{0.0f, 0.01f}, {30.0f, 0.002f}}));

    // One broken rule per text: not JSON, no starting speed, a quoted number, a max below the
    // starting speed, no steps, a negative increase, a step without its increase.
    for (const char* bad : {"not json", R"({"max": 0.5, "steps": [{"time": 0, "increase": 0.1}]})",
                            R"({"starting": "0.3", "max": 0.5, "steps": [{"time": 0, "increase": 0.1}]})",
                            R"({"starting": 0.3, "max": 0.2, "steps": [{"time": 0, "increase": 0.1}]})",
                            R"({"starting": 0.3, "max": 0.5, "steps": []})",
                            R"({"starting": 0.3, "max": 0.5, "steps": [{"time": 0, "increase": -0.1}]})",
                            R"({"starting": 0.3, "max": 0.5, "steps": [{"time": 0}]})"}) {
        EXPECT_FALSE(RemoteConfigParser::SpeedIncrease(bad, error)) << bad;
    }

    auto offer = RemoteConfigParser::IAPOffer(GameConstants::RemoteConfigJsons::IAPOffer, error);
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->enabled);
    EXPECT_EQ(offer->frequency, 7);
    // Unlike the speed settings, the offer takes its values as quoted text too: "True" reads as
    // true and "3" as 3.
    offer = RemoteConfigParser::IAPOffer(R"({"enabled": "True", "frequency": "3"})", error);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->enabled);
    EXPECT_EQ(offer->frequency, 3);
    // Refused in turn: a missing frequency, a word that is no boolean, a negative frequency, a
    // fraction, and an array where an object is needed.
    for (const char* bad : {R"({"enabled": true})", R"({"enabled": "yes", "frequency": 3})", R"({"enabled": true, "frequency": -1})",
                            R"({"enabled": true, "frequency": 2.5})", "[]"}) {
        EXPECT_FALSE(RemoteConfigParser::IAPOffer(bad, error)) << bad;
    }
}

TEST(RemoteJsonSettingsTest, BadServedSettingsFallBackPerSetting) {
    // Both objects are valid JSON but incomplete: the speed has no max or steps and the offer has
    // no frequency.
    RemoteConfigWorld world(ServerValues({{"SpeedIncrease", R"({"starting": 0.3})"},
                                          {"IAPOffer", R"({"enabled": true})"},
                                          {"PortalTimer", 45}}));
    world.StartUp();
    // Capturing begins after StartUp, so the counts below cover just the reads. The speed settings
    // are read twice and must still log one line.
    LogCapture capture;
    EXPECT_FLOAT_EQ(RemoteConfigData::GetStartingSpeed(), 0.3f);
    // The served text holds no steps, so this single step comes from the fallback.
    EXPECT_EQ(RemoteConfigData::SpeedIncreaseSteps().size(), 1u);
    RemoteConfigData::SetUpIAPOffer();
    // The served text said true; a refused setting is dropped whole, so its readable half is not
    // used either.
    EXPECT_FALSE(RemoteConfigData::IAPOfferEnabled);
    EXPECT_EQ(RemoteConfigData::IAPOfferFrequency, 7);
    EXPECT_EQ(RemoteConfigData::PortalTimer(), 45);  // the good setting beside them is served
    EXPECT_EQ(capture.Count("'SpeedIncrease'"), 1u);
    EXPECT_EQ(capture.Count("'IAPOffer'"), 1u);
}

// The reward tables are parsed on a worker and installed whole on the main thread, replacing what
// was there; a bad remote text installs the built-in tables.
TEST(RemoteJsonSettingsTest, RewardConfigLoadsOnAWorkerAndReplacesTheTables) {
    // Cuts each pinata down to its first card, which makes the served tables easy to tell from the
    // built-in ones with their four cards.
    std::string small = Edited([](auto& d) {
        for (auto& pinata : d["Pinatas"]) pinata["Cards"] = nlohmann::json::array({pinata["Cards"][0]});
    });
    RemoteConfigWorld world(ServerValues({{"RewardConfig", small}}));
    world.StartUp();
    // Plants a card that no configuration has. If the install merged into the old map instead of
    // replacing it, card 9 would survive and the size check below would see 2.
    MenuPinataMinigame::allPinataData[PinataType::Free].allCardsAndRewards[9] = {{PinataRewardType::Gems, 1.0f, 1}};

    RemoteConfigData::LoadRewardConfig();
    RemoteConfigData::LoadRewardConfig();  // one load at a time
    EXPECT_FALSE(RemoteConfigData::hasSetpUpRewardConfig());
    // The worker's parse has to be finished before the step, because the step on the main thread
    // is what installs the tables. Until then the set-up flag stays false, as checked just above.
    world.engine->Workers().WaitIdle();
    world.engine->Step(1.0f / 60.0f);
    ASSERT_TRUE(RemoteConfigData::hasSetpUpRewardConfig());
    const auto& free = MenuPinataMinigame::allPinataData.at(PinataType::Free).allCardsAndRewards;
    EXPECT_EQ(free.size(), 1u);
    EXPECT_EQ(free.at(0), DesignTables().allPinataData.at(PinataType::Free).allCardsAndRewards.at(0));

    // One lower-case type on one card is enough to have the whole text refused, so the comparisons
    // below expect complete built-in tables for pinatas and gift boxes alike.
    RemoteConfigWorld bad(ServerValues({{"RewardConfig", Edited([](auto& d) { d["Pinatas"][0]["Cards"][1]["Rewards"][0]["Type"] = "coins"; })}}));
    bad.StartUp();
    LogCapture capture;
    RemoteConfigData::LoadRewardConfig();
    bad.engine->Workers().WaitIdle();
    bad.engine->Step(1.0f / 60.0f);
    ASSERT_TRUE(RemoteConfigData::hasSetpUpRewardConfig());
    EXPECT_EQ(MenuPinataMinigame::allPinataData, DesignTables().allPinataData);
    EXPECT_EQ(MenuGiftBox::giftBoxaData, DesignTables().giftBoxaData);
    EXPECT_EQ(capture.Count("'RewardConfig'"), 1u);
}

// Start-up starts the reward parse and the remote-configuration activation lands while it runs: the
// parse of the older text is dropped and a fresh one installs the tables.
TEST(RemoteJsonSettingsTest, ARewardParseOvertakenByAReloadIsStartedAgain) {
    RemoteConfigWorld world;
    world.StartUp();
    RemoteConfigData::LoadRewardConfig();
    RemoteConfigData::ReloadData();
    // Each round lets the worker finish and then gives the main thread a step. More than one is
    // needed: the overtaken parse has to be dropped before the fresh one can run and be installed.
    for (int frame = 0; frame < 3; ++frame) {
        world.engine->Workers().WaitIdle();
        world.engine->Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(RemoteConfigData::hasSetpUpRewardConfig());
    EXPECT_EQ(MenuPinataMinigame::allPinataData, DesignTables().allPinataData);
    EXPECT_EQ(MenuGiftBox::giftBoxaData, DesignTables().giftBoxaData);

    // A reload after the tables are in keeps them and starts nothing.
    RemoteConfigData::ReloadData();
    // The flag goes back to false although the tables are still filled, so false does not mean
    // that they are empty.
    EXPECT_FALSE(RemoteConfigData::hasSetpUpRewardConfig());
    EXPECT_EQ(MenuPinataMinigame::allPinataData.size(), 3u);
}
