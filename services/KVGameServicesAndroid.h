#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GamesService.h"
#include "services/KVGameServicesInterface.h"

// The games service over the platform service (GamesService::Current(); none is a device without
// the service). Answers arrive later on the main thread. A sign-in that has not answered after
// SignInTimeoutSeconds of real time (or given up by AbandonSignIns) ends as NotSignedIn, so nothing
// waits on it for ever; the platform is told, so its late answer signs nobody in.
class KVGameServicesAndroid : public KVGameServicesInterface {
public:
    static constexpr float SignInTimeoutSeconds = 10.0f;

    bool signingIn = false;

    GameServicesSignedIn IsSignedIn() override;
    bool GameServicesSupported() override;
    void Create() override;
    void Create(std::vector<KVAchievementID> achievements) override;
    void Create(std::vector<KVLeaderboardID> leaderboards) override;
    void Create(std::vector<KVAchievementID> achievements, std::vector<KVLeaderboardID> leaderboards) override;
    void SignIn(bool fromUserInput, SignInCallback onFinished) override;
    // Ends every sign-in still waiting as NotSignedIn.
    void AbandonSignIns(const std::string& reason);
    void SignOut() override;
    std::string GetUserID() override;
    std::string GetUserProfilePictureURL() override;
    std::string GetUserName() override;
    void ShowAchievements() override;
    void LoadAchievements() override;
    void IncrementAchievement(const KVAchievementID& achievement, int value) override;
    void IncrementAchievement(AchievementType type, int value) override;
    void IncrementAchievementExact(AchievementType type, int value) override;
    bool UnlockAchievement(const KVAchievementID& achievement) override;
    bool UnlockAchievement(AchievementType type, std::int64_t value) override;
    bool UnlockAchievementExact(AchievementType type, std::int64_t value) override;
    void ShowLeaderboard(const KVLeaderboardID& leaderboard) override;
    void UpdateLeaderboard(const KVLeaderboardID& leaderboard, std::int64_t score) override;
    void ShowLeaderboards() override;
    void AskFriendsPermission(std::function<void(bool)> onFinish) override;
    void LoadFriends(std::function<void(bool, bool)> onFinish) override;

protected:
    // Ends sign-ins that have waited too long.
    void Update() override;

private:
    struct PendingSignIn {
        std::uint64_t id = 0;
        bool fromUserInput = false;
        float startedAt = 0.0f;  // Time::realtimeSinceStartup()
        SignInCallback onFinished;
    };
    void FinishSignIn(std::uint64_t id, GameServicesSignedIn result, const std::string& reason);
    bool Unlock(const KVAchievementID& achievement, const char* logPrefix);

    std::vector<PendingSignIn> pendingSignIns;
    std::uint64_t nextSignInId = 1;
};
