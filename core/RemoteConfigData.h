#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Characters.h"
#include "core/RemoteConfigDataFile.h"
#include "core/RemoteConfigParser.h"
#include "core/RemoteConfigType.h"
#include "engine/Clock.h"
#include "engine/TestResets.h"
#include "core/records/SpeedIncreaseStep.h"

// The game's view of remote configuration: the keys, a built-in default for each, and one typed,
// cached accessor per setting. Values come through FirebaseManager::GetConfigValue (the activated
// remote value once the service is set up, else the built-in default). Every value is validated in
// RemoteConfigParser; a bad one logs once (naming the key) and the built-in default is used.
// Main thread only; the reward tables are parsed on a worker and installed on the main thread.
class RemoteConfigData {
public:
    static const std::map<RemoteConfigType, std::string>& configKeys();
    // Key text to built-in default; handed to the remote-configuration service as its defaults.
    static const std::map<std::string, RemoteConfigDefault>& ConfigDefaults();

    // Integer lists. Prices and amounts are texts of numbers rounded to the nearest integer.
    static const std::vector<int>& EventCharactersPrices();
    static const std::vector<int>& EventDuration();
    static const std::vector<int>& EventItemsPrices();
    static const std::vector<int>& EventItemsEarned();
    static const std::vector<int>& CharactersPrices();
    // Pairs (offer index, adverts needed), flattened.
    static const std::vector<int>& IapPopupAdsToWatch();
    static const std::vector<int>& FreePinata();
    static const std::vector<int>& CoinsPinata();
    // Today's (the day of TempData.cachedNow, local) start times of the hunt notifications; fixed at
    // the first read until ReloadData.
    static const std::vector<Clock::Instant>& EventsStartNotifs();

    static bool KillSwitchBanner();
    static bool InterstitialsEnabled();
    static bool SceneGiftBox();
    static bool UseChallenges();
    static bool GallowinOnceADay();

    static int FirstSessionDeathsBeforeBannerLoad();
    static int FirstInterstitialShow();
    static int TimeBetweenInterstitials();  // seconds
    static int MinigamePopupMaxCount();
    static int IdleInterstitialTimer();     // seconds
    static int GetLadybirdTokenTime();      // seconds
    static int PortalUnlockCountdown();     // seconds of total run time
    static int PortalTimer();               // seconds
    static int EolPortalTimer();            // seconds
    static int MaxWildWestDuration();       // seconds
    static int MaxMineCartDuration();       // seconds
    static std::chrono::minutes PlayPassTimeSpan();
    static const std::vector<std::pair<Characters, int>>& GetPetDeathData();

    // Called by the remote-configuration wrapper each time fetched values have been activated:
    // forgets the caches that must follow the remote values (see the .cpp for which).
    static void ReloadData();

    // "SpeedIncrease": cell lengths per second; the ramp in order.
    static float GetStartingSpeed();
    static float GetMaxSpeed();
    static const std::vector<SpeedIncreaseStep>& SpeedIncreaseSteps();
    static void SetUpSpeedInrease();

    // "IAPOffer": parsed once by start-up once the fetch has finished.
    static void SetUpIAPOffer();
    static inline bool IAPOfferEnabled = false;
    static inline int IAPOfferFrequency = 7;

    // "RewardConfig": LoadRewardConfig parses it on a worker and returns at once; the tables are
    // installed whole, by replacement, on the main thread in a later frame. SetUpRewardConfig does the
    // same synchronously. A bad remote text logs and installs the built-in tables.
    static void LoadRewardConfig();
    static void SetUpRewardConfig();
    static bool hasSetpUpRewardConfig() { return rewardConfigReady; }

    static void ResetForTests();

private:
    static void InstallRewardConfig(RemoteConfigParser::RewardConfigTables tables);
    static RemoteConfigParser::RewardConfigTables ParseRewardConfigOrDefault(const std::string& text, std::string& error);

    static inline std::optional<std::vector<int>> eventCharactersPrices, eventDuration, eventItemsPrices, eventItemsEarned,
        charactersPrices, iapPopupAdsToWatch, freePinata, coinsPinata;
    static inline std::optional<std::vector<Clock::Instant>> eventsStartNotifs;
    static inline std::optional<bool> killSwitchBanner, interstitialsEnabled, sceneGiftBox, useChallenges, gallowinOnceADay;
    static inline int firstSessionDeathsBeforeBannerLoad = -1, firstInterstitialShow = -1, timeBetweenInterstitials = -1,
                      minigamePopupMaxCount = -1, idleInterstitialTimer = -1, ladybirdTokenTime = -1,
                      portalUnlockCountdown = -1, portalTimer = -1, eolPortalTimer = -1, maxWildWestDuration = -1,
                      maxMineCartDuration = -1;
    static inline std::chrono::minutes playPassTimeSpan{0};
    static inline std::optional<std::vector<std::pair<Characters, int>>> petDeathData;

    static inline float startingSpeed = -1.0f;
    static inline float maxSpeed = -1.0f;
    static inline std::vector<SpeedIncreaseStep> speedIncreaseSteps;
    static inline bool hasLoadedSpeedIncrease = false;
    static inline bool hasSetUpIAPOffer = false;
    static inline bool rewardConfigReady = false;
    static inline bool rewardConfigLoading = false;
    // Bumped by ReloadData and ResetForTests so a parse started before them is not installed.
    static inline int rewardConfigGeneration = 0;
};
HOPLARK_TEST_RESET(Game, RemoteConfigData, &RemoteConfigData::ResetForTests);
