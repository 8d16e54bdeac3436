/*
 * Stands in for an online games service: sign-in, achievements, scores and friends live in memory,
 * saved games as numbered versions on disk. The constructor turns a profile section into the
 * outcome and frame count of the calls, which they then look up. Later counts frames on the main
 * thread before it runs a call; LaterInStorage builds on it to move file work to a worker under
 * storageMutex and bring a ready-made answer back to the main thread. A saved game has to be
 * opened first: read, commit and delete work on the handle that the open produced, and a commit
 * uses it to tell which versions it replaces.
 */
#include "platform/LocalGamesService.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"
#include "platform/ServicesProfile.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSection = "gamesService";

// Only logs. The caller keeps its default, so a bad profile field never stops the service from
// being built.
void BadField(const std::string& field, const std::string& why) {
    Log::Warning(std::string("services profile: ") + kSection + "." + field + " " + why + ", using the default");
}

// "success", "never" or a failure status name ("NetworkError", ...).
LocalGamesService::Outcome ReadOutcome(const nlohmann::json& section, const std::string& field) {
    // Starts as Success, so a missing field and a badly typed one both end as a call that
    // succeeds.
    LocalGamesService::Outcome outcome;
    auto it = section.find(field);
    if (it == section.end()) return outcome;
    if (!it->is_string()) {
        BadField(field, "is not a text");
        return outcome;
    }
    const std::string text = it->get<std::string>();
    if (text == "success") return outcome;
    if (text == "never") {
        outcome.answer = LocalGamesService::Answer::Never;
        return outcome;
    }
    // Accepted for "commit" alone; under another field the text falls through to the status parser
    // below.
    if (text == "lost-answer" && field == "commit") {
        outcome.answer = LocalGamesService::Answer::LostAnswer;
        return outcome;
    }
    if (text == "throw") {
        outcome.answer = LocalGamesService::Answer::Throw;
        return outcome;
    }
    GamesServiceStatus status;
    // The parser runs first, so status is compared only once it has been filled in. The status
    // name for success is refused because Answer::Failure must carry a real failure.
    if (!ParseGamesServiceStatus(text, status) || status == GamesServiceStatus::Success) {
        BadField(field, "is not success, never or a failure status");
        return outcome;
    }
    outcome.answer = LocalGamesService::Answer::Failure;
    outcome.failure = status;
    return outcome;
}

bool ReadBool(const nlohmann::json& section, const std::string& field, bool fallback) {
    auto it = section.find(field);
    if (it == section.end()) return fallback;
    if (!it->is_boolean()) {
        BadField(field, "is not true or false");
        return fallback;
    }
    return it->get<bool>();
}

// Account names become folder names: letters, digits, '-', '_' only.
bool SafeName(const std::string& name) {
    // Account and saved-game names are joined to paths as single folder names, so dots and
    // separators must not pass: ".." or "a/b" would lead to another folder. The limit of 64 counts
    // bytes, and an empty name is refused because it would mean the parent folder itself.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// 16u << 20 is 16,777,216 bytes. The limit is handed to reads only; WriteWholeFile passes none.
constexpr std::size_t kMaxFileBytes = 16u << 20;

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::optional<std::string> text = WholeFile::Read(path, kMaxFileBytes, true);
    if (!text) return false;
    out.assign(text->begin(), text->end());
    return true;
}

bool WriteWholeFile(const fs::path& path, const void* data, std::size_t size) {
    return WholeFile::Write(path, std::string_view(static_cast<const char*>(data), size));
}

std::string VersionStem(std::uint64_t version) { return "v" + std::to_string(version); }
}  // namespace

namespace {
// A path ending in a slash has an empty file name: "/data/dev1/" becomes "/data/dev1" here.
// Without this step parent_path() would only drop the slash, and RootBeside would put the accounts
// inside the device folder instead of beside it.
fs::path WithoutTrailingSlash(const fs::path& folder) { return folder.has_filename() ? folder : folder.parent_path(); }
}  // namespace

fs::path LocalGamesService::RootBeside(const fs::path& persistentDataFolder) {
    return WithoutTrailingSlash(persistentDataFolder).parent_path() / RootFolderName;
}

namespace {
// The device's own account: its persistent data folder's name, made safe.
std::string DeviceAccount(const fs::path& persistentDataFolder) {
    // Each byte outside the allowed set becomes '-', so "Player One" gives "Player-One" and a
    // multi-byte letter gives several dashes. After the loop SafeName can fail only on length,
    // empty or above 64, and then "player" is used.
    std::string account = WithoutTrailingSlash(persistentDataFolder).filename().string();
    for (char& c : account) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) c = '-';
    }
    if (!SafeName(account)) account = "player";
    return account;
}

// The profile names a usable account (one that replaces the device's own).
bool ProfileNamesAccount(const nlohmann::json& section) {
    // Shared by the constructor and DeviceAccountFolder, so both agree on when the device's own
    // account is replaced. The type check comes before get, which throws on a value that is not a
    // string.
    auto it = section.find("account");
    return it != section.end() && it->is_string() && SafeName(it->get<std::string>());
}
}  // namespace

std::shared_ptr<LocalGamesService> LocalGamesService::ForDevice(const fs::path& persistentDataFolder) {
    // Later depends on weak_from_this(), which works only when a shared_ptr owns the object, hence
    // make_shared rather than a plain instance.
    return std::make_shared<LocalGamesService>(RootBeside(persistentDataFolder), DeviceAccount(persistentDataFolder));
}

fs::path LocalGamesService::DeviceAccountFolder(const fs::path& persistentDataFolder) {
    // Uses the same test and the same path parts as the constructor, so for an unchanged profile a
    // non-empty result equals the accountFolder of the service made by ForDevice.
    if (ProfileNamesAccount(ServicesProfile::Section(kSection))) return {};
    return RootBeside(persistentDataFolder) / DeviceAccount(persistentDataFolder);
}

// The order matters here: the account must be settled before accountFolder is built from it, and
// accountFolder must be set before the cloud record at the end looks for stored versions. Nothing
// here may use Later, since no shared_ptr owns the object yet.
LocalGamesService::LocalGamesService(fs::path root, std::string defaultAccount) : account(std::move(defaultAccount)) {
    const nlohmann::json& section = ServicesProfile::Section(kSection);
    supported = ReadBool(section, "supported", true);
    if (ProfileNamesAccount(section)) {
        account = section["account"].get<std::string>();
    } else if (section.contains("account")) {
        BadField("account", "is not a name of letters, digits, '-' or '_'");
    }
    // The range is checked as long long before the value is read as int, so a large number is
    // rejected and not cut down to something that looks valid.
    auto frameCount = [](const nlohmann::json& value) {
        return value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 3600;
    };
    if (auto it = section.find("answerFrames"); it != section.end()) {
        if (frameCount(*it)) {
            answerFrames = it->get<int>();
        } else if (it->is_object()) {
            // Per call: {"default": N, "open": N, ...}; the calls not named take the default.
            for (const auto& [call, value] : it->items()) {
                // A bad entry is skipped on its own and the others still count. With {"default":
                // 5, "read": 20} a read waits 20 frames and an open 5; the order of the entries
                // does not matter because the default is looked up at call time.
                if (!frameCount(value)) {
                    BadField("answerFrames." + call, "is not a whole number from 1 to 3600");
                } else if (call == "default") {
                    answerFrames = value.get<int>();
                } else if (call == "silentSignIn" || call == "buttonSignIn" || call == "open" || call == "read" ||
                           call == "commit" || call == "delete") {
                    callFrames[call] = value.get<int>();
                } else {
                    BadField("answerFrames." + call, "is not a call of the service");
                }
            }
        } else {
            BadField("answerFrames", "is not a whole number from 1 to 3600 or an object of them per call");
        }
    }
    silentSignIn = ReadOutcome(section, "silentSignIn");
    buttonSignIn = ReadOutcome(section, "buttonSignIn");
    open = ReadOutcome(section, "open");
    read = ReadOutcome(section, "read");
    commit = ReadOutcome(section, "commit");
    remove = ReadOutcome(section, "delete");
    friendsVisible = ReadBool(section, "friendsVisible", true);
    friendsPermissionAccepted = ReadBool(section, "friendsPermission", true);
    if (auto it = section.find("friends"); it != section.end()) {
        // All or nothing: a single entry that is not text rejects the whole list and leaves
        // friends empty. An empty array is accepted.
        if (it->is_array() && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); })) {
            for (const auto& id : *it) friends.push_back(id.get<std::string>());
        } else {
            BadField("friends", "is not a list of texts");
        }
    }
    accountFolder = std::move(root) / account;
    // "cloudRecord": a saved game as another device left it ({"name", "playedTimeMs", "text"}),
    // stored once when the account holds no version of that name.
    if (auto it = section.find("cloudRecord"); it != section.end()) {
        const nlohmann::json& record = *it;
        // Each contains() must stand before the matching [] because the json object is const, and
        // const access to a missing key is undefined. The name becomes a folder, so it has to pass
        // SafeName as well.
        if (!record.is_object() || !record.contains("name") || !record["name"].is_string() ||
            !SafeName(record["name"].get<std::string>()) || !record.contains("text") || !record["text"].is_string() ||
            (record.contains("playedTimeMs") &&
             (!record["playedTimeMs"].is_number_integer() || record["playedTimeMs"].get<long long>() < 0))) {
            BadField("cloudRecord", "is not {\"name\", \"text\", \"playedTimeMs\"} with a safe name");
        } else {
            const std::string name = record["name"].get<std::string>();
            const std::int64_t played = record.value("playedTimeMs", std::int64_t{0});
            // The check for stored versions keeps a restart with the same profile from adding the
            // record again, and keeps it from competing with progress the player has already
            // saved.
            if (StoredVersions(name).empty()) WriteVersionForTests(name, played, record["text"].get<std::string>());
        }
    }
}

namespace {
// Each hop through the main-thread queue waits one frame; callable from any thread.
void Hop(int framesLeft, std::function<void()> call) {
    // Counts down by posting itself again. Hop(2) posts Hop(1), which posts Hop(0), which runs the
    // call: two trips through the queue. With 0 or less the call runs at once on the calling
    // thread.
    if (framesLeft <= 0) {
        call();
        return;
    }
    Engine::PostToMainThread([framesLeft, call = std::move(call)]() mutable { Hop(framesLeft - 1, std::move(call)); });
}
}  // namespace

int LocalGamesService::FramesFor(const char* call) const {
    // Reads only values set in the constructor, so a commit made from a worker thread can look up
    // its frames without a lock.
    auto it = callFrames.find(call);
    return it == callFrames.end() ? answerFrames : it->second;
}

void LocalGamesService::Later(std::function<void(LocalGamesService&)> call, int frames) {
    // The queued call holds a weak reference, so a waiting answer does not keep the service alive.
    // If the service is gone when the frames have passed, the call is dropped and its callback
    // never runs.
    std::weak_ptr<LocalGamesService> self = weak_from_this();
    Hop(frames > 0 ? frames : answerFrames, [self, call = std::move(call)] {
        if (std::shared_ptr<LocalGamesService> service = self.lock()) call(*service);
    });
}

void LocalGamesService::LaterInStorage(StorageWork work, int frames) {
    const int total = frames > 0 ? frames : answerFrames;
    Later([work = std::move(work)](LocalGamesService& s) {
        // Read here because this lambda runs on the main thread, where sign-in changes the flag.
        // The worker gets the copy and never touches the member, which storageMutex does not
        // guard.
        const bool authenticated = s.IsAuthenticated();
        Engine* engine = Engine::Current();
        if (!engine) {
            // An empty answer is legal: it means there is no callback, or that the answer is meant
            // to be lost. It therefore has to be tested before the call, here and in the worker's
            // completion below.
            if (StorageAnswer answer = work(s, authenticated)) answer();
            return;
        }
        // The worker keeps the service alive while it works; the answer needs it still there.
        std::weak_ptr<LocalGamesService> self = s.weak_from_this();
        // The first function does the work on a worker and returns the answer without running it;
        // the second receives that result and runs it. This keeps the caller's callback off the
        // worker thread.
        engine->Workers().Run<StorageAnswer>(
            [keep = s.shared_from_this(), work, authenticated] { return work(*keep, authenticated); },
            [self](TaskResult<StorageAnswer> result) {
                if (!self.lock()) return;
                if (!result.ok()) {
                    Log::Error("games service: saved-game storage failed: " + result.error);
                    return;
                }
                if (*result.value) (*result.value)();
            });
    }, std::max(1, total - 1));
}

void LocalGamesService::Activate(bool) { activated = supported; }

void LocalGamesService::Authenticate(bool fromButton, StatusCallback done) {
    const Outcome outcome = fromButton ? buttonSignIn : silentSignIn;
    // With Never, or on a device without the service, nothing is queued and done is not called, so
    // the caller needs its own time limit.
    if (!supported || outcome.answer == Answer::Never) return;
    // The answer compares this copy with the current value. If it was 0 at the call and
    // CancelAuthentication has since raised it to 1, the answer is dropped: nobody is signed in
    // and done is not called.
    const std::uint64_t generation = authenticationGeneration;
    Later(
        [outcome, generation, done = std::move(done)](LocalGamesService& service) {
            if (generation != service.authenticationGeneration) {
                Log::Warning("games service: a sign-in answered after it was given up, nobody signed in");
                return;
            }
            if (outcome.answer == Answer::Success) service.authenticated = true;
            if (done) done(outcome.answer == Answer::Success ? GamesServiceStatus::Success : outcome.failure);
        },
        FramesFor(fromButton ? "buttonSignIn" : "silentSignIn"));
}

// Invalidates the sign-ins still waiting for an answer. A player who is already signed in stays
// signed in, because authenticated is not touched.
void LocalGamesService::CancelAuthentication() { ++authenticationGeneration; }

bool LocalGamesService::IsAuthenticated() const { return supported && authenticated; }
std::string LocalGamesService::PlayerId() const { return IsAuthenticated() ? "local-" + account : ""; }
std::string LocalGamesService::PlayerName() const { return IsAuthenticated() ? account : ""; }
std::string LocalGamesService::PlayerPictureUrl() const {
    return IsAuthenticated() ? "https://players.invalid/" + account + ".png" : "";
}

void LocalGamesService::LoadAchievementDescriptions(std::function<void(std::size_t)> done) {
    Later([done = std::move(done)](LocalGamesService& s) {
        // Counts the ids this instance has recorded, not a catalogue of achievements, so a fresh
        // service reports 0.
        if (done) done(s.IsAuthenticated() ? s.achievementsUnlocked.size() + s.achievementSteps.size() : 0);
    });
}

void LocalGamesService::LoadAchievements(std::function<void(std::size_t)> done) { LoadAchievementDescriptions(std::move(done)); }

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, SuccessCallback done) {
    Later([achievementId, percent, done = std::move(done)](LocalGamesService& s) {
        bool ok = s.IsAuthenticated() && !achievementId.empty();
        // Only a report of 100 or more is recorded. A lower percentage is still answered with true
        // when the player is signed in and the id is not empty.
        if (ok && percent >= 100.0) s.achievementsUnlocked[achievementId] = true;
        if (done) done(ok);
    });
}

void LocalGamesService::Increment(const std::string& achievementId, int steps, SuccessCallback done) {
    Later([achievementId, steps, done = std::move(done)](LocalGamesService& s) {
        bool ok = s.IsAuthenticated() && !achievementId.empty() && steps > 0;
        // The [] starts an unknown id at 0, so steps of 3 and then 4 add up to 7. Zero and
        // negative steps are refused above, so a count cannot be lowered this way.
        if (ok) s.achievementSteps[achievementId] += steps;
        if (done) done(ok);
    });
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score, SuccessCallback done) {
    Later([leaderboardId, score, done = std::move(done)](LocalGamesService& s) {
        bool ok = s.IsAuthenticated() && !leaderboardId.empty();
        if (ok) {
            // emplace leaves an existing entry alone, and max then keeps the better score: 500
            // followed by 300 stays 500. A first score is stored as it is, so a negative one is
            // not raised to 0.
            auto [it, inserted] = s.scores.emplace(leaderboardId, score);
            if (!inserted) it->second = std::max(it->second, score);
        }
        if (done) done(ok);
    });
}

// The screen calls only append to screensShown, at once and without a sign-in check, so a test can
// read the order in which screens were asked for.
void LocalGamesService::ShowAchievementsScreen() { screensShown.push_back("achievements"); }
void LocalGamesService::ShowLeaderboardsScreen() { screensShown.push_back("leaderboards"); }
void LocalGamesService::ShowLeaderboardScreen(const std::string& leaderboardId) {
    screensShown.push_back("leaderboard " + leaderboardId);
}

void LocalGamesService::FriendsListVisibility(bool, SuccessCallback visible) {
    Later([visible = std::move(visible)](LocalGamesService& s) {
        if (visible) visible(s.IsAuthenticated() && s.friendsVisible);
    });
}

void LocalGamesService::AskForFriendsPermission(SuccessCallback accepted) {
    Later([accepted = std::move(accepted)](LocalGamesService& s) {
        // Permission turns visibility on for the life of this instance, so a later LoadFriends
        // succeeds. It is set before the callback, which may load the list straight away.
        if (s.IsAuthenticated() && s.friendsPermissionAccepted) s.friendsVisible = true;
        if (accepted) accepted(s.IsAuthenticated() && s.friendsPermissionAccepted);
    });
}

void LocalGamesService::LoadFriends(std::function<void(bool, std::vector<std::string>)> done) {
    Later([done = std::move(done)](LocalGamesService& s) {
        bool ok = s.IsAuthenticated() && s.friendsVisible;
        // Set before done runs, so the callback can already ask LastFriendsLoadNeedsPermission.
        // When nobody is signed in it is false: permission is not what is lacking then.
        s.friendsNeedPermission = s.IsAuthenticated() && !s.friendsVisible;
        if (done) done(ok, ok ? s.friends : std::vector<std::string>{});
    });
}

// Hands out this same object without ownership, so the pointer must not outlive the service. A
// caller may hold it for long, which is why the storage calls check the sign-in again.
SavedGameClient* LocalGamesService::SavedGames() { return IsAuthenticated() ? this : nullptr; }

bool LocalGamesService::AchievementUnlocked(const std::string& achievementId) const {
    auto it = achievementsUnlocked.find(achievementId);
    return it != achievementsUnlocked.end() && it->second;
}
int LocalGamesService::AchievementSteps(const std::string& achievementId) const {
    auto it = achievementSteps.find(achievementId);
    return it == achievementSteps.end() ? 0 : it->second;
}
std::int64_t LocalGamesService::BestScore(const std::string& leaderboardId) const {
    auto it = scores.find(leaderboardId);
    // 0 also stands for "no score reported", so a caller cannot tell that apart from a best score
    // of 0.
    return it == scores.end() ? 0 : it->second;
}

fs::path LocalGamesService::GameFolder(const std::string& name) const { return accountFolder / name; }

std::vector<LocalGamesService::StoredVersion> LocalGamesService::ListVersions(const std::string& name) const {
    std::vector<StoredVersion> versions;
    std::error_code ec;
    fs::directory_iterator it(GameFolder(name), ec);
    // A folder that does not exist yet ends here, so a game that was never saved is an empty list
    // and not an error.
    if (ec) return versions;
    for (const auto& entry : it) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".meta.json";
        // ".meta.json" has 10 characters, so names of 11 or fewer are skipped: "v.meta.json" is
        // out, "v1.meta.json" with 12 is in. The version number itself is taken from the file's
        // content, not from its name.
        if (file.size() <= suffix.size() + 1 || file[0] != 'v' || !file.ends_with(suffix)) continue;
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(entry.path(), bytes)) continue;
        // The final false makes broken JSON come back as a discarded value instead of an
        // exception. That value is not an object, so the check below skips this version and the
        // others are still listed.
        nlohmann::json meta = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!meta.is_object() || !meta.contains("version") || !meta["version"].is_number_unsigned() ||
            !meta.contains("playedTimeMs") || !meta["playedTimeMs"].is_number_integer()) {
            Log::Warning("games service: ignoring unreadable saved-game version " + entry.path().string());
            continue;
        }
        StoredVersion v;
        v.version = meta["version"].get<std::uint64_t>();
        v.playedTimeMs = meta["playedTimeMs"].get<std::int64_t>();
        if (meta.contains("description") && meta["description"].is_string()) v.description = meta["description"];
        versions.push_back(v);
    }
    // Callers take versions.back() as the newest, so the ascending order is part of the contract.
    // Directory order is unspecified, and sorting by name would put v10 before v9.
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    return versions;
}

std::vector<LocalGamesService::StoredVersion> LocalGamesService::StoredVersions(const std::string& name) const {
    // The mutex is not recursive. Code that already holds it must call ListVersions; calling this
    // method from there would lock the same mutex twice.
    std::lock_guard<std::mutex> lock(storageMutex);
    return ListVersions(name);
}

bool LocalGamesService::WriteVersion(const std::string& name, std::uint64_t version, const SavedGameUpdate& update,
                                     const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // No error is reported when the folder already exists, so this serves the first commit and
    // later ones alike.
    fs::create_directories(GameFolder(name), ec);
    if (ec) return false;
    const fs::path stem = GameFolder(name) / VersionStem(version);
    nlohmann::json meta = {{"version", version}, {"playedTimeMs", update.playedTimeMs}, {"description", update.description}};
    const std::string metaText = meta.dump(2);
    // The meta file goes last: a version without it was never completed and is not seen.
    return WriteWholeFile(fs::path(stem) += ".data", bytes.data(), bytes.size()) &&
           WriteWholeFile(fs::path(stem) += ".png", update.coverPng.data(), update.coverPng.size()) &&
           WriteWholeFile(fs::path(stem) += ".meta.json", metaText.data(), metaText.size());
}

void LocalGamesService::RemoveVersion(const std::string& name, std::uint64_t version) {
    const fs::path stem = GameFolder(name) / VersionStem(version);
    std::error_code ec;
    // The meta file goes first, the reverse of WriteVersion. If the process stops in between, what
    // is left has no meta file: it is not listed, and RemoveUnfinishedFiles picks it up. Files
    // that are already missing do no harm.
    fs::remove(fs::path(stem) += ".meta.json", ec);
    fs::remove(fs::path(stem) += ".data", ec);
    fs::remove(fs::path(stem) += ".png", ec);
}

bool LocalGamesService::ReadsBack(const std::string& name, std::uint64_t version, const std::vector<std::uint8_t>& bytes) const {
    std::vector<std::uint8_t> stored;
    // Compares the data byte for byte and then checks that the meta file can be parsed and lists
    // this version. The cover is not compared.
    if (!ReadWholeFile(fs::path(GameFolder(name) / VersionStem(version)) += ".data", stored) || stored != bytes) return false;
    const auto listed = ListVersions(name);
    return std::any_of(listed.begin(), listed.end(), [version](const auto& v) { return v.version == version; });
}

void LocalGamesService::RemoveUnfinishedFiles(const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(GameFolder(name), ec);
    if (ec) return;
    // Paths are gathered first and deleted after the loop, because it is unspecified whether a
    // directory iterator notices changes made while it runs.
    std::vector<fs::path> unfinished;
    for (const auto& entry : it) {
        const std::string file = entry.path().filename().string();
        // Temporary files of interrupted writes, and versions whose meta file (written last) never came.
        bool remove = file.find(".tmp-") != std::string::npos;
        for (const char* suffix : {".data", ".png"}) {
            if (!remove && file.ends_with(suffix)) {
                const std::string stem = file.substr(0, file.size() - std::string_view(suffix).size());
                // For "v3.data" the stem is "v3", and the file goes when "v3.meta.json" does not
                // exist. A commit being written looks the same for a moment, so the caller must
                // hold storageMutex to keep the two apart.
                remove = !fs::exists(GameFolder(name) / (stem + ".meta.json"), ec);
            }
        }
        if (remove) unfinished.push_back(entry.path());
    }
    for (const auto& path : unfinished) {
        Log::Info("games service: removing " + path.filename().string() + " left by an interrupted upload");
        fs::remove(path, ec);
    }
}

bool LocalGamesService::WriteVersionForTests(const std::string& name, std::int64_t playedTimeMs, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(storageMutex);
    auto versions = ListVersions(name);
    // One above the newest, starting at 1, because version 0 in a handle means that nothing was
    // ever written.
    std::uint64_t next = versions.empty() ? 1 : versions.back().version + 1;
    SavedGameUpdate update;
    update.playedTimeMs = playedTimeMs;
    update.description = "written for a test";
    return WriteVersion(name, next, update, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void LocalGamesService::OpenWithLongestPlayedTime(const std::string& name, OpenCallback done) {
    // Copied so that the queued work carries its own outcome and does not read the service's
    // members from the worker.
    const Outcome outcome = open;
    if (outcome.answer == Answer::Never) return;
    LaterInStorage([name, outcome, done = std::move(done)](LocalGamesService& s, bool authenticated) -> StorageAnswer {
        auto answer = [done](GamesServiceStatus status, SavedGameMetadata handle) -> StorageAnswer {
            if (!done) return nullptr;
            return [done, status, handle = std::move(handle)] { done(status, handle); };
        };
        // The configured failure comes before the sign-in and name checks, so a profile that asks
        // for "NetworkError" gets it whatever the state. The storage is not touched in that case.
        if (outcome.answer != Answer::Success) return answer(outcome.failure, SavedGameMetadata{});
        if (!authenticated) return answer(GamesServiceStatus::NotAuthenticated, SavedGameMetadata{});
        if (!SafeName(name)) return answer(GamesServiceStatus::InternalError, SavedGameMetadata{});
        SavedGameMetadata handle;
        handle.name = name;
        {
            std::lock_guard<std::mutex> lock(s.storageMutex);
            s.RemoveUnfinishedFiles(name);
            auto versions = s.ListVersions(name);
            // With no versions the open still succeeds, and the handle keeps its default version;
            // a first commit then creates v1.
            if (!versions.empty()) {
                // Conflict rule: the longest played time wins (the newest among equals); the rest go.
                auto best = std::max_element(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
                    return a.playedTimeMs != b.playedTimeMs ? a.playedTimeMs < b.playedTimeMs : a.version < b.version;
                });
                handle.version = best->version;
                // The winner and the newest can differ. With v3 played 90000 ms and v5 played 5000
                // ms, version is 3 and newestSeen is 5. The commit compares newestSeen with the
                // store, so it knows that v5 was seen too and may be replaced.
                handle.newestSeen = versions.back().version;
                handle.playedTimeMs = best->playedTimeMs;
                handle.description = best->description;
                // The others stay until a commit over the winner is written and read back: if the
                // winner turns out unreadable, an older version is still there.
            }
        }
        return answer(GamesServiceStatus::Success, std::move(handle));
    }, FramesFor("open"));
}

void LocalGamesService::ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) {
    const Outcome outcome = read;
    if (outcome.answer == Answer::Never) return;
    LaterInStorage([game, outcome, done = std::move(done)](LocalGamesService& s, bool authenticated) -> StorageAnswer {
        auto answer = [done](GamesServiceStatus status, std::vector<std::uint8_t> bytes) -> StorageAnswer {
            if (!done) return nullptr;
            return [done, status, bytes = std::move(bytes)] { done(status, bytes); };
        };
        if (outcome.answer != Answer::Success) return answer(outcome.failure, {});
        if (!authenticated) return answer(GamesServiceStatus::NotAuthenticated, {});
        if (!game.IsOpen()) return answer(GamesServiceStatus::InternalError, {});
        std::vector<std::uint8_t> bytes;
        if (game.version == 0) return answer(GamesServiceStatus::Success, bytes);  // never written
        std::lock_guard<std::mutex> lock(s.storageMutex);
        fs::path file = s.GameFolder(game.name) / VersionStem(game.version);
        file += ".data";
        // Reads exactly the version the open chose, even if a newer one exists. NotFound also
        // covers a version that a commit has removed since the open.
        if (!ReadWholeFile(file, bytes)) return answer(GamesServiceStatus::NotFound, {});
        return answer(GamesServiceStatus::Success, std::move(bytes));
    }, FramesFor("read"));
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                     std::vector<std::uint8_t> bytes, OpenCallback done) {
    // May run on a worker thread: the storage work is handed on with the answer's frames.
    const Outcome outcome = commit;
    if (outcome.answer == Answer::Never) return;
    // As a platform call made from a worker thread can: raise instead of answering.
    if (outcome.answer == Answer::Throw) throw std::runtime_error("games service: the commit raised an error");
    auto work = [game, update, bytes = std::move(bytes), outcome, done = std::move(done)](LocalGamesService& s,
                                                                                      bool authenticated) -> StorageAnswer {
        auto answer = [done](GamesServiceStatus status, SavedGameMetadata handle) -> StorageAnswer {
            if (!done) return nullptr;
            return [done, status, handle = std::move(handle)] { done(status, handle); };
        };
        // Tests for Failure and not for "anything but Success", because LostAnswer has to go on
        // and store the data. Failed commits hand back the caller's own handle unchanged, so it
        // can be tried again.
        if (outcome.answer == Answer::Failure) return answer(outcome.failure, game);
        if (!authenticated) return answer(GamesServiceStatus::NotAuthenticated, game);
        if (!game.IsOpen() || !SafeName(game.name)) return answer(GamesServiceStatus::InternalError, game);
        std::lock_guard<std::mutex> lock(s.storageMutex);
        auto versions = s.ListVersions(game.name);
        const std::uint64_t latest = versions.empty() ? 0 : versions.back().version;
        // Adding 1 to the highest value would wrap to 0, which ReadBinaryData takes as never
        // written.
        if (latest == std::numeric_limits<std::uint64_t>::max()) {
            Log::Error("games service: saved game " + game.name + " is at the last version number, commit refused");
            return answer(GamesServiceStatus::InternalError, game);
        }
        SavedGameMetadata written = game;
        written.version = latest + 1;
        // The new handle counts as having seen its own version, so the next commit can build on it
        // without another open.
        written.newestSeen = written.version;
        written.playedTimeMs = update.playedTimeMs;
        written.description = update.description;
        if (!s.WriteVersion(game.name, written.version, update, bytes) || !s.ReadsBack(game.name, written.version, bytes)) {
            // Takes away the half-written or unreadable version so that no open can choose it. The
            // older versions have not been touched at this point.
            s.RemoveVersion(game.name, written.version);
            return answer(GamesServiceStatus::InternalError, game);
        }
        // A commit supersedes every version its open saw; when another commit came in since, both
        // stay as a conflict that the next open resolves.
        if (game.newestSeen == latest) {
            for (const auto& v : versions) s.RemoveVersion(game.name, v.version);
        }
        // Placed after the write and the clean-up: the store looks the same as after a normal
        // commit, and only the callback is missing.
        if (outcome.answer == Answer::LostAnswer) return nullptr;
        return answer(GamesServiceStatus::Success, written);
    };
    LaterInStorage(std::move(work), FramesFor("commit"));
}

void LocalGamesService::Delete(const SavedGameMetadata& game, DeleteCallback done) {
    const Outcome outcome = remove;
    if (outcome.answer == Answer::Never) return;
    LaterInStorage([game, outcome, done = std::move(done)](LocalGamesService& s, bool authenticated) -> StorageAnswer {
        auto answer = [done](GamesServiceStatus status) -> StorageAnswer {
            if (!done) return nullptr;
            return [done, status] { done(status); };
        };
        if (outcome.answer != Answer::Success) return answer(outcome.failure);
        if (!authenticated) return answer(GamesServiceStatus::NotAuthenticated);
        if (!game.IsOpen() || !SafeName(game.name)) return answer(GamesServiceStatus::InternalError);
        std::lock_guard<std::mutex> lock(s.storageMutex);
        std::error_code ec;
        // Removes the whole folder with every version, including ones the handle never saw. A
        // folder that is already gone sets no error, so deleting twice succeeds both times.
        fs::remove_all(s.GameFolder(game.name), ec);
        return answer(ec ? GamesServiceStatus::InternalError : GamesServiceStatus::Success);
    }, FramesFor("delete"));
}
