#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/GamesService.h"

// The games service's local stand-in. It keeps the cloud saved games where the real service would,
// off the game's own files: in <accounts folder>/<account>/<saved game name>/, one version per commit
// (v<N>.data bytes, v<N>.png cover, v<N>.meta.json played time and description; the meta file is
// written last and marks the version as complete). An open picks the version with the longest played
// time and removes nothing; a commit from the latest version, once read back, removes the versions it
// supersedes. Files of interrupted commits are cleared at the next open. Answers arrive a few frames
// later on the main thread; the saved games' file work runs on the engine's workers in the last of those
// frames, so no frame waits for the disk.
// Behaviour comes from the services profile section "gamesService" (a bad field logs and keeps its default):
//   "supported"          false: a device without the service (default true)
//   "account"            the player, also the folder name: letters, digits, '-', '_' (default: the
//                        device's own account, see ForDevice)
//   "answerFrames"       frames until each answer, 1 to 3600 (default 2), or per call
//                        {"default": N, "silentSignIn" | "buttonSignIn" | "open" | "read" | "commit" |
//                        "delete": N}
//   "silentSignIn", "buttonSignIn", "open", "read", "commit", "delete"
//                        "success" (default), "never" (no answer at all), a failure status
//                        ("InternalError", "NetworkError", "NotAuthenticated", "TimeoutError",
//                        "ConflictError", "NotFound"), or for "commit" also "throw" (the call raises
//                        on the worker thread that makes it) and "lost-answer" (stored, but the
//                        answer never comes, as when the game is killed before it)
//   "friends"            the friends' player ids (default none)
//   "friendsVisible", "friendsPermission"   whether the list is visible / the player allows it (true)
class LocalGamesService : public GamesService,
                          public SavedGameClient,
                          public std::enable_shared_from_this<LocalGamesService> {
public:
    // The accounts folder for a persistent data folder: its sibling "hoplark-games-service", so every
    // device (persistent data folder) beside it reaches the same accounts, as phones reach one service.
    static std::filesystem::path RootBeside(const std::filesystem::path& persistentDataFolder);
    static constexpr const char* RootFolderName = "hoplark-games-service";
    // The stand-in for the device: accounts beside its folder; unless the profile names an account,
    // the device's own, named after its folder, so devices share an account only when told to.
    static std::shared_ptr<LocalGamesService> ForDevice(const std::filesystem::path& persistentDataFolder);
    // The folder of that device's own account, or an empty path when the profile names the account
    // (one other devices may share).
    static std::filesystem::path DeviceAccountFolder(const std::filesystem::path& persistentDataFolder);

    // Reads the profile section now; later profile changes need a new instance.
    explicit LocalGamesService(std::filesystem::path accountsFolder, std::string defaultAccount = "player");

    bool IsSupported() const override { return supported; }
    void Activate(bool debugLogging) override;
    void Authenticate(bool fromButton, StatusCallback done) override;
    bool IsAuthenticated() const override;
    void CancelAuthentication() override;
    std::string PlayerId() const override;
    std::string PlayerName() const override;
    std::string PlayerPictureUrl() const override;
    void LoadAchievementDescriptions(std::function<void(std::size_t)> done) override;
    void LoadAchievements(std::function<void(std::size_t)> done) override;
    void ReportProgress(const std::string& achievementId, double percent, SuccessCallback done) override;
    void Increment(const std::string& achievementId, int steps, SuccessCallback done) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score, SuccessCallback done) override;
    void ShowAchievementsScreen() override;
    void ShowLeaderboardsScreen() override;
    void ShowLeaderboardScreen(const std::string& leaderboardId) override;
    void FriendsListVisibility(bool forceReload, SuccessCallback visible) override;
    void AskForFriendsPermission(SuccessCallback accepted) override;
    void LoadFriends(std::function<void(bool, std::vector<std::string>)> done) override;
    bool LastFriendsLoadNeedsPermission() const override { return friendsNeedPermission; }
    SavedGameClient* SavedGames() override;

    void OpenWithLongestPlayedTime(const std::string& name, OpenCallback done) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<std::uint8_t> bytes,
                      OpenCallback done) override;
    void Delete(const SavedGameMetadata& game, DeleteCallback done) override;

    // What the player would see in the service (for tests and the headless transcript).
    bool AchievementUnlocked(const std::string& achievementId) const;
    int AchievementSteps(const std::string& achievementId) const;
    std::int64_t BestScore(const std::string& leaderboardId) const;
    const std::vector<std::string>& ScreensShown() const { return screensShown; }
    const std::filesystem::path& AccountFolder() const { return accountFolder; }

    // A version of a saved game as stored.
    struct StoredVersion {
        std::uint64_t version = 0;
        std::int64_t playedTimeMs = 0;
        std::string description;
    };
    std::vector<StoredVersion> StoredVersions(const std::string& name) const;
    // Writes a complete version as another device would, without touching the other versions.
    bool WriteVersionForTests(const std::string& name, std::int64_t playedTimeMs, const std::string& bytes);

public:
    enum class Answer { Success, Failure, Never, Throw, LostAnswer };
    struct Outcome {
        Answer answer = Answer::Success;
        GamesServiceStatus failure = GamesServiceStatus::InternalError;
    };

private:

    // Runs the call on the main thread after `frames` frames (0: answerFrames); dropped if this service
    // is gone.
    void Later(std::function<void(LocalGamesService&)> call, int frames = 0);
    // What storage work hands back to the main thread: the answer to run there (may be empty).
    using StorageAnswer = std::function<void()>;
    // File work under storageMutex; it reads no other state of the service but `authenticated`, the
    // sign-in state taken on the main thread as the work was handed over.
    using StorageWork = std::function<StorageAnswer(LocalGamesService&, bool authenticated)>;
    // As Later, but `work` runs on the engine's workers after frames - 1 frames (0: answerFrames) and
    // its answer on the main thread at the next frame, so a worker that keeps up answers in the same
    // frame as Later would. Without an engine it runs in place.
    void LaterInStorage(StorageWork work, int frames);
    int FramesFor(const char* call) const;
    std::filesystem::path GameFolder(const std::string& name) const;
    std::vector<StoredVersion> ListVersions(const std::string& name) const;  // caller holds storageMutex
    bool WriteVersion(const std::string& name, std::uint64_t version, const SavedGameUpdate& update,
                      const std::vector<std::uint8_t>& bytes);  // caller holds storageMutex
    void RemoveVersion(const std::string& name, std::uint64_t version);  // caller holds storageMutex
    // The version is listed and its bytes read back as written; caller holds storageMutex.
    bool ReadsBack(const std::string& name, std::uint64_t version, const std::vector<std::uint8_t>& bytes) const;
    // Temporary and meta-less files of interrupted commits; caller holds storageMutex.
    void RemoveUnfinishedFiles(const std::string& name);

    std::filesystem::path accountFolder;
    bool supported = true;
    std::string account;
    int answerFrames = 2;
    std::map<std::string, int, std::less<>> callFrames;  // per-call answer frames from the profile
    Outcome silentSignIn, buttonSignIn, open, read, commit, remove;
    std::vector<std::string> friends;
    bool friendsVisible = true;
    bool friendsPermissionAccepted = true;

    bool authenticated = false;
    std::uint64_t authenticationGeneration = 0;  // bumped by CancelAuthentication
    bool activated = false;
    bool friendsNeedPermission = false;
    std::map<std::string, int> achievementSteps;  // 100 = unlocked by progress report
    std::map<std::string, bool> achievementsUnlocked;
    std::map<std::string, std::int64_t> scores;
    std::vector<std::string> screensShown;
    mutable std::mutex storageMutex;  // commits come from a worker thread
};
