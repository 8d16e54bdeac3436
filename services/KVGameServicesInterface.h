/*
 * Gives a game a complete games service that has no platform behind it. The Create overloads keep
 * the achievement and leaderboard lists they are given, and the other operations answer with a
 * negative or empty result. Operations with a callback answer inside the call itself, so code
 * waiting for sign-in, a server code or friends carries on where no service exists. An
 * implementation overrides the operations its platform has and shares the public lists and the
 * signal with its callers.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "platform/GameServicesSignedIn.h"
#include "services/KVAchievementManager.h"
#include "services/KVLeaderboardsManager.h"

// The games service as the game calls it; every operation's default does nothing (or answers "not
// signed in" / false / empty). Implementations override what their platform offers. Main thread.
class KVGameServicesInterface : public Component {
public:
    using SignInCallback = std::function<void(GameServicesSignedIn)>;

    // The defaults below do not raise it; an implementation decides when to.
    Signal<> unsupportedPlatformAction;
    std::vector<KVAchievementID> achievementsArray;
    std::vector<KVLeaderboardID> leaderboardsArray;
    // The default LoadFriends leaves this as it was, so its false answer does not mean the list
    // was emptied.
    std::vector<std::string> friendIDsList;

    void AddListenerUnsupportedPlatform(std::function<void()> action) { unsupportedPlatformAction.Connect(std::move(action)); }

    virtual GameServicesSignedIn IsSignedIn() { return GameServicesSignedIn::NotSignedIn; }
    virtual bool GameServicesSupported() { return false; }
    virtual void Create() {}
    // The vector's element type picks the overload, so a bare {} would be ambiguous. The
    // leaderboard list stays as it was. A subclass that overrides one Create hides the others from
    // calls made through its own type unless it brings them in with a using-declaration.
    virtual void Create(std::vector<KVAchievementID> achievements) { achievementsArray = std::move(achievements); }
    virtual void Create(std::vector<KVLeaderboardID> leaderboards) { leaderboardsArray = std::move(leaderboards); }
    virtual void Create(std::vector<KVAchievementID> achievements, std::vector<KVLeaderboardID> leaderboards) {
        achievementsArray = std::move(achievements);
        leaderboardsArray = std::move(leaderboards);
    }
    // onFinished is called exactly once; it may be empty.
    virtual void SignIn(bool /*fromUserInput*/, SignInCallback onFinished) {
        // Runs before SignIn returns, so the caller's state must be ready before the call.
        if (onFinished) onFinished(GameServicesSignedIn::NotSignedIn);
    }
    virtual void SignOut() {}
    virtual std::string GetAccessToken() { return {}; }
    virtual std::string GetServerAuthCode() { return {}; }
    // An empty string stands for no code, so the receiver has to test for it.
    virtual void RequestAnotherServerAuthCode(std::function<void(std::string)> onFinished) {
        if (onFinished) onFinished({});
    }
    virtual std::string GetUserID() { return {}; }
    virtual std::string GetUserProfilePictureURL() { return {}; }
    virtual std::string GetUserName() { return {}; }
    virtual std::string GetUserEmail() { return {}; }
    virtual void ShowAchievements() {}
    virtual void LoadAchievements() {}
    virtual void IncrementAchievement(const KVAchievementID&, int) {}
    virtual void IncrementAchievement(AchievementType, int) {}
    virtual void IncrementAchievementExact(AchievementType, int) {}
    virtual bool UnlockAchievement(const KVAchievementID&) { return false; }
    virtual bool UnlockAchievement(AchievementType, std::int64_t) { return false; }
    virtual bool UnlockAchievementExact(AchievementType, std::int64_t) { return false; }
    virtual void ShowLeaderboard(const KVLeaderboardID&) {}
    virtual void UpdateLeaderboard(const KVLeaderboardID&, std::int64_t) {}
    virtual void ShowLeaderboards() {}
    virtual void AskFriendsPermission(std::function<void(bool)> onFinish) {
        if (onFinish) onFinish(false);
    }
    virtual void LoadFriends(std::function<void(bool, bool)> onFinish) {
        if (onFinish) onFinish(false, false);
    }
};
