/*
 * Turns remote settings into typed values that are read on first use and cached in static members.
 * A getter asks StateHost for the raw value, falls back to the built-in default when there is no
 * service, and has RemoteConfigParser check it; a refused value is logged and in most cases
 * replaced by the default. ReloadData drops a chosen set of caches after a new activation, and the
 * next getter call reads them again. The reward tables go another way: they are parsed on a
 * worker, installed through StateHost and protected by a generation number. A getter called before
 * the fetch has finished caches what it finds at that moment.
 */
#include "core/RemoteConfigData.h"

#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/GameConstants.h"
#include "core/StateHost.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
constexpr int MaxInt = std::numeric_limits<int>::max();

const std::string& KeyOf(RemoteConfigType type) {
    // A static, so that the returned reference stays valid when the type has no key.
    static const std::string none;
    const auto& keys = RemoteConfigData::configKeys();
    auto it = keys.find(type);
    return it == keys.end() ? none : it->second;
}

RemoteConfigDataFile DefaultFile(RemoteConfigType type) {
    const auto& defaults = RemoteConfigData::ConfigDefaults();
    auto it = defaults.find(KeyOf(type));
    // A key without a default gives an empty file, which is left to the reader to judge.
    return it == defaults.end() ? RemoteConfigDataFile() : RemoteConfigDataFile(it->second);
}

// The setting's current value: the service's, or with no service the built-in default.
RemoteConfigDataFile ServedValue(RemoteConfigType type) {
    std::optional<RemoteConfigDataFile> served = StateHost::Current().RemoteConfigValue(type);
    return served ? std::move(*served) : DefaultFile(type);
}

// Reads the current value of a setting with `read`; a value it refuses logs once and the built-in
// default is read instead (the defaults are tested to pass every reader).
template <typename Read>
auto ReadSetting(RemoteConfigType type, Read read) ->
    typename std::invoke_result_t<Read, const RemoteConfigDataFile&, std::string&>::value_type {
    std::string error;
    RemoteConfigDataFile raw = ServedValue(type);
    // The reader returns an optional and fills in the error text when it refuses. Both attempts
    // use the same reader, so the default has to meet the same limits as the remote value.
    if (auto value = read(raw, error)) return *value;
    Log::Warning("RemoteConfigData: remote value '" + KeyOf(type) + "' " + error + ", using the built-in default");
    // Kept apart from the first error, so that each log line carries its own reason.
    std::string defaultError;
    if (auto value = read(DefaultFile(type), defaultError)) return *value;
    Log::Error("RemoteConfigData: built-in default of '" + KeyOf(type) + "' " + defaultError);
    // The last resort is a value-initialised result: 0, false or an empty list.
    return {};
}

int CachedNumber(int& cache, RemoteConfigType type, int minimum = 0) {
    // A negative cache means unread. The minimum must therefore not be negative, or a stored
    // negative number would be read again at each call.
    if (cache < 0) {
        cache = ReadSetting(type, [minimum](const RemoteConfigDataFile& f, std::string& e) {
            return RemoteConfigParser::Number(f, minimum, MaxInt, e);
        });
    }
    return cache;
}

bool CachedSwitch(std::optional<bool>& cache, RemoteConfigType type) {
    // The optional tells "unread" from a setting that was read as false.
    if (!cache) cache = ReadSetting(type, [](const RemoteConfigDataFile& f, std::string& e) { return RemoteConfigParser::Switch(f, e); });
    return *cache;
}

// The built-in list lengths: readers index up to them.
std::optional<std::vector<int>> Rounded(const RemoteConfigDataFile& f, std::string& e, std::size_t minCount) {
    return RemoteConfigParser::RoundedList(f, minCount, e);
}
}  // namespace

const std::map<RemoteConfigType, std::string>& RemoteConfigData::configKeys() {
    using T = RemoteConfigType;
    // The text is the name the service knows, and it can differ from the enum name:
    // WildWestDuration is read as "WildWestMineCartDurations". A new setting needs a row here and
    // one in ConfigDefaults under exactly the same text, otherwise DefaultFile finds nothing to
    // fall back on.
    static const std::map<RemoteConfigType, std::string> keys = {
        {T::PetPricing, "PetPrice"},
        {T::FIrstDeathRevive, "FirstDeathRevive"},
        {T::FREEPINATA, "FreePinata"},
        {T::COINSPINATA, "CoinsPinata"},
        {T::IAPCONFIG, "IAPConfig"},
        {T::Compound, "Compound"},
        {T::KillSwitchBanner, "KillSwitchBanner"},
        {T::EventCharactersPrice, "EventCharactersPrice"},
        {T::EventItemsPrice, "EventItemsPrice"},
        {T::EventItemsEarned, "EventItemsEarned"},
        {T::ATTWhichConsentShow, "WhichConsentFormToShow"},
        {T::EventHuntPetPrices, "EventHuntPetPrices"},
        {T::EventsDuration, "EventsDuration"},
        {T::EventHuntStartNotifs, "EventHuntStartNotifs"},
        {T::SadAnimsOn, "SadAnimsOn"},
        {T::InstaGiftBox, "InstaGiftBox"},
        {T::FirstSessionDeathsBeforeBannerLoad, "FirstSessionDeathsBeforeBannerLoad"},
        {T::DeathMenuGoToRun, "DeathMenuGoToRun"},
        {T::LadybirdTokenTimer, "LadybirdTokenTimer"},
        {T::DeathMenuPetsNewOn, "DeathMenuPetsNewOn"},
        {T::DeathMenuPets, "DeathMenuPets"},
        {T::SpeedIncrease, "SpeedIncrease"},
        {T::TimeBetweenNeeds, "TimeBetweenNeeds"},
        {T::PortalTimer, "PortalTimer"},
        {T::WildWestDuration, "WildWestMineCartDurations"},
        {T::PortalUnlockCountdown, "PortalUnlockCountdown"},
        {T::InterstitialsEnabled, "InterstitialsEnabled"},
        {T::FirstInterstitialShow, "FirstInterstitialShow"},
        {T::TimeBetweenInterstitials, "TimeBetweenInterstitials"},
        {T::PlayPassTimer, "PlayPassTimer"},
        {T::RewardConfig, "RewardConfig"},
        {T::IdleInterstitialTimer, "IdleInterstitialTimer"},
        {T::IAPOffer, "IAPOffer"},
        {T::EolPortalTimer, "EolPortalTimer"},
        {T::GallowinOnceADay, "GallowinOnceADay"},
        {T::UseChallenges, "UseChallenges"},
        {T::NewPetPrice, "NewPetPrice"},
        {T::MinigamePopup, "MinigamePopup"},
        {T::SceneGiftBox, "SceneGiftBox"},
    };
    return keys;
}

const std::map<std::string, RemoteConfigDefault>& RemoteConfigData::ConfigDefaults() {
    using D = RemoteConfigDefault;
    // The value types are spelt out because a bare string literal can be taken for a bool before
    // it is taken for a std::string. The lists must be at least as long as their readers ask:
    // "EventsDuration" has five entries and EventDuration refuses fewer than five, so removing one
    // would make the fallback fail too.
    static const std::map<std::string, RemoteConfigDefault> defaults = {
        {"PetPrice", D(std::string("150000,150000,45000,85000,130000,260000,450000,700000"))},
        {"FirstDeathRevive", D(0.0f)},
        {"FreePinata", D(std::string("2,0,2"))},
        {"CoinsPinata", D(std::string("2,0"))},
        {"IAPConfig", D(std::string("1,10,2,12,0,20,5,30,4,44,3,75"))},
        {"Compound", D(0.0f)},
        {"KillSwitchBanner", D(true)},
        {"EventCharactersPrice", D(std::string("1050,820,875,690,875,690"))},
        {"EventItemsPrice", D(std::string("300,70,30,10,40,5,250,350"))},
        {"EventItemsEarned", D(std::string("1000,300,500,50"))},
        {"WhichConsentFormToShow", D(2.0f)},
        {"EventHuntPetPrices", D(std::string("500,600,700,800,900"))},
        {"EventsDuration", D(std::string("4,6,7,8,9"))},
        {"EventHuntStartNotifs", D(std::string("8:15, 8:15, 8:15, 8:15, 8:15, 8:15, 8:15, 8:15"))},
        {"SadAnimsOn", D(false)},
        {"InstaGiftBox", D(true)},
        {"FirstSessionDeathsBeforeBannerLoad", D(std::int32_t{0})},
        {"DeathMenuGoToRun", D(0.0f)},
        {"LadybirdTokenTimer", D(90.0f)},
        {"DeathMenuPetsNewOn", D(true)},
        {"DeathMenuPets", D(std::string("2,100,0,120,5,150,1,200,4,300,3,350"))},
        {"SpeedIncrease", D(std::string("{\"starting\": 0.3, \"max\": 0.5, \"steps\": [ { \"time\": 0, \"increase\": 0.00083}]}"))},
        {"TimeBetweenNeeds", D(std::string("10,30,60,120"))},
        {"PortalTimer", D(90.0f)},
        {"WildWestMineCartDurations", D(std::string("40,20"))},
        {"PortalUnlockCountdown", D(300.0f)},
        {"InterstitialsEnabled", D(true)},
        {"FirstInterstitialShow", D(3.0f)},
        {"TimeBetweenInterstitials", D(60.0f)},
        {"PlayPassTimer", D(std::int32_t{1440})},
        {"RewardConfig", D(std::string(GameConstants::RemoteConfigJsons::RewardConfig))},
        {"IdleInterstitialTimer", D(60.0f)},
        {"IAPOffer", D(std::string(GameConstants::RemoteConfigJsons::IAPOffer))},
        {"EolPortalTimer", D(60.0f)},
        {"GallowinOnceADay", D(true)},
        {"UseChallenges", D(false)},
        {"NewPetPrice", D(std::string("2000,5000,10000,25000"))},
        {"MinigamePopup", D(std::int32_t{3})},
        {"SceneGiftBox", D(false)},
    };
    return defaults;
}

const std::vector<int>& RemoteConfigData::EventCharactersPrices() {
    // The list must have at least 6 entries. The returned reference points into the cache, so it
    // must not be kept across ReloadData or ResetForTests, which empty it.
    if (!eventCharactersPrices) eventCharactersPrices = ReadSetting(RemoteConfigType::EventCharactersPrice, [](const auto& f, auto& e) { return Rounded(f, e, 6); });
    return *eventCharactersPrices;
}

const std::vector<int>& RemoteConfigData::EventDuration() {
    // At least 5 entries, the length of the built-in list.
    if (!eventDuration) eventDuration = ReadSetting(RemoteConfigType::EventsDuration, [](const auto& f, auto& e) { return Rounded(f, e, 5); });
    return *eventDuration;
}

const std::vector<int>& RemoteConfigData::EventItemsPrices() {
    // A list of 6 entries or fewer is refused (the default list is used).
    if (!eventItemsPrices) eventItemsPrices = ReadSetting(RemoteConfigType::EventItemsPrice, [](const auto& f, auto& e) { return Rounded(f, e, 7); });
    return *eventItemsPrices;
}

const std::vector<int>& RemoteConfigData::EventItemsEarned() {
    // At least 4 entries. Unlike the other event lists, this one is not dropped by ReloadData.
    if (!eventItemsEarned) eventItemsEarned = ReadSetting(RemoteConfigType::EventItemsEarned, [](const auto& f, auto& e) { return Rounded(f, e, 4); });
    return *eventItemsEarned;
}

const std::vector<int>& RemoteConfigData::CharactersPrices() {
    // Read from NewPetPrice, not from PetPricing or EventCharactersPrice, and needs at least 4
    // entries. It also stays as first read when ReloadData runs.
    if (!charactersPrices) charactersPrices = ReadSetting(RemoteConfigType::NewPetPrice, [](const auto& f, auto& e) { return Rounded(f, e, 4); });
    return *charactersPrices;
}

const std::vector<int>& RemoteConfigData::IapPopupAdsToWatch() {
    if (!iapPopupAdsToWatch) {
        iapPopupAdsToWatch = ReadSetting(RemoteConfigType::IAPCONFIG, [](const RemoteConfigDataFile& f, std::string& e) -> std::optional<std::vector<int>> {
            int skipped = 0;
            // Offer indices 0-5 name the six advert pets.
            auto pairs = RemoteConfigParser::Pairs(f, 6, false, skipped, e);
            if (!pairs) return std::nullopt;
            // The pairs are laid out flat, code first: (1, 10) and (2, 12) become 1, 10, 2, 12.
            // Readers find a code at each even index and its number of adverts right after it.
            std::vector<int> flat;
            for (auto [code, adverts] : *pairs) {
                flat.push_back(code);
                flat.push_back(adverts);
            }
            return flat;
        });
    }
    return *iapPopupAdsToWatch;
}

const std::vector<int>& RemoteConfigData::FreePinata() {
    if (!freePinata) {
        freePinata = ReadSetting(RemoteConfigType::FREEPINATA, [](const RemoteConfigDataFile& f, std::string& e) {
            return RemoteConfigParser::IntegerList(f, 3, true, e);
        });
        std::vector<int>& v = *freePinata;
        if (v[0] < 0) v[0] = 6;
        if (v[1] < 0) v[1] = 0;
        if (v[2] < 1) v[2] = 1;
    }
    return *freePinata;
}

const std::vector<int>& RemoteConfigData::CoinsPinata() {
    if (!coinsPinata) {
        coinsPinata = ReadSetting(RemoteConfigType::COINSPINATA, [](const RemoteConfigDataFile& f, std::string& e) {
            return RemoteConfigParser::IntegerList(f, 2, true, e);
        });
        // The same correction for two entries: -2, 5 is kept as 3, 5.
        std::vector<int>& v = *coinsPinata;
        if (v[0] < 0) v[0] = 3;
        if (v[1] < 0) v[1] = 0;
    }
    return *coinsPinata;
}

const std::vector<Clock::Instant>& RemoteConfigData::EventsStartNotifs() {
    if (!eventsStartNotifs) {
        auto times = ReadSetting(RemoteConfigType::EventHuntStartNotifs, [](const RemoteConfigDataFile& f, std::string& e) {
            return RemoteConfigParser::Times(f, 8, e);
        });
        // Midnight of the local day that holds cachedNow, so cachedNow must be set before the
        // first call. An entry of 8:15 becomes 08:15 local time on that day and is then converted
        // back to an instant. The day is fixed at the first read, and a time that has already
        // passed is kept as it is.
        auto day = std::chrono::floor<std::chrono::days>(Clock::ToLocal(TempData::cachedNow));
        std::vector<Clock::Instant> out;
        for (auto [hour, minute] : times) {
            out.push_back(Clock::FromLocal(day + std::chrono::hours(hour) + std::chrono::minutes(minute)));
        }
        eventsStartNotifs = std::move(out);
    }
    return *eventsStartNotifs;
}

bool RemoteConfigData::KillSwitchBanner() { return CachedSwitch(killSwitchBanner, RemoteConfigType::KillSwitchBanner); }
bool RemoteConfigData::InterstitialsEnabled() { return CachedSwitch(interstitialsEnabled, RemoteConfigType::InterstitialsEnabled); }
// The one switch here that ReloadData leaves alone; the other four are read again after it.
bool RemoteConfigData::SceneGiftBox() { return CachedSwitch(sceneGiftBox, RemoteConfigType::SceneGiftBox); }
bool RemoteConfigData::UseChallenges() { return CachedSwitch(useChallenges, RemoteConfigType::UseChallenges); }
bool RemoteConfigData::GallowinOnceADay() { return CachedSwitch(gallowinOnceADay, RemoteConfigType::GallowinOnceADay); }

int RemoteConfigData::FirstSessionDeathsBeforeBannerLoad() {
    // This and the number getters below it are not refreshed by ReloadData, so the first call
    // decides the value for the whole process. Calling one before the remote fetch has finished
    // would pin the built-in default.
    return CachedNumber(firstSessionDeathsBeforeBannerLoad, RemoteConfigType::FirstSessionDeathsBeforeBannerLoad);
}
int RemoteConfigData::FirstInterstitialShow() { return CachedNumber(firstInterstitialShow, RemoteConfigType::FirstInterstitialShow); }
int RemoteConfigData::TimeBetweenInterstitials() { return CachedNumber(timeBetweenInterstitials, RemoteConfigType::TimeBetweenInterstitials); }
int RemoteConfigData::MinigamePopupMaxCount() { return CachedNumber(minigamePopupMaxCount, RemoteConfigType::MinigamePopup); }
int RemoteConfigData::IdleInterstitialTimer() { return CachedNumber(idleInterstitialTimer, RemoteConfigType::IdleInterstitialTimer); }
int RemoteConfigData::GetLadybirdTokenTime() { return CachedNumber(ladybirdTokenTime, RemoteConfigType::LadybirdTokenTimer); }
int RemoteConfigData::PortalUnlockCountdown() { return CachedNumber(portalUnlockCountdown, RemoteConfigType::PortalUnlockCountdown); }
int RemoteConfigData::PortalTimer() { return CachedNumber(portalTimer, RemoteConfigType::PortalTimer); }
// The end-of-level portal comes 5 s after its timer starts at EolPortalTimer - 5, so at least 5.
int RemoteConfigData::EolPortalTimer() { return CachedNumber(eolPortalTimer, RemoteConfigType::EolPortalTimer, 5); }

namespace {
// Reads a single entry of the list, without ReadSetting, so the two durations are judged one at a
// time. With the built-in text "40,20", index 0 gives 40 and index 1 gives 20.
int DurationEntry(std::size_t index) {
    std::string error;
    RemoteConfigDataFile raw = ServedValue(RemoteConfigType::WildWestDuration);
    if (auto value = RemoteConfigParser::ListEntry(raw, index, error)) return *value;
    Log::Warning("RemoteConfigData: remote value 'WildWestMineCartDurations' " + error + ", using 40");
    return 40;
}
}  // namespace

int RemoteConfigData::MaxWildWestDuration() {
    // A negative value means unread, as in CachedNumber; the entry is parsed once and then kept.
    if (maxWildWestDuration < 0) maxWildWestDuration = DurationEntry(0);
    return maxWildWestDuration;
}

int RemoteConfigData::MaxMineCartDuration() {
    if (maxMineCartDuration < 0) maxMineCartDuration = DurationEntry(1);
    return maxMineCartDuration;
}

std::chrono::minutes RemoteConfigData::PlayPassTimeSpan() {
    if (playPassTimeSpan.count() == 0) {
        // A zero span would mean "unread" and end every timer at once; at least one minute.
        playPassTimeSpan = std::chrono::minutes(ReadSetting(RemoteConfigType::PlayPassTimer, [](const RemoteConfigDataFile& f, std::string& e) {
            return RemoteConfigParser::Number(f, 1, MaxInt, e);
        }));
    }
    return playPassTimeSpan;
}

const std::vector<std::pair<Characters, int>>& RemoteConfigData::GetPetDeathData() {
    if (!petDeathData) {
        // The position in this table is the pet code used in the remote text, so reordering it
        // would change what existing settings mean. The built-in text begins "2,100,0,120", which
        // gives Piglet 100 points and Lamb 120.
        static constexpr Characters codes[] = {Characters::Lamb, Characters::Reindeer, Characters::Piglet,
                                               Characters::Lion, Characters::Duckling, Characters::Donkey};
        int skipped = 0;
        auto pairs = ReadSetting(RemoteConfigType::DeathMenuPets, [&skipped](const RemoteConfigDataFile& f, std::string& e) {
            // The 6 is the length of the table above, and the lookup by code further down relies
            // on it. Both must change together.
            return RemoteConfigParser::Pairs(f, 6, true, skipped, e);
        });
        // Reported outside the reader, since pairs that are left out do not make the setting as a
        // whole unusable.
        if (skipped > 0) {
            Log::Warning("RemoteConfigData: remote value 'DeathMenuPets' has " + std::to_string(skipped) +
                         " pairs with an unknown pet code, left out");
        }
        std::vector<std::pair<Characters, int>> out;
        for (auto [code, points] : pairs) out.emplace_back(codes[code], points);
        petDeathData = std::move(out);
    }
    return *petDeathData;
}

// Only marks values as unread; the next getter call does the reading. An exception is a reward
// parse that was running, which is started again at once. Reward tables that were already
// installed stay in place until LoadRewardConfig or SetUpRewardConfig is called again.
void RemoteConfigData::ReloadData() {
    // Exactly these follow a new activation; every other cache keeps its first read for the process.
    freePinata.reset();
    coinsPinata.reset();
    iapPopupAdsToWatch.reset();
    eventCharactersPrices.reset();
    eventItemsPrices.reset();
    eventDuration.reset();
    eventsStartNotifs.reset();
    hasLoadedSpeedIncrease = false;
    // The offer fields keep their present values until SetUpIAPOffer is called again.
    hasSetUpIAPOffer = false;
    // A parse under way read the text before this activation: its result is dropped, and the
    // tables are parsed again from the new text, so start-up still ends with them.
    const bool parseUnderWay = rewardConfigLoading;
    rewardConfigReady = false;
    rewardConfigLoading = false;
    // The completion of the running parse compares this number with the one it was given and drops
    // its tables when they differ.
    ++rewardConfigGeneration;
    killSwitchBanner.reset();
    interstitialsEnabled.reset();
    useChallenges.reset();
    gallowinOnceADay.reset();
    // Must come after both flags are cleared, since LoadRewardConfig returns at once while either
    // is set.
    if (parseUnderWay) LoadRewardConfig();
}

void RemoteConfigData::SetUpSpeedInrease() {
    // The setting is JSON text and is accepted or refused as a whole, so start speed, maximum and
    // steps come from the same source. The built-in text gives a start of 0.3 and a maximum of
    // 0.5.
    auto setting = ReadSetting(RemoteConfigType::SpeedIncrease, [](const RemoteConfigDataFile& f, std::string& e) {
        return RemoteConfigParser::SpeedIncrease(f.rawText, e);
    });
    startingSpeed = setting.starting;
    maxSpeed = setting.max;
    speedIncreaseSteps = std::move(setting.steps);
    hasLoadedSpeedIncrease = true;
}

float RemoteConfigData::GetStartingSpeed() {
    // A negative speed means unread; one set-up call fills both speeds and the steps.
    if (startingSpeed < 0.0f) SetUpSpeedInrease();
    return startingSpeed;
}

float RemoteConfigData::GetMaxSpeed() {
    if (maxSpeed < 0.0f) SetUpSpeedInrease();
    return maxSpeed;
}

const std::vector<SpeedIncreaseStep>& RemoteConfigData::SpeedIncreaseSteps() {
    if (!hasLoadedSpeedIncrease) SetUpSpeedInrease();
    return speedIncreaseSteps;
}

void RemoteConfigData::SetUpIAPOffer() {
    if (hasSetUpIAPOffer) return;
    // Set before the text is read, so a refused text is logged once and not tried again until
    // ReloadData clears the flag.
    hasSetUpIAPOffer = true;
    std::string error;
    RemoteConfigDataFile raw = ServedValue(RemoteConfigType::IAPOffer);
    // Read without ReadSetting: a refused text does not bring back the built-in offer but keeps
    // the two fields as they are, which may be values from an earlier activation.
    if (auto offer = RemoteConfigParser::IAPOffer(raw.rawText, error)) {
        IAPOfferEnabled = offer->enabled;
        IAPOfferFrequency = offer->frequency;
        return;
    }
    Log::Warning("RemoteConfigData: remote value 'IAPOffer' " + error + ", the offer keeps enabled=" +
                 (IAPOfferEnabled ? "true" : "false") + " frequency=" + std::to_string(IAPOfferFrequency));
}

RemoteConfigParser::RewardConfigTables RemoteConfigData::ParseRewardConfigOrDefault(const std::string& text, std::string& error) {
    // Works on its argument and the built-in text and touches none of the cached members, so
    // LoadRewardConfig can run it on a worker. A refusal is handed back in the error text, and the
    // callers do the logging on the main thread.
    if (auto tables = RemoteConfigParser::RewardConfig(text, error)) return std::move(*tables);
    std::string defaultError;
    if (auto tables = RemoteConfigParser::RewardConfig(GameConstants::RemoteConfigJsons::RewardConfig, defaultError)) return std::move(*tables);
    error += "; the built-in text " + defaultError;
    // Reached when neither text can be parsed; the result is then a set of empty tables and an
    // error that names both reasons.
    return {};
}

void RemoteConfigData::InstallRewardConfig(RemoteConfigParser::RewardConfigTables tables) {
    // The tables are handed over before the ready flag is raised, so a true flag means that they
    // are in place.
    StateHost::Current().InstallRewardTables(std::move(tables));
    rewardConfigReady = true;
    rewardConfigLoading = false;
}

void RemoteConfigData::SetUpRewardConfig() {
    // The direct way, for a caller that needs the tables now. It does not look at
    // rewardConfigLoading and therefore does not wait for a parse on the worker.
    if (rewardConfigReady) return;
    std::string error;
    auto tables = ParseRewardConfigOrDefault(ServedValue(RemoteConfigType::RewardConfig).rawText, error);
    if (!error.empty()) Log::Warning("RemoteConfigData: remote value 'RewardConfig' " + error + ", using the built-in reward tables");
    InstallRewardConfig(std::move(tables));
}

void RemoteConfigData::LoadRewardConfig() {
    // A second call while a parse is running or after it has finished does nothing, so the tables
    // are not parsed twice.
    if (rewardConfigReady || rewardConfigLoading) return;
    Engine* engine = Engine::Current();
    // Without an engine there are no workers, so the parse is done here before returning.
    if (!engine) {
        SetUpRewardConfig();
        return;
    }
    struct Parsed {
        RemoteConfigParser::RewardConfigTables tables;
        std::string error;
    };
    // The text is read here, on the main thread; the worker only parses its own copy.
    std::string text = ServedValue(RemoteConfigType::RewardConfig).rawText;
    // Copied now and carried by the completion, to tell whether a reload or reset came in between.
    int generation = rewardConfigGeneration;
    // Raised before the job is queued and lowered by InstallRewardConfig or by a reload.
    rewardConfigLoading = true;
    engine->Workers().Run<Parsed>(
        [text = std::move(text)] {
            Parsed parsed;
            parsed.tables = ParseRewardConfigOrDefault(text, parsed.error);
            return parsed;
        },
        [generation](TaskResult<Parsed> result) {
            if (generation != rewardConfigGeneration) return;  // reloaded or reset meanwhile
            // This is a job that itself failed. A text the parser refused arrives as a good result
            // with its error filled in and the built-in tables already chosen. Here there are no
            // tables at all, so the built-in text is parsed on the main thread.
            if (!result.ok()) {
                Log::Warning("RemoteConfigData: reward configuration parse failed (" + result.error + "), using the built-in reward tables");
                std::string error;
                InstallRewardConfig(ParseRewardConfigOrDefault(std::string(GameConstants::RemoteConfigJsons::RewardConfig), error));
                return;
            }
            if (!result.value->error.empty()) {
                Log::Warning("RemoteConfigData: remote value 'RewardConfig' " + result.value->error + ", using the built-in reward tables");
            }
            // Installed on either outcome of the parse, so start-up gets reward tables even when
            // the remote text was refused.
            InstallRewardConfig(std::move(result.value->tables));
        });
}

void RemoteConfigData::ResetForTests() {
    // Goes further than ReloadData: it also drops the caches that normally last for the process,
    // so one test's settings do not reach the next.
    eventCharactersPrices.reset();
    eventDuration.reset();
    eventItemsPrices.reset();
    eventItemsEarned.reset();
    charactersPrices.reset();
    iapPopupAdsToWatch.reset();
    freePinata.reset();
    coinsPinata.reset();
    eventsStartNotifs.reset();
    killSwitchBanner.reset();
    interstitialsEnabled.reset();
    sceneGiftBox.reset();
    useChallenges.reset();
    gallowinOnceADay.reset();
    for (int* number : {&firstSessionDeathsBeforeBannerLoad, &firstInterstitialShow, &timeBetweenInterstitials,
                        &minigamePopupMaxCount, &idleInterstitialTimer, &ladybirdTokenTime, &portalUnlockCountdown,
                        &portalTimer, &eolPortalTimer, &maxWildWestDuration, &maxMineCartDuration}) {
        *number = -1;
    }
    playPassTimeSpan = std::chrono::minutes(0);
    petDeathData.reset();
    startingSpeed = -1.0f;
    maxSpeed = -1.0f;
    speedIncreaseSteps.clear();
    hasLoadedSpeedIncrease = false;
    // Put back by hand because SetUpIAPOffer keeps these two when a text is refused; a test would
    // otherwise see the offer of the one before it.
    IAPOfferEnabled = false;
    IAPOfferFrequency = 7;
    hasSetUpIAPOffer = false;
    rewardConfigReady = false;
    rewardConfigLoading = false;
    // Raised, not set to zero, so that the completion of a parse still running from an earlier
    // test cannot match it and install its tables.
    ++rewardConfigGeneration;
    StateHost::Current().ClearRewardTables();
}
