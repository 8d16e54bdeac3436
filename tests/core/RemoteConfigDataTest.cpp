/*
 * Checks how remote settings are read, validated, cached and reloaded. Values travel from a server
 * profile through fetch and activation to the static readers, which parse on first use and keep
 * the result. Any served value must therefore be active before its first read, and a test that
 * wants fresh parsing needs cleared caches. The world helper resets that shared state when it is
 * built and destroyed; tests without a world use the fixture for the same purpose.
 */
#include "core/RemoteConfigData.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "tests/core/RemoteConfigTestSupport.h"

namespace {
class RemoteConfigDataTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRemoteConfigWorld(); }
    void TearDown() override { ResetRemoteConfigWorld(); }
};

using Ints = std::vector<int>;

// The results are thrown away: calling the readers makes each parse its setting, so any complaint
// about a built-in default lands in the caller's log capture.
void ReadEverySetting() {
    using R = RemoteConfigData;
    R::EventCharactersPrices(), R::EventDuration(), R::EventItemsPrices(), R::EventItemsEarned(), R::CharactersPrices();
    R::IapPopupAdsToWatch(), R::FreePinata(), R::CoinsPinata(), R::EventsStartNotifs();
    R::KillSwitchBanner(), R::InterstitialsEnabled(), R::SceneGiftBox(), R::UseChallenges(), R::GallowinOnceADay();
    R::FirstSessionDeathsBeforeBannerLoad(), R::FirstInterstitialShow(), R::TimeBetweenInterstitials(), R::MinigamePopupMaxCount();
    R::IdleInterstitialTimer(), R::GetLadybirdTokenTime(), R::PortalUnlockCountdown(), R::PortalTimer(), R::EolPortalTimer();
    R::MaxWildWestDuration(), R::MaxMineCartDuration(), R::PlayPassTimeSpan(), R::GetPetDeathData();
    R::SpeedIncreaseSteps();
    R::SetUpIAPOffer();
    R::SetUpRewardConfig();
}
}  // namespace

// No services are set and nothing is fetched here, so everything read comes from the built-in
// defaults.
TEST_F(RemoteConfigDataTest, BuiltInDefaultsWithoutTheServicePassEveryReader) {
    LogCapture capture;
    ReadEverySetting();
    // The one warning: the built-in gift-box table's Rare list weighs 90 in all.
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning) + capture.CountLevel(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Rare rewards 90"));

    using R = RemoteConfigData;
    EXPECT_EQ(R::PortalTimer(), 90);
    EXPECT_TRUE(R::KillSwitchBanner());
    EXPECT_TRUE(R::InterstitialsEnabled());
    EXPECT_FALSE(R::UseChallenges());
    EXPECT_EQ(R::PlayPassTimeSpan(), std::chrono::hours(24));
    EXPECT_EQ(R::EventItemsPrices(), (Ints{300, 70, 30, 10, 40, 5, 250, 350}));
    EXPECT_EQ(R::IapPopupAdsToWatch(), (Ints{1, 10, 2, 12, 0, 20, 5, 30, 4, 44, 3, 75}));
    EXPECT_EQ(R::FreePinata(), (Ints{2, 0, 2}));
    EXPECT_EQ(R::MaxWildWestDuration(), 40);
    EXPECT_EQ(R::MaxMineCartDuration(), 20);
    EXPECT_EQ(R::EolPortalTimer(), 60);
    EXPECT_EQ(R::MinigamePopupMaxCount(), 3);
    using C = Characters;
    EXPECT_EQ(R::GetPetDeathData(), (std::vector<std::pair<C, int>>{
                                        {C::Piglet, 100}, {C::Lamb, 120}, {C::Donkey, 150}, {C::Reindeer, 200}, {C::Duckling, 300}, {C::Lion, 350}}));
    EXPECT_FLOAT_EQ(R::GetStartingSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(R::GetMaxSpeed(), 0.5f);
    EXPECT_EQ(R::SpeedIncreaseSteps(), (std::vector<SpeedIncreaseStep>{{0.0f, 0.00083f}}));
    EXPECT_FALSE(R::IAPOfferEnabled);
    EXPECT_EQ(R::IAPOfferFrequency, 7);
    // Every key but those of 4, 30 and 31 has a default.
    EXPECT_EQ(R::ConfigDefaults().size(), R::configKeys().size());
    for (const auto& [type, key] : R::configKeys()) EXPECT_TRUE(R::ConfigDefaults().count(key)) << key;
}

TEST_F(RemoteConfigDataTest, DataFileReadings) {
    struct Case {
        const char* what;
        RemoteConfigDataFile file;
        bool boolean;
        double real;
        std::int64_t whole;
        std::string text;
    };
    // A default fills only the reading that suits it: 90.0 is whole and becomes an integer with
    // empty text, while 0.3 survives only as text. A served value keeps its text, less any quote
    // marks, and fills whatever else it parses as, so "1" is true, 1.0 and 1 at once, but "2.5"
    // leaves the integer at 0 instead of truncating to 2. The text "nan" is not taken as a number,
    // which also matters here because NaN would never compare equal.
    const Case cases[] = {
        {"float default 90", RemoteConfigDataFile(RemoteConfigDefault(90.0f)), false, 0.0, 90, ""},
        {"float default 0.3", RemoteConfigDataFile(RemoteConfigDefault(0.3f)), false, 0.0, 0, "0.3"},
        {"integer default", RemoteConfigDataFile(RemoteConfigDefault(std::int32_t{1440})), false, 0.0, 1440, ""},
        {"boolean default", RemoteConfigDataFile(RemoteConfigDefault(true)), true, 0.0, 0, ""},
        {"text default 'FALSE'", RemoteConfigDataFile(RemoteConfigDefault(std::string("FALSE"))), false, 0.0, 0, ""},
        {"text default list", RemoteConfigDataFile(RemoteConfigDefault(std::string("2,0,2"))), false, 0.0, 0, "2,0,2"},
        {"served 12", RemoteConfigDataFile(RemoteConfigValue{"12", RemoteConfigValueSource::Remote}), false, 12.0, 12, "12"},
        {"served 1", RemoteConfigDataFile(RemoteConfigValue{"1", RemoteConfigValueSource::Remote}), true, 1.0, 1, "1"},
        {"served 2.5", RemoteConfigDataFile(RemoteConfigValue{"2.5", RemoteConfigValueSource::Remote}), false, 2.5, 0, "2.5"},
        {"served true", RemoteConfigDataFile(RemoteConfigValue{"true", RemoteConfigValueSource::Remote}), true, 0.0, 0, "true"},
        {"served nan", RemoteConfigDataFile(RemoteConfigValue{"nan", RemoteConfigValueSource::Remote}), false, 0.0, 0, "nan"},
        {"served quoted", RemoteConfigDataFile(RemoteConfigValue{"\"a\"b\"", RemoteConfigValueSource::Remote}), false, 0.0, 0, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.file.BooleanValue, c.boolean);
        EXPECT_EQ(c.file.DoubleValue, c.real);
        EXPECT_EQ(c.file.LongValue, c.whole);
        EXPECT_EQ(c.file.StringValue, c.text);
    }
}

// One served value per case, read through the real wrapper; a refused value falls back to the
// default with one warning naming the key.
TEST(RemoteConfigDataListTest, ListSettingRules) {
    using R = RemoteConfigData;
    struct Case {
        const char* key;
        nlohmann::json served;
        std::function<Ints()> read;
        Ints expected;
        bool warns;
    };
    // Flattens each pair to the character's enum number followed by its points, so that pets fit
    // the same integer list as the other settings.
    auto pets = [] {
        Ints flat;
        for (auto [pet, points] : R::GetPetDeathData()) flat.insert(flat.end(), {static_cast<int>(pet), points});
        return flat;
    };
    const Ints defaultItemPrices{300, 70, 30, 10, 40, 5, 250, 350};
    const Ints defaultPetPrices{2000, 5000, 10000, 25000};
    // These are enum numbers, not the numbers a server sends: a served pet 0 comes out as 13 in
    // the cases below.
    const Ints defaultPets{11, 100, 13, 120, 10, 150, 8, 200, 12, 300, 14, 350};
    // Validation differs by setting. Prices are refused as a whole for a negative, non-finite or
    // empty entry, and halves round to even, so 2.5 gives 2 and 3.5 gives 4. Pinata lists replace
    // negatives in place without a warning, turning -1, -5, 0 into 6, 0, 1, but a short list is
    // refused. Pets drop an unknown pair and keep the rest, yet an odd count or negative points
    // restores the default. Durations fall back slot by slot, so "x,25" gives 40 and 25. For the
    // portal timer, 2147483648 is one past the largest 32-bit integer.
    const Case cases[] = {
        {"EventItemsPrice", "1,2,3", [] { return R::EventItemsPrices(); }, defaultItemPrices, true},
        {"EventItemsPrice", "1,2,3,4,5,6,7", [] { return R::EventItemsPrices(); }, Ints{1, 2, 3, 4, 5, 6, 7}, false},
        {"FreePinata", "-1, -5, 0", [] { return R::FreePinata(); }, Ints{6, 0, 1}, false},
        {"CoinsPinata", "-1,-2", [] { return R::CoinsPinata(); }, Ints{3, 0}, false},
        {"FreePinata", "2,0", [] { return R::FreePinata(); }, Ints{2, 0, 2}, true},
        {"NewPetPrice", " 2.5, 3.5,1e3 ,7", [] { return R::CharactersPrices(); }, Ints{2, 4, 1000, 7}, false},
        {"NewPetPrice", "100,-5,3,4", [] { return R::CharactersPrices(); }, defaultPetPrices, true},
        {"NewPetPrice", "100,nan,3,4", [] { return R::CharactersPrices(); }, defaultPetPrices, true},
        {"NewPetPrice", "100,inf,3,4", [] { return R::CharactersPrices(); }, defaultPetPrices, true},
        {"NewPetPrice", "100,,3,4", [] { return R::CharactersPrices(); }, defaultPetPrices, true},
        {"NewPetPrice", "100;200;3;4", [] { return R::CharactersPrices(); }, defaultPetPrices, true},
        {"IAPConfig", "1,10,2", [] { return R::IapPopupAdsToWatch(); }, Ints{1, 10, 2, 12, 0, 20, 5, 30, 4, 44, 3, 75}, true},
        {"IAPConfig", "9,10", [] { return R::IapPopupAdsToWatch(); }, Ints{1, 10, 2, 12, 0, 20, 5, 30, 4, 44, 3, 75}, true},
        {"IAPConfig", "3,5,0,7", [] { return R::IapPopupAdsToWatch(); }, Ints{3, 5, 0, 7}, false},
        {"DeathMenuPets", "7,100,0,50", pets, Ints{13, 50}, true},
        {"DeathMenuPets", "0,50,1", pets, defaultPets, true},
        {"DeathMenuPets", "0,-50", pets, defaultPets, true},
        {"WildWestMineCartDurations", "x,25", [] { return Ints{R::MaxWildWestDuration(), R::MaxMineCartDuration()}; }, Ints{40, 25}, true},
        {"WildWestMineCartDurations", "33", [] { return Ints{R::MaxWildWestDuration(), R::MaxMineCartDuration()}; }, Ints{33, 40}, true},
        {"EventsDuration", "1,2,3,4,5,6", [] { return R::EventDuration(); }, Ints{1, 2, 3, 4, 5, 6}, false},
        {"PortalTimer", "-5", [] { return Ints{R::PortalTimer()}; }, Ints{90}, true},
        {"PortalTimer", "2147483648", [] { return Ints{R::PortalTimer()}; }, Ints{90}, true},
        {"PortalTimer", "12.5", [] { return Ints{R::PortalTimer()}; }, Ints{90}, true},
        {"PortalTimer", 45, [] { return Ints{R::PortalTimer()}; }, Ints{45}, false},
        {"PlayPassTimer", "0", [] { return Ints{static_cast<int>(R::PlayPassTimeSpan().count())}; }, Ints{1440}, true},
        {"UseChallenges", "maybe", [] { return Ints{R::UseChallenges()}; }, Ints{0}, true},
        {"UseChallenges", "TRUE", [] { return Ints{R::UseChallenges()}; }, Ints{1}, false},
        {"KillSwitchBanner", false, [] { return Ints{R::KillSwitchBanner()}; }, Ints{0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.served.dump());
        // Each case needs its own world, because building one clears the caches; otherwise a
        // second case for the same key would see the first case's list.
        RemoteConfigWorld world(ServerValues({{c.key, c.served}}));
        world.StartUp();
        ASSERT_TRUE(world.manager->RemoteConfig.activationComplete());
        // Capturing starts after activation, so the count below covers only what the readers log.
        LogCapture capture;
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(c.read(), c.expected);  // cached: the warning is not repeated
        // The duration cases call two readers for one key and still expect a single warning, so
        // both must share one parse. The quotes in the pattern keep a key from matching inside a
        // longer name.
        EXPECT_EQ(capture.Count(std::string("'") + c.key + "'"), c.warns ? 1u : 0u);
    }
}

TEST(RemoteConfigDataStartNotifsTest, TodaysTimesOfTheCachedNow) {
    RemoteConfigWorld world(ServerValues({{"EventHuntStartNotifs", "8:15, 9:00,10:30,11:45,12:00,13:00,14:00,23:59"}}));
    world.StartUp();
    // The offset and the cached time must be set after the world is built, since its constructor
    // resets both the clock and the temporary data.
    Clock::SetUtcOffset(std::chrono::hours(1));
    TempData::cachedNow = Clock::Instant(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4)) + std::chrono::hours(23) + std::chrono::minutes(30);
    // 23:30 UTC is already 00:30 on the 5th locally.
    const auto& times = RemoteConfigData::EventsStartNotifs();
    ASSERT_EQ(times.size(), 8u);
    // With an offset of one hour this is 07:15 UTC on the 5th. Taking the date from UTC instead
    // would place it a full day early, on the 4th.
    EXPECT_EQ(Clock::ToLocal(times[0]), std::chrono::local_days(std::chrono::year(2026) / 3 / 5) + std::chrono::hours(8) + std::chrono::minutes(15));
    EXPECT_EQ(Clock::ToLocal(times[7]), std::chrono::local_days(std::chrono::year(2026) / 3 / 5) + std::chrono::hours(23) + std::chrono::minutes(59));

    // Hour 25 is out of range. Building this world resets the state behind the first one, so
    // neither the earlier world nor its times may be used from here on.
    RemoteConfigWorld bad(ServerValues({{"EventHuntStartNotifs", "8:15,25:00,8:15,8:15,8:15,8:15,8:15,8:15"}}));
    bad.StartUp();
    LogCapture capture;
    EXPECT_EQ(RemoteConfigData::EventsStartNotifs().size(), 8u);
    EXPECT_TRUE(capture.Contains("'EventHuntStartNotifs'"));
}

// After an activation exactly the listed caches follow the new values.
TEST(RemoteConfigDataReloadTest, ReloadClearsExactlyTheListedCaches) {
    using R = RemoteConfigData;
    // Numbers that the snapshot samples start as 1 and switches as false, so after the change a 2
    // or a true marks a setting that followed the server.
    nlohmann::json first = {
        {"FreePinata", "1,1,1"},       {"CoinsPinata", "1,1"},       {"IAPConfig", "1,1"},
        {"EventCharactersPrice", "1,1,1,1,1,1"}, {"EventItemsPrice", "1,1,1,1,1,1,1"}, {"EventsDuration", "1,1,1,1,1"},
        {"EventHuntStartNotifs", "1:00,1:00,1:00,1:00,1:00,1:00,1:00,1:00"},
        {"KillSwitchBanner", false},   {"InterstitialsEnabled", false}, {"UseChallenges", false}, {"GallowinOnceADay", false},
        {"SpeedIncrease", R"({"starting": 0.1, "max": 0.2, "steps": [{"time": 0, "increase": 0.1}]})"},
        {"EventItemsEarned", "1,1,1,1"}, {"NewPetPrice", "1,1,1,1"},   {"SceneGiftBox", false},   {"PortalTimer", 1},
        {"PlayPassTimer", 1},          {"DeathMenuPets", "0,1"},      {"MinigamePopup", 1}};
    RemoteConfigWorld world(ServerValues(first));
    world.StartUp();
    TempData::cachedNow = Clock::UtcNow();
    auto snapshot = [] {
        Ints s;
        for (const Ints* list : {&R::FreePinata(), &R::CoinsPinata(), &R::IapPopupAdsToWatch(), &R::EventCharactersPrices(),
                                 &R::EventItemsPrices(), &R::EventDuration(), &R::EventItemsEarned(), &R::CharactersPrices()}) {
            s.push_back(list->front());
        }
        auto local = Clock::ToLocal(R::EventsStartNotifs()[0]);
        // Subtracting the start of the local day leaves the time of day, so 1:00 yields 1 whatever
        // the date or offset.
        s.push_back(static_cast<int>(std::chrono::hh_mm_ss(local - std::chrono::floor<std::chrono::days>(local)).hours().count()));
        // A braced list is evaluated from left to right, so the steps are read before the starting
        // speed; the other order could report the speed from before the reload. Multiplying by 10
        // and adding 0.5 rounds 0.1 to 1, where plain truncation might give 0.
        s.insert(s.end(), {R::KillSwitchBanner(), R::InterstitialsEnabled(), R::UseChallenges(), R::GallowinOnceADay(), R::SceneGiftBox(),
                           static_cast<int>(R::SpeedIncreaseSteps().front().amount * 10 + 0.5f), static_cast<int>(R::GetStartingSpeed() * 10 + 0.5f),
                           R::PortalTimer(), static_cast<int>(R::PlayPassTimeSpan().count()), R::GetPetDeathData().front().second,
                           R::MinigamePopupMaxCount()});
        return s;
    };
    // This first snapshot also fills every cache it touches. Without it the later one would simply
    // parse the new values and prove nothing about what a reload keeps.
    EXPECT_EQ(snapshot(), (Ints{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    R::SetUpIAPOffer();
    R::SetUpRewardConfig();

    // The server changes; a second fetch and activation (as on the next start of the cache window).
    nlohmann::json second = first;
    // Inside strings each digit 1 becomes 2, which turns "1:00" into "2:00" and a step of 0.1 into
    // 0.2 while the text stays valid for its parser.
    for (auto& [key, value] : second.items()) {
        if (value.is_string()) {
            std::string text = value.get<std::string>();
            for (char& c : text) c = c == '1' ? '2' : c;
            value = text;
        } else if (value.is_boolean()) {
            value = true;
        } else {
            value = 2;
        }
    }
    // The first profile had no offer, so the earlier setup left it at its disabled default; seeing
    // it enabled later proves that it was read again.
    second["IAPOffer"] = R"({"enabled": true, "frequency": 2})";
    ServicesProfile::Set(ServerValues(second));
    world.Remote().ReadProfile();
    bool done = false;
    // An expiry of zero asks for new values however recent the last fetch was. Activation starts
    // inside the fetch callback because it can only apply what has already arrived.
    world.Remote().Fetch(std::chrono::seconds(0), [&](FetchTaskOutcome) { world.Remote().Activate([&](bool) { done = true; }); });
    ASSERT_TRUE(world.engine->RunUntil([&] { return done; }, 20));
    // The activation above went straight to the service and not through the manager, so the reload
    // has to be requested by hand.
    R::ReloadData();

    EXPECT_FALSE(R::hasSetpUpRewardConfig());
    R::SetUpIAPOffer();
    EXPECT_TRUE(R::IAPOfferEnabled);
    // Lists 1-6 and the times, the four switches and the ramp follow; the rest keep their first read.
    // Reading the steps re-parses the ramp, and with it both speeds.
    EXPECT_EQ(snapshot(), (Ints{2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 0, 2, 2, 1, 1, 1, 1}));
}
