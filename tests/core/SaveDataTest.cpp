/*
 * Exercises the save store from reads and writes of single keys up to purchases, pet unlocks,
 * rewards and the serialised record. Values live in the device store (PlayerPrefs) and in the
 * cloud record's dictionary, with caches in front, so a test that changes the record directly
 * resets the caches before it reads. The fixture rebuilds this shared static state, and the table
 * tests call SetUp again for each row to keep rows independent. Sent gathers the analytics events
 * and debug lines that a write causes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Engine.h"
#include "events/Mission.h"
#include "core/records/GiftBoxRewardType.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"

namespace {
// Taken from the pet table at run time, so the wrap-around cases keep working when pets are added
// to it.
int PointsPets() { return static_cast<int>(RemoteConfigData::GetPetDeathData().size()); }

// The cast to a reference throws if another analytics service is installed, so this needs the
// local services that the fixture's SetUp puts in place.
LocalAnalyticsService& Analytics() {
    return dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
}

// What the save store sent from the moment it is made (or cleared): analytics events in a short form
// ("earn 3 Hammers", "spend 100 Coins on booster", "event Rewarded_Ads Character=Lion") and the debug
// lines the game's save host writes ("top bar hammers", "not enough currency 1 Coins").
class Sent {
public:
    // Remembers how many events exist already; Text starts from there, so events sent earlier are
    // not seen.
    Sent() : from(Analytics().Events().size()) {}
    // Both sources have to move on together, or Saw would still find old lines in the one left
    // behind.
    void Clear() {
        log.Clear();
        from = Analytics().Events().size();
    }
    // Matches parts of lines, which the tests use both ways: "event" finds an event of whatever
    // name, and "earn" one of whatever currency. Beware of short numbers, since "earn 1" would
    // also be found in "earn 10 Coins".
    bool Saw(const std::string& line) const {
        return log.Contains("save links: " + line) || Text().find(line) != std::string::npos;
    }

private:
    std::string Text() const {
        std::string text;
        const auto& events = Analytics().Events();
        for (std::size_t i = from; i < events.size(); ++i) {
            const auto& event = events[i];
            // Finds a parameter by name and gives it as text. One that is absent, or holds neither
            // an integer nor a string, shows as "?", so the expected line does not match and the
            // test fails instead of throwing.
            auto value = [&](const std::string& name) {
                for (const auto& p : event.parameters) {
                    if (p.name != name) continue;
                    if (const auto* n = std::get_if<std::int64_t>(&p.value)) return std::to_string(*n);
                    if (const auto* t = std::get_if<std::string>(&p.value)) return *t;
                }
                return std::string("?");
            };
            if (event.name == "earn_virtual_currency") {
                text += "earn " + value("value") + " " + value("virtual_currency_name");
            } else if (event.name == "spend_virtual_currency") {
                text += "spend " + value("value") + " " + value("virtual_currency_name") + " on " + value("item_name");
            } else {
                text += "event " + event.name;
                for (const auto& p : event.parameters) text += " " + p.name + "=" + value(p.name);
            }
            // The line break keeps a search text from matching across the end of one event and the
            // start of the next.
            text += "\n";
        }
        return text;
    }

    LogCapture log;
    std::size_t from;
};

class SaveDataTest : public ::testing::Test {
protected:
    // Gives a fresh engine, analytics and save state. It is called by the test framework and again
    // inside the table loops, so it must work on top of whatever the row before left behind.
    void SetUp() override {
        // Destroys the old engine first; assigning the new one directly would have both alive for
        // a moment.
        engine.reset();
        engine = std::make_unique<Engine>();
        FirebaseManager::ResetForTests();
        FirebaseManager::SetServices(FirebaseServices::Local());
        FirebaseManager::FirebaseInstance()->Create();
        // Create does not finish at once: the service gets a few frames before its set-up is
        // checked.
        engine->Run(3);
        ASSERT_TRUE(FirebaseManager::FirebaseInstance()->setUp());
        PlayerPrefs::ResetForTests();
        TempData::ResetForTests();
        SaveData::ResetForTests();
        Clock::ResetForTests();
        // Has to follow TempData's reset. Most tests want currencies saved directly; those about
        // pending amounts set it to false themselves.
        TempData::loadedCloudSave = true;
    }
    void TearDown() override {
        engine.reset();
        FirebaseManager::ResetForTests();
    }
    // Looks at the dictionary itself, because a read through SaveData would add the missing key
    // and change what is being checked.
    static bool InDictionary(std::string_view key) { return SaveData::cloudSaveData.Data.contains(key); }

    std::unique_ptr<Engine> engine;
};

TEST(SaveKeysTest, EveryKeyIsDistinctAndOwnKeysCarryThePrefix) {
    std::set<std::string_view> keys, properties;
    int own = 0;
    for (const auto& entry : SaveKeys::All()) {
        // The second part of insert's result is false when the value is already in the set, so the
        // message names the key that came twice.
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key " << entry.key;
        EXPECT_TRUE(properties.insert(entry.property).second) << "duplicate property " << entry.property;
        // Works in both directions: a key marked as own must have the prefix, and one with the
        // prefix must be marked.
        EXPECT_EQ(entry.ownKey, entry.key.starts_with(SaveKeys::OwnPrefix)) << entry.property;
        own += entry.ownKey ? 1 : 0;
    }
    // 126 own keys of the saved values plus the ATT flag's; 237 keyed properties in all.
    EXPECT_EQ(own, 127);
    EXPECT_EQ(keys.size(), 238u);
}

TEST_F(SaveDataTest, ReadsFallBackToTheStoreAndCopyIntoTheDictionaryOnly) {
    // The fallback that was returned is also kept in the dictionary, but the device store stays
    // untouched: reading is not a write.
    EXPECT_EQ(SaveData::GetInt("k", 5), 5);
    EXPECT_TRUE(InDictionary("k"));
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));

    PlayerPrefs::SetInt("flag", 2);
    // A stored 2 does not count as true, and since the key exists the fallback of true is not used
    // either.
    EXPECT_FALSE(SaveData::GetBool("flag", true));
    PlayerPrefs::SetString("onlyOnDevice", "x");
    EXPECT_TRUE(SaveData::HasKey("onlyOnDevice"));

    TempData::saveDataHasChanged = false;
    SaveData::SetInt("k", -3);
    EXPECT_TRUE(TempData::saveDataHasChanged);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), -3);
    SaveData::SetTotalRevives(-4);
    // This counter keeps a negative value; the limits on currencies and some other counters do not
    // apply to it.
    EXPECT_EQ(SaveData::TotalRevives(), -4);
}

TEST_F(SaveDataTest, EmptyStoreGivesTheDefaults) {
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(SaveData::Shields(), 5);
    EXPECT_EQ(SaveData::SuperBoost(), 2);
    EXPECT_FLOAT_EQ(SaveData::BestScore(), 150.0f);
    EXPECT_EQ(SaveData::TotalPetsUnlocked(), 1);
    EXPECT_TRUE(SaveData::LabradorUnlocked());
    EXPECT_FALSE(SaveData::WhiteKittenUnlocked());
    EXPECT_TRUE(SaveData::CompletedFeedingTutorial());
    EXPECT_EQ(SaveData::TotalDecorationsBought(), 1);
    // Packs three small numbers into one check: 12 means mission A is 0, B is 1 and C is 2.
    EXPECT_EQ(SaveData::CurrentMissionA() * 100 + SaveData::CurrentMissionB() * 10 + SaveData::CurrentMissionC(), 12);
    EXPECT_FLOAT_EQ(SaveData::PetsDirtiness(), 1.0f);
    EXPECT_TRUE(SaveData::ChristmasEnabled());
    EXPECT_EQ(SaveData::PooTimer(), Clock::Instant{});
    EXPECT_EQ(SaveData::CustomNames(), std::vector<std::string>(25));
    EXPECT_EQ(SaveData::RegularPinataPrice(), 1000);
    EXPECT_EQ(SaveData::PremiumPinataPrice(), 20);
}

// Values of another kind or out of range, as a damaged or foreign record holds them.
TEST_F(SaveDataTest, WrongKindValuesConvertOrFallBackWithoutThrowing) {
    struct Case {
        CloudValue held;
        int asInt;
        float asFloat;
        std::string asText;
    };
    // Too large or too small integers stop at the ends of the int range. 2.5 gives 2 and 3.5 gives
    // 4, so halves go to the even neighbour. NaN and words that are no number give the fallback of
    // -1, while 1e300 stops at the largest float. As text each value can still be read.
    const Case cases[] = {
        {std::int64_t{7}, 7, 7.0f, "7"},
        {std::int64_t{5'000'000'000}, 2147483647, 5.0e9f, "5000000000"},
        {std::int64_t{-5'000'000'000}, -2147483648, -5.0e9f, "-5000000000"},
        {2.5, 2, 2.5f, "2.5"},
        {3.5, 4, 3.5f, "3.5"},
        {std::nan(""), -1, -1.0f, "nan"},
        {1e300, 2147483647, 3.4028235e38f, "1e+300"},
        {std::string("42"), 42, 42.0f, "42"},
        {std::string("forty"), -1, -1.0f, "forty"},
    };
    for (const auto& c : cases) {
        SaveData::cloudSaveData.Data["v"] = c.held;
        // The record is changed behind the getters' backs, so without this a value cached for the
        // row before could be returned.
        SaveData::ResetCaches();
        EXPECT_EQ(SaveData::GetInt("v", -1), c.asInt) << c.asText;
        EXPECT_FLOAT_EQ(SaveData::GetFloat("v", -1.0f), c.asFloat) << c.asText;
        EXPECT_EQ(SaveData::GetString("v", ""), c.asText);
    }
    // A date that is plain words reads as the zero instant, the same as a timer that was never
    // stored.
    SaveData::cloudSaveData.Data[std::string(SaveKeys::PooTimer)] = std::string("yesterday");
    EXPECT_EQ(SaveData::PooTimer(), Clock::Instant{});
}

TEST_F(SaveDataTest, ReplacingTheRecordResetsTheCaches) {
    EXPECT_EQ(SaveData::Shields(), 5);
    CloudSaveData loaded;
    // "Helmet" is the key that Shields reads from. The first read above has put 5 in the cache, so
    // seeing 9 proves that the reset took effect.
    loaded.Data["Helmet"] = std::int64_t{9};
    SaveData::cloudSaveData = loaded;
    SaveData::ResetCaches();
    EXPECT_EQ(SaveData::Shields(), 9);
}

TEST_F(SaveDataTest, CurrenciesArePendingUntilTheCloudRecordIsLoaded) {
    PlayerPrefs::SetInt("Coins", 100);
    TempData::loadedCloudSave = false;
    // While the cloud record is not loaded, the getter shows the pending amount, not the 100 in
    // the device store. The usual "read, add, write" therefore makes 0 + 10 = 10 pending, and the
    // saved balance is left alone.
    EXPECT_EQ(SaveData::Coins(), 0);
    SaveData::SetCoins(SaveData::Coins() + 10);
    SaveData::SetGems(SaveData::Gems() + 3);
    EXPECT_EQ(SaveData::tempCoins, 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 100);
    EXPECT_FALSE(InDictionary("Coins"));

    Sent log;
    // The flag must be true before the amounts are dequeued, as it decides whether a write is
    // saved or held back.
    TempData::loadedCloudSave = true;
    SaveData::DequeueCoinsAndGems();
    // The pending amounts are added to the saved ones: 100 + 10 coins, and 3 gems on top of the
    // default 5.
    EXPECT_EQ(SaveData::Coins(), 110);
    EXPECT_EQ(SaveData::Gems(), 8);
    EXPECT_EQ(SaveData::tempCoins, 0);
    EXPECT_TRUE(log.Saw("earn 10 Coins"));
    EXPECT_TRUE(log.Saw("earn 3 Gems"));
}

// The rules some writes add: clamps, milestone events, earn events.
TEST_F(SaveDataTest, WriteRules) {
    struct Case {
        const char* name;
        std::function<void()> write;
        // Checks the stored result; rows that are only about the lines sent simply return true.
        std::function<bool()> stored;
        std::vector<std::string> lines;  // debug lines of the save links, in any order
        // Fragments that must not turn up at all, so "earn" rules out an earn event for each
        // currency.
        std::vector<std::string> absent;
    };
    // Earn events carry the difference, not the total: hammers going 0, 3, 5 send 3 and 2, and
    // gems going from the default 5 to 12 send 7. Hammers send none when they fall, but carrots
    // going from 5 to 2 send -3 and unchanged bones send 0. The best score reads back as 12.9 from
    // memory while the device store gets 12.
    const std::vector<Case> cases = {
        {"pinatas cut to 4", [] { SaveData::SetPinatas(7); }, [] { return SaveData::GetInt(SaveKeys::Pinatas, -9) == 4; }, {}, {}},
        {"pinatas never below 0", [] { SaveData::SetPinatas(-2); },
         [] { return PlayerPrefs::GetInt(SaveKeys::Pinatas, -9) == 0; }, {}, {}},
        {"dirtiness limited to 1", [] { SaveData::SetPetsDirtiness(1.5f); },
         [] { return SaveData::GetFloat(SaveKeys::PetsDirtiness, 0) == 1.0f; }, {}, {}},
        {"dirtiness limited to 0", [] { SaveData::SetPetsDirtiness(-0.5f); }, [] { return SaveData::PetsDirtiness() == 0.0f; }, {}, {}},
        {"ten runs", [] { SaveData::SetTotalRuns(9); SaveData::SetTotalRuns(10); },
         [] { return SaveData::TotalRuns() == 10; }, {"event ConvRan10Times"}, {}},
        {"twenty interactions", [] { SaveData::SetTotalTimesInteracted(20); }, [] { return true; }, {"event ConvPetInteract20"}, {}},
        {"ten videos", [] { SaveData::SetTotalVideosWatched(10); }, [] { return true; }, {"event ConvWatched10VideoAds"}, {}},
        {"twenty videos send nothing", [] { SaveData::SetTotalVideosWatched(20); }, [] { return true; }, {}, {"event"}},
        {"hammers raised", [] { SaveData::SetHammers(3); SaveData::SetHammers(5); }, [] { return SaveData::Hammers() == 5; },
         {"earn 3 Hammers", "earn 2 Hammers", "top bar hammers"}, {}},
        {"hammers lowered send no earn event", [] { SaveData::SetHammers(0); }, [] { return true; }, {"top bar hammers"}, {"earn"}},
        {"carrots lowered still earn", [] { SaveData::SetCarrots(5); SaveData::SetCarrots(2); },
         [] { return SaveData::Carrots() == 2; }, {"earn 5 petTokensCarrots", "earn -3 petTokensCarrots"}, {}},
        {"bones unchanged still earn", [] { SaveData::SetBones(0); }, [] { return true; }, {"earn 0 petTokensBones"}, {}},
        {"ladybird tokens", [] { SaveData::SetTotalTreasureHuntTokensCollected(4); }, [] { return true; }, {"earn 4 LadyBirdTokens"}, {}},
        {"event tokens", [] { SaveData::SetSeasonalEventTokensCollected(6); }, [] { return true; },
         {"earn 6 EventTokens", "top bar event tokens"}, {}},
        {"gems raised from the default", [] { SaveData::SetGems(12); }, [] { return true; }, {"earn 7 Gems", "top bar gems"}, {}},
        {"best score keeps its whole part", [] { SaveData::SetBestScore(12.9f); },
         [] { return SaveData::BestScore() == 12.9f && PlayerPrefs::GetInt("BestScore", 0) == 12; }, {}, {}},
        {"points pet index wraps over the table", [] { SaveData::SetCurrentPointsPetIndex(7); },
         [] { return SaveData::CurrentPointsPetIndex() == 7 % PointsPets(); }, {}, {}},
        {"points pet index never negative", [] { SaveData::SetCurrentPointsPetIndex(-1); },
         [] { return SaveData::CurrentPointsPetIndex() == PointsPets() - 1; }, {}, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        // Made after SetUp, so events from starting the services do not count for the row.
        Sent log;
        c.write();
        EXPECT_TRUE(c.stored()) << c.name;
        for (const auto& line : c.lines) EXPECT_TRUE(log.Saw(line)) << c.name << ": " << line;
        for (const auto& line : c.absent) EXPECT_FALSE(log.Saw(line)) << c.name << ": " << line;
    }
}

// A stored value no write could produce, from the device store or the cloud record alike, reads as the
// nearest one a write stores, or as the fallback where that would still lie; one warning per key.
TEST_F(SaveDataTest, StoredValuesReadAsTheirWritesStoreThem) {
    struct Case {
        std::string_view key;
        CloudValue stored;
        // Returns a double so that integer and fractional settings fit in one table; an int
        // converts without loss.
        std::function<double()> read;
        double expected;
    };
    // Two kinds of repair meet here. A count such as Pinatas is limited, so 9 reads as 4. A
    // position or unlock count that is too high goes to the fallback instead: freebie 5 reads as
    // 0, not 4, and seven hats read as 0, not 6. The mission rank goes through plain GetInt, so
    // the check belongs to the key and not to one getter.
    const Case cases[] = {
        {SaveKeys::Coins, std::int64_t{-5}, [] { return SaveData::Coins(); }, 0},
        {SaveKeys::Gems, std::int64_t{-1}, [] { return SaveData::Gems(); }, 0},
        {SaveKeys::Hammers, std::int64_t{-3}, [] { return SaveData::Hammers(); }, 0},
        {SaveKeys::SeasonalEventTokensCollected, std::int64_t{-9}, [] { return SaveData::SeasonalEventTokensCollected(); }, 0},
        {SaveKeys::Pinatas, std::int64_t{9}, [] { return SaveData::Pinatas(); }, 4},
        {SaveKeys::Pinatas, std::int64_t{-1}, [] { return SaveData::Pinatas(); }, 0},
        {SaveKeys::UnopenedBoxes, std::int64_t{-4}, [] { return SaveData::UnopenedBoxes(); }, 0},
        {SaveKeys::BuildableObjectsUnlocked, std::int64_t{-1}, [] { return SaveData::BuildableObjectsUnlocked(); }, 0},
        {SaveKeys::BuildableObjectsUnlocked, std::int64_t{2147483647}, [] { return SaveData::BuildableObjectsUnlocked(); }, 0},
        {SaveKeys::PetsDirtiness, 1.5, [] { return SaveData::PetsDirtiness(); }, 1.0},
        {SaveKeys::PetsDirtiness, -0.25, [] { return SaveData::PetsDirtiness(); }, 0.0},
        {SaveKeys::Carrots, std::int64_t{-1}, [] { return SaveData::Carrots(); }, 0},
        {SaveKeys::Fish, std::int64_t{-2147483648LL}, [] { return SaveData::Fish(); }, 0},
        {SaveKeys::Bones, std::int64_t{-7}, [] { return SaveData::Bones(); }, 0},
        {SaveKeys::Shields, std::int64_t{-3}, [] { return SaveData::Shields(); }, 0},
        {SaveKeys::SuperBoost, std::int64_t{-1}, [] { return SaveData::SuperBoost(); }, 0},
        {SaveKeys::TotalRuns, std::int64_t{-5}, [] { return SaveData::TotalRuns(); }, 0},
        {SaveKeys::LadybirdTokensThisWeek, std::int64_t{-1}, [] { return SaveData::LadybirdTokensThisWeek(); }, 0},
        // Freebie positions 0-4: outside, the claim would pay nothing; refused for the first.
        {SaveKeys::CurrentLeftFreebie, std::int64_t{5}, [] { return SaveData::CurrentLeftFreebie(); }, 0},
        {SaveKeys::CurrentRightFreebie, std::int64_t{-1}, [] { return SaveData::CurrentRightFreebie(); }, 0},
        {SaveKeys::CurrentRightFreebie, std::int64_t{2147483647}, [] { return SaveData::CurrentRightFreebie(); }, 0},
        // Sticker counts past their list would unlock every sticker: refused.
        {SaveKeys::PhotoboothHatsUnlocked, std::int64_t{7}, [] { return SaveData::PhotoboothHatsUnlocked(); }, 0},
        {SaveKeys::PhotoboothBackgroundsUnlocked, std::int64_t{2147483647}, [] { return SaveData::PhotoboothBackgroundsUnlocked(); }, 0},
        {SaveKeys::PhotoboothRibbonsUnlocked, std::int64_t{-1}, [] { return SaveData::PhotoboothRibbonsUnlocked(); }, 0},
        // The mission rank: 1 to the ladder's top.
        {Mission::RankKey, std::int64_t{2147483647}, [] { return SaveData::GetInt(Mission::RankKey, 1); }, Mission::MaxRank},
        {Mission::RankKey, std::int64_t{0}, [] { return SaveData::GetInt(Mission::RankKey, 1); }, 1},
    };
    // Each case runs twice, since a bad value can arrive from either source and must be treated
    // the same.
    for (bool fromDevice : {true, false}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.key) + (fromDevice ? " from the device" : " from the record");
            SetUp();
            LogCapture log;
            if (fromDevice) {
                // The device store has separate calls for ints and floats, so the held type
                // chooses the call. The record takes the value as it is.
                if (const auto* i = std::get_if<std::int64_t>(&c.stored)) {
                    PlayerPrefs::SetInt(c.key, static_cast<int>(*i));
                } else {
                    PlayerPrefs::SetFloat(c.key, static_cast<float>(std::get<double>(c.stored)));
                }
            } else {
                SaveData::cloudSaveData.Data.insert_or_assign(std::string(c.key), c.stored);
            }
            EXPECT_DOUBLE_EQ(c.read(), c.expected) << name;
            // The second read must give the same repaired value and, as the count below shows,
            // must not warn again.
            EXPECT_DOUBLE_EQ(c.read(), c.expected) << name;
            EXPECT_EQ(log.Count(std::string(c.key)), 1u) << name;
        }
    }
    // Values inside the range read as stored, without a word.
    SetUp();
    LogCapture log;
    // Mostly the highest values allowed, one step below those refused above: 4 pinatas, 6 hats,
    // freebie position 4 and the top rank. A limit set one too low would fail here.
    PlayerPrefs::SetInt(SaveKeys::BuildableObjectsUnlocked, 1);
    PlayerPrefs::SetInt(SaveKeys::Pinatas, 4);
    PlayerPrefs::SetInt(SaveKeys::PhotoboothHatsUnlocked, 6);
    PlayerPrefs::SetInt(SaveKeys::CurrentLeftFreebie, 4);
    PlayerPrefs::SetInt(Mission::RankKey, Mission::MaxRank);
    EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 1);
    EXPECT_EQ(SaveData::Pinatas(), 4);
    EXPECT_EQ(SaveData::PhotoboothHatsUnlocked(), 6);
    EXPECT_EQ(SaveData::CurrentLeftFreebie(), 4);
    EXPECT_EQ(SaveData::GetInt(Mission::RankKey, 1), Mission::MaxRank);
    EXPECT_FALSE(log.Contains("save store"));
}

// The hunt's masks hold only the nodes this week's tokens reach, whatever is stored.
TEST_F(SaveDataTest, HuntMasksHoldOnlyTheReachedNodes) {
    struct Case {
        int tokens;
        int stored;
        int read;
    };
    // Bit n stands for node n. A stored -1 has all 32 bits set, so what is read back shows exactly
    // which nodes the tokens reach. The rows with 25 and 30 tokens lie on either side of node 6:
    // its bit is removed at 25 and kept at 30.
    const Case cases[] = {
        {0, -1, 0b1},           // no tokens: node 0 alone (it gives nothing)
        {7, -1, 0b11},          // 7 tokens reach node 1
        {25, 0b1000000, 0},     // node 6 is not reached by 25 tokens
        {30, 0b1000001, 0b1000001},
        {1000, -1, -1},         // node 31 on: the full mask
    };
    for (const Case& c : cases) {
        for (std::string_view key : {SaveKeys::LadybirdRewardsEarned, SaveKeys::LadybirdRewardsCollected}) {
            SetUp();
            LogCapture log;
            PlayerPrefs::SetInt(SaveKeys::LadybirdTokensThisWeek, c.tokens);
            PlayerPrefs::SetInt(key, c.stored);
            const int read = key == SaveKeys::LadybirdRewardsEarned ? SaveData::LadybirdRewardsEarned() : SaveData::LadybirdRewardsCollected();
            EXPECT_EQ(read, c.read) << key << " " << c.tokens << " " << c.stored;
            // A warning is due only when bits were taken away; a mask that reads as stored must
            // stay silent.
            EXPECT_EQ(log.Count(std::string(key)), c.read == c.stored ? 0u : 1u) << key << " " << c.tokens << " " << c.stored;
        }
    }
}

// The pinata timers' start dates: one outside the clock's years reads as never started.
TEST_F(SaveDataTest, PinataTimerDatesOutsideTheClocksYearsReadAsNeverStarted) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // Both ends are covered: 3001 is one year past the clock's last and year 1 lies before 1970. A
    // date inside the range, an empty text and a text that is no date come back unchanged.
    const Case cases[] = {
        {"01/01/9999 00:00:00", ""},
        {"31/12/3001 23:59:59", ""},
        {"01/01/0001 00:00:00", ""},
        {"16/02/2027 07:00:00", "16/02/2027 07:00:00"},
        {"", ""},
        // Text that is no date is left to the timers' own fallback.
        {"soon", "soon"},
    };
    for (const Case& c : cases) {
        SetUp();
        LogCapture log;
        PlayerPrefs::SetString(SaveKeys::FreePinataStart, c.stored);
        PlayerPrefs::SetString(SaveKeys::RegularPinataStart, c.stored);
        PlayerPrefs::SetString(SaveKeys::RegularPinataSkipWaitStart, c.stored);
        EXPECT_EQ(SaveData::FreePinataStart(), c.read) << c.stored;
        EXPECT_EQ(SaveData::RegularPinataStart(), c.read) << c.stored;
        EXPECT_EQ(SaveData::RegularPinataSkipWaitStart(), c.read) << c.stored;
        // One warning when the text was replaced, none when it is returned as stored.
        const std::size_t lines = std::string(c.read) == c.stored ? 0u : 1u;
        EXPECT_EQ(log.Count(std::string(SaveKeys::FreePinataStart)), lines) << c.stored;
        EXPECT_EQ(log.Count(std::string(SaveKeys::RegularPinataSkipWaitStart)), lines) << c.stored;
    }
}

// Sums over saved counters and currencies near the top of the int range stay at the top.
TEST_F(SaveDataTest, GainsNearTheTopOfTheRangeStayThere) {
    // Being static, it can be used in the lambdas below without a capture.
    static constexpr int kTop = 2147483647;
    struct Case {
        const char* name;
        std::function<void()> gain;
        std::function<int()> read;
    };
    // The balances start one below the top, so each gain would overflow a plain int sum. The last
    // case reaches the sum by another path: the amount is held as pending first and joins the
    // saved balance in DequeueCoinsAndGems.
    const Case cases[] = {
        {"coins from a reward", [] { SaveData::ApplyRewardGain(GiftBoxRewardType::Coins, 5, TokenType::Carrot); },
         [] { return SaveData::Coins(); }},
        {"gems from a reward", [] { SaveData::ApplyRewardGain(GiftBoxRewardType::Gems, kTop, TokenType::Carrot); },
         [] { return SaveData::Gems(); }},
        {"pending coins on the cloud's load",
         [] {
             TempData::loadedCloudSave = false;
             SaveData::SetCoins(kTop);
             SaveData::SetCoins(kTop);
             TempData::loadedCloudSave = true;
             SaveData::DequeueCoinsAndGems();
         },
         [] { return SaveData::Coins(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        SaveData::SetCoins(kTop - 1);
        SaveData::SetGems(kTop - 1);
        c.gain();
        EXPECT_EQ(c.read(), kTop) << c.name;
    }
}

TEST_F(SaveDataTest, CustomNamesAreExactlyTwentyFiveWithoutCommas) {
    std::vector<std::string> names(25);
    names[0] = "Rex";
    // The comma separates names in the stored text, so it is removed from the name; kept, it would
    // split this one in two.
    names[24] = "Zed,dy";
    SaveData::SetCustomNames(names);
    const std::string text = SaveData::GetString(SaveKeys::CustomNames, "");
    // A comma follows each name, the last one included, so 25 names give 25 commas and not 24.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 25);
    EXPECT_TRUE(text.starts_with("Rex,") && text.ends_with("Zeddy,"));
    // Forces the next read to take the stored text apart instead of returning the cached list.
    SaveData::ResetCaches();
    const auto read = SaveData::CustomNames();
    ASSERT_EQ(read.size(), 25u);
    EXPECT_EQ(read[24], "Zeddy");
}

TEST_F(SaveDataTest, PlayPassTimerTexts) {
    EXPECT_EQ(SaveData::GetPlayPassTimerSave("never"), TempData::MinDateTime());
    // An unreadable timer falls back to cachedNow, so that is given a value first. The text below
    // has the right form but names 31 February, which does not exist.
    TempData::cachedNow = Clock::UtcNow();
    SaveData::SetString("garbled", "31/02/2026 10:00:00");
    EXPECT_EQ(SaveData::GetPlayPassTimerSave("garbled"), TempData::cachedNow);
    const Clock::Instant when = Clock::UtcNow() + std::chrono::hours{30};
    SaveData::SetPlayPassTimerSave("pass", when);
    // Day, month, year. The test clock stands at 01/01/2026 00:00:00, and 30 hours later is 06:00
    // on the second.
    EXPECT_EQ(SaveData::GetString("pass", ""), "02/01/2026 06:00:00");
    EXPECT_EQ(SaveData::GetPlayPassTimerSave("pass"), when);
}

TEST_F(SaveDataTest, PurchaseTable) {
    struct Case {
        const char* name;
        int coins;
        int cost;
        PurchaseType currency;
        bool popUp;
        bool paid;
        int coinsAfter;
        const char* line;  // the save link the attempt uses, or empty for none
    };
    // The price may equal the balance, and 0 is a valid price that still reports a spend. A
    // negative price is refused; subtracting -50 would otherwise raise 100 coins to 150. One coin
    // short, the pop-up flag decides between the message with the missing amount and opening the
    // shop.
    const Case cases[] = {
        {"exactly enough", 100, 100, PurchaseType::Coins, true, true, 0, "spend 100 Coins on booster"},
        {"one short with the pop-up", 99, 100, PurchaseType::Coins, true, false, 99, "not enough currency 1 Coins"},
        {"one short without the pop-up", 99, 100, PurchaseType::Coins, false, false, 99, "open shop at Coins"},
        {"no currency", 100, 10, PurchaseType::None, true, false, 100, ""},
        {"negative cost", 100, -50, PurchaseType::Coins, true, false, 100, ""},
        {"free", 0, 0, PurchaseType::Coins, true, true, 0, "spend 0 Coins on booster"},
    };
    for (const auto& c : cases) {
        SetUp();
        SaveData::SetCoins(c.coins);
        // Created after the coins are set, so their earn event is not among the lines searched.
        Sent log;
        // Asked before the attempt, because a purchase lowers the balance; both must give the same
        // answer.
        EXPECT_EQ(SaveData::CanPurchase(c.cost, c.currency), c.paid) << c.name;
        EXPECT_EQ(SaveData::AttemptToPurchase(c.cost, "booster", c.currency, c.popUp), c.paid) << c.name;
        EXPECT_EQ(SaveData::Coins(), c.coinsAfter) << c.name;
        if (*c.line) {
            EXPECT_TRUE(log.Saw(c.line)) << c.name;
        } else {
            EXPECT_FALSE(log.Saw("spend")) << c.name;
            EXPECT_FALSE(log.Saw("not enough")) << c.name;
        }
    }
    SetUp();
    SaveData::SetGems(30);
    EXPECT_TRUE(SaveData::AttemptToPurchase(20, "revive", PurchaseType::Gems, true));
    EXPECT_EQ(SaveData::Gems(), 10);
    // Ten gems are left and the price is 1, yet nothing can be bought while the cloud record is
    // not loaded.
    TempData::loadedCloudSave = false;
    EXPECT_FALSE(SaveData::AttemptToPurchase(1, "revive", PurchaseType::Gems, true));
}

TEST_F(SaveDataTest, PetUnlocksCountOnlyRealChanges) {
    // Pet 0 is unlocked from the start, and 25 and -1 lie outside the ids 0 to 24, so the total
    // stays at 1.
    SaveData::UnlockPetById(0);
    SaveData::UnlockPetById(25);
    SaveData::UnlockPetById(-1);
    EXPECT_EQ(SaveData::TotalPetsUnlocked(), 1);
    SaveData::UnlockPetById(14);
    // The second unlock of the same pet must not be counted: the total goes from 1 to 2, not 3.
    SaveData::UnlockPetById(14);
    EXPECT_EQ(SaveData::TotalPetsUnlocked(), 2);
    EXPECT_TRUE(SaveData::IsPetUnlocked(14) && SaveData::LionUnlocked());
    EXPECT_FALSE(SaveData::IsPetUnlocked(25));

    SetUp();
    Sent log;
    // One call unlocks the pet, makes it the current character and sends both events.
    SaveData::CheckPetToUnlock(Characters::Lion, "Video");
    EXPECT_TRUE(SaveData::LionUnlocked());
    EXPECT_EQ(SaveData::CurrentCharacter(), 14);
    EXPECT_TRUE(log.Saw("event Rewarded_Ads Character=Lion"));
    EXPECT_TRUE(log.Saw("event CharacterUnlocked Character=Lion Method=Video"));
    log.Clear();
    // The Husky stays locked after this call and the Lion is unlocked already, so neither sends an
    // event or raises the total.
    SaveData::CheckPetToUnlock(Characters::Husky, "Video");
    SaveData::CheckPetToUnlock(Characters::Lion, "Video");
    EXPECT_FALSE(SaveData::HuskyUnlocked());
    EXPECT_FALSE(log.Saw("event"));
    EXPECT_EQ(SaveData::TotalPetsUnlocked(), 2);

    SetUp();
    // Set after SetUp, which resets TempData and would clear it.
    TempData::HasPlayPassOrSub = true;
    Sent passLog;
    SaveData::CheckPetToUnlock(Characters::Donkey, "RunPoints");
    EXPECT_FALSE(passLog.Saw("Rewarded_Ads"));
    EXPECT_TRUE(passLog.Saw("Character=Donkey Method=RunPoints"));
}

TEST_F(SaveDataTest, RewardGainsAndDogShowScores) {
    Sent log;
    SaveData::ApplyRewardGain(GiftBoxRewardType::Coins, 50, TokenType::Carrot);
    SaveData::ApplyRewardGain(GiftBoxRewardType::Token, 3, TokenType::Fish);
    // A token type outside the enum must add nothing: fish stays at the 3 from the line above, and
    // carrots and bones at 0.
    SaveData::ApplyRewardGain(GiftBoxRewardType::Token, 3, static_cast<TokenType>(7));
    SaveData::ApplyRewardGain(GiftBoxRewardType::Shield, 2, TokenType::Carrot);
    SaveData::ApplyRewardGain(GiftBoxRewardType::Boost, 1, TokenType::Carrot);
    EXPECT_EQ(SaveData::Coins(), 50);
    EXPECT_EQ(SaveData::Fish(), 3);
    EXPECT_EQ(SaveData::Carrots() + SaveData::Bones(), 0);
    // Gains come on top of the defaults: 5 + 2 shields here, and 2 + 1 boosts below.
    EXPECT_EQ(SaveData::Shields(), 7);
    EXPECT_EQ(SaveData::SuperBoost(), 3);

    // Valid levels are 0 to 4. Outside them the setter stores nothing and returns 0; inside, it
    // returns the score it was given.
    EXPECT_EQ(SaveData::SetGallowinScores(5, 99), 0);
    EXPECT_EQ(SaveData::SetGallowinScores(-1, 99), 0);
    EXPECT_EQ(SaveData::SetGallowinScores(0, 99), 99);
    EXPECT_EQ(SaveData::GallowinLevel1BestScore(), 99);
    EXPECT_EQ(SaveData::GetGallowinScores(0), 99);
    // Level 4 is valid but has no score yet, so its 0 has a different cause from the 0 for level
    // 5.
    EXPECT_EQ(SaveData::GetGallowinScores(4), 0);
    EXPECT_EQ(SaveData::GetGallowinScores(5), 0);
}

// Every property written with a value of its kind survives the record's trip through JSON.
TEST_F(SaveDataTest, TheFullRecordSurvivesSerialisation) {
    SaveData::SetCoins(1234);
    SaveData::SetBestScore(77.0f);
    SaveData::SetFoodBowlFullness(0.25f);
    SaveData::SetPooTimer(Clock::UtcNow());
    // A letter outside ASCII has to survive the trip through JSON as well.
    SaveData::SetCustomNames({"Ärger", "Bo"});
    SaveData::SetRegularPinataStart("01/01/2026 00:00:00");
    // Reads copy what they find into the dictionary, so reading all properties fills the record
    // with the defaults too, not just the values set above.
    SaveData::ReadAllProperties();
    const CloudSaveData& live = SaveData::cloudSaveData;
    EXPECT_GE(live.Data.size(), 230u);

    CloudSaveData back;
    std::string error;
    ASSERT_EQ(CloudSaveData::Parse(live.Serialise(), back, error), CloudSaveData::ParseResult::Ok) << error;
    EXPECT_EQ(back.Data, live.Data);
    // The number kinds must survive too: 0.25 stays a double, while the best score of 77 is held
    // as an integer.
    EXPECT_TRUE(std::holds_alternative<double>(back.Data.at("PetCareFoodBowlFullness")));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(back.Data.at("BestScore")));
    // This key is deliberately absent from the record even after all properties were read.
    EXPECT_FALSE(back.Data.contains(SaveKeys::ConnectedToCloudOnce));
}

TEST(CloudSaveDataTest, ParsingOutsideBytes) {
    struct Case {
        const char* bytes;
        CloudSaveData::ParseResult result;
        std::size_t members;
    };
    // White space alone counts as empty, not as invalid. Otherwise the text must be an object
    // whose "Data" is an object, though that may have no members. Of the six members a to f, the
    // null and the array are dropped without failing the record, which leaves 4.
    const Case cases[] = {
        {"", CloudSaveData::ParseResult::Empty, 0},
        {"  \n", CloudSaveData::ParseResult::Empty, 0},
        {"{not json", CloudSaveData::ParseResult::Invalid, 0},
        {"[1,2]", CloudSaveData::ParseResult::Invalid, 0},
        {"{\"Data\": 5}", CloudSaveData::ParseResult::Invalid, 0},
        {"{\"Other\": {}}", CloudSaveData::ParseResult::Invalid, 0},
        {"{\"Data\": {}}", CloudSaveData::ParseResult::Ok, 0},
        {"{\"Data\": {\"a\": 1, \"b\": 2.5, \"c\": \"x\", \"d\": true, \"e\": null, \"f\": [1]}}", CloudSaveData::ParseResult::Ok, 4},
        {"{\"Data\": {\"big\": 18446744073709551615}}", CloudSaveData::ParseResult::Ok, 1},
    };
    for (const auto& c : cases) {
        CloudSaveData record;
        std::string error;
        EXPECT_EQ(CloudSaveData::Parse(c.bytes, record, error), c.result) << c.bytes;
        EXPECT_EQ(record.Data.size(), c.members) << c.bytes;
    }
    CloudSaveData bad;
    // These bytes are not valid UTF-8. Serialise must still produce text that Parse accepts, so
    // one damaged name does not cost the player the whole record.
    bad.Data["name"] = std::string("\xff\xfe");
    CloudSaveData back;
    std::string error;
    EXPECT_EQ(CloudSaveData::Parse(bad.Serialise(), back, error), CloudSaveData::ParseResult::Ok);
}
}  // namespace
