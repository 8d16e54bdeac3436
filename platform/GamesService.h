#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/TestResets.h"

// Outcome of one call to the games service.
enum class GamesServiceStatus {
    Success,
    InternalError,
    NetworkError,
    NotAuthenticated,
    TimeoutError,
    ConflictError,
    NotFound,
};

const char* GamesServiceStatusName(GamesServiceStatus status);
// Parses a status name as written in the services profile; false when unknown.
bool ParseGamesServiceStatus(const std::string& text, GamesServiceStatus& out);

// An opened saved game. Empty (no name) until an open succeeds. Played time in milliseconds.
struct SavedGameMetadata {
    std::string name;
    std::int64_t playedTimeMs = 0;
    std::string description;
    std::uint64_t version = 0;  // the stored version this handle was opened from, 0 for a new game
    // The newest stored version the open saw: a commit from this handle supersedes every version up to
    // it, unless another commit came in between.
    std::uint64_t newestSeen = 0;
    bool IsOpen() const { return !name.empty(); }
};

// What a commit changes beside the bytes.
struct SavedGameUpdate {
    std::int64_t playedTimeMs = 0;
    std::string description;
    std::vector<std::uint8_t> coverPng;
};

// The saved-game part of the games service; offered only while the player is signed in.
// Every callback runs later on the main thread. Commit may be called from a worker thread.
class SavedGameClient {
public:
    virtual ~SavedGameClient() = default;

    using OpenCallback = std::function<void(GamesServiceStatus, SavedGameMetadata)>;
    using ReadCallback = std::function<void(GamesServiceStatus, std::vector<std::uint8_t>)>;

    // Opens (or creates) the saved game of that name; when versions conflict the one with the
    // longest played time wins and the others are dropped.
    virtual void OpenWithLongestPlayedTime(const std::string& name, OpenCallback done) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                              std::vector<std::uint8_t> bytes, OpenCallback done) = 0;
    using DeleteCallback = std::function<void(GamesServiceStatus)>;
    // Answers once the service has removed the saved game (or failed to).
    virtual void Delete(const SavedGameMetadata& game, DeleteCallback done) = 0;
};

// The platform's games service as the game sees it: sign-in, achievements, leaderboards, friends and
// the saved-game client. One instance per process, reached through Current(); none means a device
// without the service. Callbacks run later on the main thread.
class GamesService {
public:
    virtual ~GamesService() = default;

    using StatusCallback = std::function<void(GamesServiceStatus)>;
    using SuccessCallback = std::function<void(bool)>;

    virtual bool IsSupported() const = 0;
    virtual void Activate(bool debugLogging) = 0;
    virtual void Authenticate(bool fromButton, StatusCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The caller gave up on the sign-ins it asked for: their answers, when they come, sign nobody in.
    virtual void CancelAuthentication() {}

    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::string PlayerPictureUrl() const = 0;

    // Callbacks give the number of entries loaded.
    virtual void LoadAchievementDescriptions(std::function<void(std::size_t)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::size_t)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, SuccessCallback done) = 0;
    virtual void Increment(const std::string& achievementId, int steps, SuccessCallback done) = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, SuccessCallback done) = 0;
    virtual void ShowAchievementsScreen() = 0;
    virtual void ShowLeaderboardsScreen() = 0;
    virtual void ShowLeaderboardScreen(const std::string& leaderboardId) = 0;

    virtual void FriendsListVisibility(bool forceReload, SuccessCallback visible) = 0;
    virtual void AskForFriendsPermission(SuccessCallback accepted) = 0;
    virtual void LoadFriends(std::function<void(bool, std::vector<std::string>)> done) = 0;
    // Whether the last failed friends load needs the player's permission first.
    virtual bool LastFriendsLoadNeedsPermission() const = 0;

    // The saved-game client while signed in, otherwise null.
    virtual SavedGameClient* SavedGames() = 0;

    static GamesService* Current();
    // app/ installs the stand-in; tests install their own. Null removes the service.
    static void SetCurrent(std::shared_ptr<GamesService> service);
    static std::shared_ptr<GamesService> CurrentShared();
};
HOPLARK_TEST_RESET(Services, GamesService, [] { GamesService::SetCurrent(nullptr); });
