/*
 * Passes sign-in, achievement, leaderboard and friends requests to the platform service, after
 * checking that it is there and, for many of them, that the player is signed in. Each sign-in
 * waits in pendingSignIns until the platform answers, Update finds it too old, or AbandonSignIns
 * ends it. All three go through FinishSignIn, which removes the entry by id, so the first to
 * arrive decides and later ones are ignored. The calls that take an achievement type search the
 * list given to Create, so they do nothing until it has been filled.
 */
#include "services/KVGameServicesAndroid.h"

#include <algorithm>
#include <memory>

#include "core/KVDebug.h"
#include "engine/Time.h"

namespace {
// Looked up at each use rather than kept, and may be null. GameServicesSupported is false for
// null, so code that has passed that check, or found the player SignedIn, uses the result
// directly.
GamesService* Platform() { return GamesService::Current(); }
}  // namespace

bool KVGameServicesAndroid::GameServicesSupported() {
    GamesService* service = Platform();
    return service && service->IsSupported();
}

GameServicesSignedIn KVGameServicesAndroid::IsSignedIn() {
    // The platform's own state comes first: a player already authenticated counts as SignedIn even
    // while another sign-in is waiting.
    if (GameServicesSupported() && Platform()->IsAuthenticated()) return GameServicesSignedIn::SignedIn;
    return signingIn ? GameServicesSignedIn::StillSigningIn : GameServicesSignedIn::NotSignedIn;
}

void KVGameServicesAndroid::Create() {
    KVDebug::Log("KVGameServices:: Create");
    if (!GameServicesSupported()) {
        KVDebug::Log("KVGameServices:: NOT SUPPORTED");
        return;
    }
    Platform()->Activate(true);
}

void KVGameServicesAndroid::Create(std::vector<KVAchievementID> achievements) {
    // The list is kept even when the service is unsupported, and the leaderboards set by an
    // earlier call stay as they were.
    achievementsArray = std::move(achievements);
    Create();
}

void KVGameServicesAndroid::Create(std::vector<KVLeaderboardID> leaderboards) {
    leaderboardsArray = std::move(leaderboards);
    Create();
}

void KVGameServicesAndroid::Create(std::vector<KVAchievementID> achievements, std::vector<KVLeaderboardID> leaderboards) {
    achievementsArray = std::move(achievements);
    leaderboardsArray = std::move(leaderboards);
    Create();
}

void KVGameServicesAndroid::SignIn(bool fromUserInput, SignInCallback onFinished) {
    KVDebug::Log("KVGameServices:: Signing In");
    if (!GameServicesSupported()) {
        KVDebug::Log("KVGameServices:: NOT SUPPORTED");
        // Here the callback runs before SignIn returns, so a caller must be ready for an answer
        // during the call.
        if (onFinished) onFinished(GameServicesSignedIn::NotSignedIn);
        return;
    }
    const std::uint64_t id = nextSignInId++;
    // Queued before Authenticate is called: a service that answers at once would otherwise find no
    // entry in FinishSignIn, and the sign-in would then wait for the timeout.
    pendingSignIns.push_back({id, fromUserInput, Time::realtimeSinceStartup(), std::move(onFinished)});
    signingIn = true;
    // The answer may come after this object has gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<KVGameServicesAndroid> self(this);
    Platform()->Authenticate(fromUserInput, [self, id](GamesServiceStatus status) {
        if (KVGameServicesAndroid* me = self.Get()) {
            me->FinishSignIn(id, status == GamesServiceStatus::Success ? GameServicesSignedIn::SignedIn : GameServicesSignedIn::NotSignedIn,
                             GamesServiceStatusName(status));
        }
    });
}

void KVGameServicesAndroid::Update() {
    const float now = Time::realtimeSinceStartup();
    // Ids are gathered first because FinishSignIn erases from pendingSignIns, which would break a
    // loop over it. A sign-in begun at 5.0 seconds expires at the first update at or after 15.0.
    std::vector<std::uint64_t> expired;
    for (const auto& pending : pendingSignIns) {
        if (now - pending.startedAt >= SignInTimeoutSeconds) expired.push_back(pending.id);
    }
    if (expired.empty()) return;
    // The platform is told too, so a late answer cannot sign in what was counted as failed; while a
    // younger sign-in still waits, its answer decides.
    if (expired.size() == pendingSignIns.size()) {
        // With sign-ins begun at 0 and 4 seconds, only the first has expired at 10, one of two, so
        // the platform is left to go on. At 14 the second is the only one left and has expired, so
        // the platform is told to stop.
        if (GamesService* service = Platform()) service->CancelAuthentication();
    }
    for (std::uint64_t id : expired) FinishSignIn(id, GameServicesSignedIn::NotSignedIn, "no answer within 10 seconds");
}

void KVGameServicesAndroid::AbandonSignIns(const std::string& reason) {
    if (pendingSignIns.empty()) return;
    if (GamesService* service = Platform()) service->CancelAuthentication();
    // Working from a list of ids means that a sign-in started by one of the callbacks is not ended
    // along with the old ones.
    std::vector<std::uint64_t> ids;
    for (const auto& pending : pendingSignIns) ids.push_back(pending.id);
    for (std::uint64_t id : ids) FinishSignIn(id, GameServicesSignedIn::NotSignedIn, reason);
}

void KVGameServicesAndroid::FinishSignIn(std::uint64_t id, GameServicesSignedIn result, const std::string& reason) {
    auto it = std::find_if(pendingSignIns.begin(), pendingSignIns.end(), [id](const auto& p) { return p.id == id; });
    if (it == pendingSignIns.end()) {
        KVDebug::Log("KVGameServices:: a sign-in answered after it was given up, ignored");
        return;
    }
    // Taken out of the list before its callback runs, because the callback may call SignIn again
    // and move the vector's contents. It also means signingIn already counts only the other
    // sign-ins when the callback asks for the state.
    PendingSignIn pending = std::move(*it);
    pendingSignIns.erase(it);
    signingIn = !pendingSignIns.empty();
    if (result == GameServicesSignedIn::SignedIn) {
        KVDebug::Log(pending.fromUserInput ? "KVGameServices:: Successfully Signed In With Button"
                                           : "KVGameServices:: Successfully Signed In");
    } else {
        KVDebug::LogError((pending.fromUserInput ? "KVGameServices:: Failed to sign in with button. Reason: "
                                                 : "KVGameServices:: Failed to sign in. Reason: ") +
                          reason);
    }
    if (pending.onFinished) pending.onFinished(result);
}

void KVGameServicesAndroid::SignOut() { KVDebug::Log("KVGameServices:: Sign Out"); }

std::string KVGameServicesAndroid::GetUserID() {
    // Empty unless signed in. SignedIn is only returned when the platform service exists, so the
    // call through Platform() needs no check of its own.
    return IsSignedIn() == GameServicesSignedIn::SignedIn ? Platform()->PlayerId() : std::string();
}
std::string KVGameServicesAndroid::GetUserName() {
    return IsSignedIn() == GameServicesSignedIn::SignedIn ? Platform()->PlayerName() : std::string();
}
std::string KVGameServicesAndroid::GetUserProfilePictureURL() {
    return IsSignedIn() == GameServicesSignedIn::SignedIn ? Platform()->PlayerPictureUrl() : std::string();
}

void KVGameServicesAndroid::LoadAchievements() {
    KVDebug::Log("KVGameServices:: Loading Achievements");
    if (!GameServicesSupported()) return;
    // The descriptions and the achievements are two separate requests, and neither waits for the
    // other. The counts are only used for the log, and a count of zero logs nothing.
    Platform()->LoadAchievementDescriptions([](std::size_t count) {
        if (count > 0) KVDebug::Log("KVGameServices:: Achievement Descriptions Loaded");
    });
    Platform()->LoadAchievements([](std::size_t count) {
        if (count > 0) KVDebug::Log("KVGameServices:: Achievements Loaded");
    });
}

void KVGameServicesAndroid::ShowAchievements() {
    KVDebug::Log("KVGameServices:: Show Achievements");
    if (!GameServicesSupported()) {
        KVDebug::Log("KVGameServices:: Unsupported");
        // An unsupported device is announced through this action, so that the game can react. A
        // player who is merely not signed in gets no screen and no signal.
        unsupportedPlatformAction.Raise();
        return;
    }
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return;
    KVDebug::Log("KVGameServices:: Show social");
    Platform()->ShowAchievementsScreen();
}

void KVGameServicesAndroid::ShowLeaderboards() {
    if (!GameServicesSupported()) {
        KVDebug::Log("KVGameServices:: Unsupported");
        unsupportedPlatformAction.Raise();
        return;
    }
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return;
    KVDebug::Log("KVGameServices:: Show leaderboards");
    Platform()->ShowLeaderboardsScreen();
}

void KVGameServicesAndroid::ShowLeaderboard(const KVLeaderboardID& leaderboard) {
    if (!GameServicesSupported()) {
        KVDebug::Log("KVGameServices:: Unsupported");
        unsupportedPlatformAction.Raise();
        return;
    }
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return;
    KVDebug::Log("KVGameServices:: Show Leaderboard '" + leaderboard.androidID + "'");
    Platform()->ShowLeaderboardScreen(leaderboard.androidID);
}

bool KVGameServicesAndroid::Unlock(const KVAchievementID& achievement, const char* logPrefix) {
    // The answer comes later, so the flag read on return is only set by a service that answers at once.
    auto succeeded = std::make_shared<bool>(false);
    // Name and prefix are copied because the answer may come after the caller's achievement and
    // text have gone. The shared flag outlives this call for the same reason. Callers check the
    // sign-in first, as Platform() is used here unchecked.
    const std::string name = achievement.name;
    const std::string prefix = logPrefix;
    Platform()->ReportProgress(achievement.androidID, 100.0, [succeeded, name, prefix](bool ok) {
        *succeeded = ok;
        if (ok) {
            KVDebug::Log(prefix.empty() ? "KVGameServices:: Achievement unlocked successfully"
                                        : prefix + name + " reported successfully");
        } else {
            KVDebug::LogError(prefix.empty() ? "KVGameServices:: Achievement unlock was unsuccessful"
                                             : prefix + name + " was unsuccessful");
        }
    });
    return *succeeded;
}

bool KVGameServicesAndroid::UnlockAchievement(const KVAchievementID& achievement) {
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return false;
    return Unlock(achievement, "");
}

bool KVGameServicesAndroid::UnlockAchievement(AchievementType type, std::int64_t value) {
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return false;
    bool result = false;
    for (const auto& achievement : achievementsArray) {
        // Every achievement of the type whose goal has been reached is reported. With goals 10, 50
        // and 100, a value of 60 reports the first two. Nothing here remembers earlier reports, so
        // the next call with 60 reports them again.
        if (achievement.type == type && value >= achievement.goal) {
            // Unlock stands to the left of the || so that it runs for each match. The other way
            // round, the first success would stop the rest from being reported.
            result = Unlock(achievement, "KVGameServices:: Unlock Achievement ") || result;
        }
    }
    return result;
}

bool KVGameServicesAndroid::UnlockAchievementExact(AchievementType type, std::int64_t value) {
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return false;
    bool result = false;
    for (const auto& achievement : achievementsArray) {
        // Only an equal goal counts: with goals 10, 50 and 100, a value of 50 reports the second
        // alone and 60 reports none.
        if (achievement.type == type && value == achievement.goal) {
            result = Unlock(achievement, "KVGameServices:: UnlockAchievement ") || result;
        }
    }
    return result;
}

void KVGameServicesAndroid::IncrementAchievement(const KVAchievementID& achievement, int value) {
    if (!GameServicesSupported()) return;
    // A oneRun achievement has to be reached by a single value, so smaller ones are dropped and
    // not added up. With a goal of 20, a value of 15 sends nothing when oneRun is set, and
    // otherwise adds 15.
    if (achievement.oneRun && value < achievement.goal) return;
    Platform()->Increment(achievement.androidID, value, [](bool ok) {
        if (ok) {
            KVDebug::Log("KVGameServices:: Achievement increment successful");
        } else {
            KVDebug::LogError("KVGameServices:: Achievement increment was unsuccessful");
        }
    });
}

void KVGameServicesAndroid::IncrementAchievement(AchievementType type, int value) {
    for (const auto& achievement : achievementsArray) {
        if (achievement.type != type) continue;
        if (!achievement.incremental) {
            // UnlockAchievement goes through the whole list for this type itself, so the loop ends
            // here. Carrying on would report the same achievements again for each further one that
            // is not incremental.
            UnlockAchievement(type, value);
            return;
        }
        if (achievement.oneRun && value < achievement.goal) continue;
        IncrementAchievement(achievement, value);
    }
}

void KVGameServicesAndroid::IncrementAchievementExact(AchievementType type, int value) {
    for (const auto& achievement : achievementsArray) {
        if (achievement.type != type) continue;
        if (!achievement.incremental) {
            UnlockAchievementExact(type, value);
            return;
        }
        // An incremental achievement moves only when the value equals its goal, and then by the
        // full value: with a goal of 5, a value of 5 sends an increment of 5, while 4 and 6 send
        // nothing.
        if (value != achievement.goal) continue;
        IncrementAchievement(achievement, value);
    }
}

void KVGameServicesAndroid::UpdateLeaderboard(const KVLeaderboardID& leaderboard, std::int64_t score) {
    // A score that arrives while the player is not signed in is dropped, not kept for later.
    if (IsSignedIn() != GameServicesSignedIn::SignedIn) return;
    Platform()->ReportScore(leaderboard.androidID, score, [](bool ok) {
        if (ok) {
            KVDebug::Log("KVGameServices:: Score posted to leaderboard successfully");
        } else {
            KVDebug::LogError("KVGameServices:: Score not posted to leaderboard");
        }
    });
}

void KVGameServicesAndroid::AskFriendsPermission(std::function<void(bool)> onFinish) {
    if (!GameServicesSupported()) {
        if (onFinish) onFinish(false);
        return;
    }
    // Visibility is asked first, so a player whose friends list can already be seen is not
    // prompted. The callback is captured by copy through both steps, as it may run long after this
    // call returns.
    Platform()->FriendsListVisibility(true, [onFinish](bool visible) {
        if (visible) {
            if (onFinish) onFinish(true);
            return;
        }
        // The service is looked up again because it may have gone while the first answer was on
        // its way. In that case the caller is still told false.
        if (GamesService* service = Platform()) {
            service->AskForFriendsPermission([onFinish](bool accepted) {
                if (onFinish) onFinish(accepted);
            });
        } else if (onFinish) {
            onFinish(false);
        }
    });
}

void KVGameServicesAndroid::LoadFriends(std::function<void(bool, bool)> onFinish) {
    if (!GameServicesSupported()) {
        if (onFinish) onFinish(false, false);
        return;
    }
    Ref<KVGameServicesAndroid> self(this);
    Platform()->LoadFriends([self, onFinish](bool ok, std::vector<std::string> ids) {
        KVDebug::Log("KVGameServices:: LoadFriends finished");
        KVGameServicesAndroid* me = self.Get();
        if (ok) {
            // Stored before onFinish runs, so the callback can read the new list. If this object
            // has gone, the ids are dropped but the caller still hears of the success.
            if (me) me->friendIDsList = std::move(ids);
            if (onFinish) onFinish(true, false);
        } else {
            GamesService* service = Platform();
            // The second value tells a failure for want of permission from any other, so the
            // caller can decide whether to use AskFriendsPermission. A failed load leaves the
            // earlier friends list in place.
            if (onFinish) onFinish(false, service && service->LastFriendsLoadNeedsPermission());
        }
    });
}
