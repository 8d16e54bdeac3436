/*
 * Builds one ordered JSON object section by section and returns it as indented text.
 * RemoteConfigReport first runs the fetch on its own engine until it settles or the frame limit is
 * reached, then reads the typed settings through RemoteConfigData. The offer values and the reward
 * tables are static state, so the set-up call for each comes just before it is read. The helpers
 * turn enumerators, floats and instants into plain JSON values, and keys appear in the order they
 * are inserted.
 */
#include "core/RemoteConfigReport.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/RemoteConfigData.h"
#include "core/RemoteConfigParser.h"
#include "engine/Engine.h"
#include "minigames/MenuPinataMinigame.h"
#include "screens/MenuGiftBox.h"
#include "services/FirebaseManager.h"
#include "platform/ServicesProfile.h"

namespace {
using Json = nlohmann::ordered_json;

// The enumerator's numeric value is the index, so the order of names must follow
// GiftBoxRewardType, and a new enumerator needs an entry here.
const char* GiftBoxRewardName(GiftBoxRewardType type) {
    static constexpr const char* names[] = {"Token", "Coins", "Shield", "Gems", "Boost"};
    return names[static_cast<int>(type)];
}

// A float as the decimal a designer wrote (26.49, not 26.489999771118164).
double Real(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same float;
    // from_chars then takes the double nearest to those digits. No terminating null is written, so
    // end marks where the text stops.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double out = 0.0;
    std::from_chars(text, end, out);
    return out;
}

// Nothing is converted here: the result is in seconds only while Clock::Instant itself ticks in
// seconds.
long long UnixSeconds(Clock::Instant instant) { return instant.time_since_epoch().count(); }

Json Settings() {
    using R = RemoteConfigData;
    Json notifs = Json::array();
    for (Clock::Instant at : R::EventsStartNotifs()) notifs.push_back(UnixSeconds(at));
    Json petDeath = Json::array();
    // A brace list made of pairs that start with a string becomes a JSON object, so each entry has
    // the form {"pet": 2, "points": 5}, with the pet as its enumerator number.
    for (auto [pet, points] : R::GetPetDeathData()) petDeath.push_back({{"pet", static_cast<int>(pet)}, {"points", points}});
    return Json{
        {"EventCharactersPrices", R::EventCharactersPrices()},
        {"EventDuration", R::EventDuration()},
        {"EventItemsPrices", R::EventItemsPrices()},
        {"EventItemsEarned", R::EventItemsEarned()},
        {"CharactersPrices", R::CharactersPrices()},
        {"IapPopupAdsToWatch", R::IapPopupAdsToWatch()},
        {"FreePinata", R::FreePinata()},
        {"CoinsPinata", R::CoinsPinata()},
        {"EventsStartNotifs", notifs},
        {"KillSwitchBanner", R::KillSwitchBanner()},
        {"InterstitialsEnabled", R::InterstitialsEnabled()},
        {"SceneGiftBox", R::SceneGiftBox()},
        {"UseChallenges", R::UseChallenges()},
        {"GallowinOnceADay", R::GallowinOnceADay()},
        {"FirstSessionDeathsBeforeBannerLoad", R::FirstSessionDeathsBeforeBannerLoad()},
        {"FirstInterstitialShow", R::FirstInterstitialShow()},
        {"TimeBetweenInterstitials", R::TimeBetweenInterstitials()},
        {"MinigamePopupMaxCount", R::MinigamePopupMaxCount()},
        {"IdleInterstitialTimer", R::IdleInterstitialTimer()},
        {"GetLadybirdTokenTime", R::GetLadybirdTokenTime()},
        {"PortalUnlockCountdown", R::PortalUnlockCountdown()},
        {"PortalTimer", R::PortalTimer()},
        {"EolPortalTimer", R::EolPortalTimer()},
        {"MaxWildWestDuration", R::MaxWildWestDuration()},
        {"MaxMineCartDuration", R::MaxMineCartDuration()},
        {"PlayPassTimeSpanMinutes", R::PlayPassTimeSpan().count()},
        {"GetPetDeathData", petDeath},
    };
}

// Reads the static tables as they stand at the moment of the call and triggers no set-up itself.
Json RewardTables() {
    Json pinatas = Json::object();
    for (const auto& [type, data] : MenuPinataMinigame::allPinataData) {
        Json cards = Json::array();
        for (const auto& [card, rewards] : data.allCardsAndRewards) {
            Json list = Json::array();
            for (const auto& r : rewards) list.push_back({{"type", RemoteConfigParser::PinataRewardName(r.type)}, {"chance", Real(r.chance)}, {"value", r.value}});
            cards.push_back(std::move(list));
        }
        pinatas[RemoteConfigParser::PinataTypeName(type)] = std::move(cards);
    }
    Json giftBox = Json::object();
    for (const auto& [rarity, rewards] : MenuGiftBox::giftBoxaData.allRaritiesAndDrops) {
        Json list = Json::array();
        for (const auto& r : rewards) list.push_back({{"type", GiftBoxRewardName(r.type)}, {"chance", Real(r.chance)}, {"value", r.value}});
        // Each rarity that has drops needs an entry in chancesForRarities too, because at() throws
        // for a missing key. In the pair, first is the chance with tokens and second the chance
        // without.
        auto chances = MenuGiftBox::giftBoxaData.chancesForRarities.at(rarity);
        giftBox[RemoteConfigParser::GiftBoxRarityName(rarity)] = {
            {"chanceWithTokens", Real(chances.first)}, {"chanceWithoutTokens", Real(chances.second)}, {"rewards", std::move(list)}};
    }
    return {{"pinatas", std::move(pinatas)}, {"giftBox", std::move(giftBox)}};
}
}  // namespace

std::string RemoteConfigReport(int maxFrames) {
    Json report = {{"profile", ServicesProfile::Name()}};
    {
        // The engine lives until the end of this block, so the fetch, the set-up calls and all
        // table reads happen while it exists. The report holds its own copies, which lets the dump
        // run afterwards.
        Engine engine;
        // Memory-only stand-ins: the report shows the profile, not a cache left on this machine.
        FirebaseManager::SetServices(FirebaseServices::Local());
        FirebaseManager* manager = FirebaseManager::FirebaseInstance();
        // Without a manager the report simply has no "fetch" entry; the sections below are still
        // written.
        if (manager) {
            manager->Create();
            // A successful fetch ends with the activation; any other outcome with fetchComplete.
            engine.RunUntil(
                [manager] {
                    const auto& rc = manager->RemoteConfig;
                    // A completed fetch with status Success keeps the engine running, since
                    // activation is still to come and the settings are read right after this loop.
                    // A completed fetch with Failure stops it at once.
                    return rc.activationComplete() || (rc.fetchComplete() && manager->Services().remoteConfig->Info().lastFetchStatus != LastFetchStatus::Success);
                },
                maxFrames);
            const auto& rc = manager->RemoteConfig;
            static constexpr const char* statuses[] = {"success", "failure", "pending"};
            // A run cut off by the frame limit shows as activated false together with either
            // fetchComplete false or the status "success".
            report["fetch"] = {{"setUp", manager->setUp()},
                               {"fetchComplete", rc.fetchComplete()},
                               {"activated", rc.activationComplete()},
                               {"lastFetchStatus", statuses[static_cast<int>(manager->Services().remoteConfig->Info().lastFetchStatus)]}};
        }
        report["settings"] = Settings();
        report["speedIncrease"] = {{"starting", Real(RemoteConfigData::GetStartingSpeed())}, {"max", Real(RemoteConfigData::GetMaxSpeed())}};
        Json steps = Json::array();
        for (const auto& step : RemoteConfigData::SpeedIncreaseSteps()) steps.push_back({{"time", Real(step.time)}, {"increase", Real(step.amount)}});
        report["speedIncrease"]["steps"] = std::move(steps);
        // Must precede the next line, which copies both offer values into the report immediately.
        RemoteConfigData::SetUpIAPOffer();
        report["iapOffer"] = {{"enabled", RemoteConfigData::IAPOfferEnabled}, {"frequency", RemoteConfigData::IAPOfferFrequency}};
        RemoteConfigData::SetUpRewardConfig();
        report["rewardConfig"] = RewardTables();
    }
    return report.dump(2) + "\n";
}
