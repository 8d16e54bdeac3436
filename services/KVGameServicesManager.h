/*
 * Lets game code reach the games service through static calls, without holding a component. Each
 * call goes through Instance, which returns the component it already has or adds one to a new
 * object in the persistent scene, and then runs the operation on it. The lists, the listeners and
 * the friend ids live in that component, not here. A component made later therefore starts without
 * them, and Create and the listener registration have to be repeated.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/TestResets.h"
#include "services/KVGameServicesAndroid.h"

// The games service facade: forwards to one KVGameServicesAndroid on a hidden object of its own,
// "KVGameServicesManager", made on first use and kept across scene loads. Main thread.
class KVGameServicesManager {
public:
    // Making the component does not run Create on it: if IsSignedIn is the first call, it gets a
    // component whose Create has not been called from here.
    static KVGameServicesAndroid& Instance();

    static void Create() { Instance().Create(); }
    static void Create(std::vector<KVAchievementID> achievements, std::vector<KVLeaderboardID> leaderboards) {
        Instance().Create(std::move(achievements), std::move(leaderboards));
    }
    // The callback is moved along, so its captured state is not copied on the way. It may run
    // before this returns, as it does in the interface's default.
    static void SignIn(bool fromUserInput, KVGameServicesInterface::SignInCallback onFinished) {
        Instance().SignIn(fromUserInput, std::move(onFinished));
    }
    static void SignOut() { Instance().SignOut(); }
    static GameServicesSignedIn IsSignedIn() { return Instance().IsSignedIn(); }
    static bool GameServicesSupported() { return Instance().GameServicesSupported(); }
    // The text getters return copies, which stay valid after the component changes or goes; an
    // empty string is the interface's answer for no value.
    static std::string GetUserID() { return Instance().GetUserID(); }
    static std::string GetUserName() { return Instance().GetUserName(); }
    static std::string GetUserProfilePictureURL() { return Instance().GetUserProfilePictureURL(); }
    static std::string GetUserEmail() { return Instance().GetUserEmail(); }
    static std::string GetAccessToken() { return Instance().GetAccessToken(); }
    static std::string GetServerAuthCode() { return Instance().GetServerAuthCode(); }
    static void RequestAnotherServerAuthCode(std::function<void(std::string)> onFinished) {
        Instance().RequestAnotherServerAuthCode(std::move(onFinished));
    }
    static void ShowAchievements() { Instance().ShowAchievements(); }
    static void LoadAchievements() { Instance().LoadAchievements(); }
    // The result is passed on unchanged; false is also what the interface answers when it has no
    // implementation for the call.
    static bool UnlockAchievement(const KVAchievementID& achievement) { return Instance().UnlockAchievement(achievement); }
    static void IncrementAchievement(const KVAchievementID& achievement, int value) {
        Instance().IncrementAchievement(achievement, value);
    }
    // The argument type chooses between this overload, which takes an AchievementType, and the one
    // above, which takes a full KVAchievementID.
    static void IncrementAchievement(AchievementType type, int value) { Instance().IncrementAchievement(type, value); }
    static void IncrementAchievementExact(AchievementType type, int value) { Instance().IncrementAchievementExact(type, value); }
    static bool UnlockAchievement(AchievementType type, std::int64_t value) { return Instance().UnlockAchievement(type, value); }
    static bool UnlockAchievementExact(AchievementType type, std::int64_t value) {
        return Instance().UnlockAchievementExact(type, value);
    }
    static void ShowLeaderboards() { Instance().ShowLeaderboards(); }
    static void ShowLeaderboard(const KVLeaderboardID& leaderboard) { Instance().ShowLeaderboard(leaderboard); }
    static void UpdateLeaderboard(const KVLeaderboardID& leaderboard, std::int64_t score) {
        Instance().UpdateLeaderboard(leaderboard, score);
    }
    // The listener is connected to the current component, so after ResetForTests it must be added
    // again.
    static void AddListenerUnsupportedPlatform(std::function<void()> action) {
        Instance().AddListenerUnsupportedPlatform(std::move(action));
    }
    static void AskFriendsPermission(std::function<void(bool)> onFinish) { Instance().AskFriendsPermission(std::move(onFinish)); }
    static void LoadFriends(std::function<void(bool, bool)> onFinish) { Instance().LoadFriends(std::move(onFinish)); }
    // This is the component's own vector, not a copy: later changes show through the reference,
    // and it must not be kept beyond the component's life. Copy it before starting anything that
    // may refill it.
    static const std::vector<std::string>& GetFriendIDsList() { return Instance().friendIDsList; }

    // Forgets the instance; the next use makes a new one in the current engine.
    static void ResetForTests() { instance.Reset(); }

private:
    // Empty until the first Instance call; being inline, it is one variable shared by every source
    // file that includes this header.
    static inline Ref<KVGameServicesAndroid> instance;
};
HOPLARK_TEST_RESET(Services, KVGameServicesManager, &KVGameServicesManager::ResetForTests);
