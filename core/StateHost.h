#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RemoteConfigDataFile.h"
#include "core/RemoteConfigParser.h"
#include "core/RemoteConfigType.h"
#include "engine/Clock.h"
#include "platform/GameServicesSignedIn.h"

// Everything the run-time state, the remote configuration and the start-up tell or ask the game above
// them (play screen, challenges, missions, reward screens, level loaders, live events, top bar, pools,
// menu manager, the phone's services): they call Current() and nothing above core/. The program installs the game's; until
// then, and in tools, the do-nothing default answers. Main thread.
class StateHost {
public:
    virtual ~StateHost() = default;

    // --- Run-time state (TempData)
    // A new run's counters were reset: the play screen shows the multiplier and a score of 0.
    virtual void RunCountersReset() {}
    // How far one ordinary coin fills the coin-sprint meter in the pet's current cell
    // (TempData::playerCurrentCell): 9 on a tutorial free-move tile, 0 elsewhere in the tutorial,
    // otherwise (and with no cell) 1.
    virtual int CoinSprintMeterStep() { return 1; }
    // Coins were added to the run: the run's challenge counts them.
    virtual void CoinsCollected(int /*coins*/) {}
    // Distance was added to the run: the missions count it.
    virtual void DistanceRun(int /*distance*/) {}
    // The missions' factor of the score multiplier: the completed missions (three per rank passed, plus
    // the slot missions done) plus the current rank; 1 (rank one, none complete) by default.
    virtual long long MissionScoreFactor() { return 1; }

    // --- Remote configuration (RemoteConfigData)
    // The reward tables were read (or fell back to the built-in ones): the pinata and gift-box screens
    // keep them, and a gift-box table missing a rarity is warned of.
    virtual void InstallRewardTables(RemoteConfigParser::RewardConfigTables /*tables*/) {}
    // The remote configuration was reset: the reward screens forget their tables.
    virtual void ClearRewardTables() {}

    // --- Start-up (PersistentManagerLoader, GameLoadingScreen)
    // Start-up begins: the course's environment tables are prepared.
    virtual void PrepareEnvironments() {}
    // The level tables start loading: the segments, then the tiles on a worker, which sets
    // TempData::tilesLoaded when both are complete.
    virtual void LoadLevelTables() {}
    // Why the level tables could not be loaded; none while they load, once loaded and by default.
    virtual std::optional<std::string> LevelTablesFailure() { return std::nullopt; }
    // The save is ready: the live events start (today's event, its tokens and timers).
    virtual void StartLiveEvents() {}
    // A store purchase is pending (true) or over (false): the back key is off while it is pending.
    virtual void SetBackKeyBlocked(bool /*blocked*/) {}
    // A scene change begins: the top bar hides.
    virtual void HideTopBar() {}
    // The previous scene is about to unload: every pooled object is dropped.
    virtual void ClearPools() {}

    // --- The phone's services (start-up, store prices, remote values). By default there are none: no
    // store, no games service, no consent form, no remote values, and nothing to wait for.
    // Start-up creates the native features and loads the consent form; the adverts follow its answer.
    virtual void StartNativeServices() {}
    // Start-up creates the games service.
    virtual void CreateGamesService() {}
    // Start-up creates the store with the product catalogue; onInitialised runs once the store is ready.
    virtual void StartStore(std::function<void()> /*onInitialised*/) {}
    // The store is ready: onPending hears each purchase become pending (true) and end (false).
    virtual void ListenForPendingPurchases(std::function<void(bool)> /*onPending*/) {}
    // The subscription product's expiry as the store reports it (TempData::MinDateTime() when not
    // owned); none when the store lists no subscription product.
    virtual std::optional<Clock::Instant> StoreSubscriptionExpiry() { return std::nullopt; }
    // The subscription state was saved: the adverts check the pass.
    virtual void CheckPlayPass() {}
    // The store's price text of product `index` once the store is initialised and lists it; none
    // before, and the buttons read "Buy".
    virtual std::optional<std::string> StorePrice(std::size_t /*index*/) { return std::nullopt; }
    // Start-up creates analytics and starts the remote configuration fetch.
    virtual void StartRemoteConfig() {}
    // True once the remote configuration fetch has finished.
    virtual bool RemoteConfigFetched() { return true; }
    // The remote configuration's value of `type` (the service's, or its built-in default before it
    // is set up); none when there is no service, and the built-in default is read.
    virtual std::optional<RemoteConfigDataFile> RemoteConfigValue(RemoteConfigType /*type*/) { return std::nullopt; }
    // Start-up signs in to the games service (not from a button); onFinished hears the outcome once.
    // With no games service it answers NotSignedIn at once.
    virtual void SignInGamesService(std::function<void(GameServicesSignedIn)> onFinished) {
        onFinished(GameServicesSignedIn::NotSignedIn);
    }
    // Start-up stopped waiting for the sign-in: an answer still out is dropped, logged with `reason`.
    virtual void AbandonSignIns(const std::string& /*reason*/) {}
    // The games service's sign-in state.
    virtual GameServicesSignedIn GamesServiceSignedIn() { return GameServicesSignedIn::NotSignedIn; }
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& /*title*/, const std::string& /*message*/) {}
    // Shows the consent form if the player must answer it; true when it was shown.
    virtual bool ShowConsentFormIfDue() { return false; }
    // True while the consent form waits for the player's answer.
    virtual bool ConsentFormShowing() { return false; }
    // Start-up's last service step: the adverts are set up (until the store answers, the saved
    // subscription holds until its saved expiry).
    virtual void SetUpAdverts() {}

    // The installed host, or the do-nothing default.
    static StateHost& Current();
    // Installs a host; null goes back to the default.
    static void Install(std::shared_ptr<StateHost> host);
};
