#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/RemoteConfigParser.h"

// Everything the run-time state, the remote configuration and the start-up tell or ask the game above
// them (play screen, challenges, missions, reward screens, level loaders, live events, top bar, pools,
// menu manager): they call Current() and nothing above core/. The program installs the game's; until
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

    // The installed host, or the do-nothing default.
    static StateHost& Current();
    // Installs a host; null goes back to the default.
    static void Install(std::shared_ptr<StateHost> host);
};
