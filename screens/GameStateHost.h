#pragma once
#include "core/StateHost.h"

// The state's host in the game: the play screen, the run's challenge, the missions, the pinata and
// gift-box screens' reward tables, the environment and level loaders, the live events, the menu
// manager's back key, the top bar and the pools. Main thread.
class GameStateHost : public StateHost {
public:
    void RunCountersReset() override;
    int CoinSprintMeterStep() override;
    void CoinsCollected(int coins) override;
    void DistanceRun(int distance) override;
    long long MissionScoreFactor() override;
    void InstallRewardTables(RemoteConfigParser::RewardConfigTables tables) override;
    void ClearRewardTables() override;
    void PrepareEnvironments() override;
    void LoadLevelTables() override;
    std::optional<std::string> LevelTablesFailure() override;
    void StartLiveEvents() override;
    void SetBackKeyBlocked(bool blocked) override;
    void HideTopBar() override;
    void ClearPools() override;
    void StartNativeServices() override;
    void CreateGamesService() override;
    void StartStore(std::function<void()> onInitialised) override;
    void ListenForPendingPurchases(std::function<void(bool)> onPending) override;
    std::optional<Clock::Instant> StoreSubscriptionExpiry() override;
    void CheckPlayPass() override;
    std::optional<std::string> StorePrice(std::size_t index) override;
    void StartRemoteConfig() override;
    bool RemoteConfigFetched() override;
    std::optional<RemoteConfigDataFile> RemoteConfigValue(RemoteConfigType type) override;
    void SignInGamesService(std::function<void(GameServicesSignedIn)> onFinished) override;
    void AbandonSignIns(const std::string& reason) override;
    GameServicesSignedIn GamesServiceSignedIn() override;
    void ShowMessage(const std::string& title, const std::string& message) override;
    bool ShowConsentFormIfDue() override;
    bool ConsentFormShowing() override;
    void SetUpAdverts() override;
};
