/*
 * Takes the parsed options all the way to an exit code: 0 for success, 1 for a failed expectation
 * or report, 2 for a set-up or script that cannot be used. Run first settles the data folder and
 * the services profile, then either prints the requested reports and leaves, or claims the user
 * folder and plays. Playing goes through StartClock, an Engine, SetUpPlayer and the first scene,
 * in that order, and then the script drives the frames. The lock on the user folder belongs to the
 * program object and is released by its destructor.
 */
#include "app/HoplarkProgram.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/BuiltInDataDirectory.h"
#include "app/GameScenes.h"
#include "app/ProgramReports.h"
#include "app/ScriptPlayer.h"
#include "core/KVFile.h"
#include "core/PersistentManagerLoader.h"
#include "editor/REMain.h"
#include "editor/testplay/AutoLoadInForBuild.h"
#include "engine/Clock.h"
#include "engine/LocalTimeZone.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "core/RemoteConfigReport.h"
#include "core/SaveDataHost.h"
#include "core/StateHost.h"
#include "runner/KVCourseReport.h"
#include "runner/KVStreamReport.h"
#include "screens/GameSaveDataHost.h"
#include "screens/GameServicesHost.h"
#include "screens/GameStateHost.h"
#include "platform/DeviceProfile.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseServices.h"
#include "platform/LocalGamesService.h"
#include "platform/LocalStore.h"
#include "services/ServicesHost.h"
#include "platform/ServicesProfile.h"

namespace fs = std::filesystem;

namespace {
// Marks a folder as one hoplark made, so --fresh-user-dir never empties a folder it does not own.
constexpr const char* UserDirectoryMarker = ".hoplark-user-dir";

// A variable that is set but empty counts as unset. With HOME=/h and no XDG_DATA_HOME the result
// is /h/.local/share/hoplark; with neither, the folder is relative to the working directory.
std::string DefaultUserDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hoplark";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hoplark";
    return ".hoplark";
}
}  // namespace

// The option wins over the environment variable, and that over the built-in path. The result is
// not checked here; Run tests that it is a folder.
std::string HoplarkProgram::ResolveDataDirectory(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("HOPLARK_DATA"); env && *env) return env;
    return BuiltInDataDirectory();
}

namespace {
// Held (flock) for the life of the process: one hoplark per user folder.
constexpr const char* UserDirectoryLock = ".hoplark-lock";

// A folder of the games-service stand-in's accounts, or one inside it.
bool InsideGamesServiceRoot(const fs::path& dir) {
    // Resolves links and ".." first, so a path that only leads into such a folder by a detour is
    // recognised too. The loop then climbs from the folder itself through each parent, comparing
    // names.
    std::error_code ec;
    fs::path path = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    for (; !path.empty(); path = path.parent_path()) {
        if (path.filename() == LocalGamesService::RootFolderName || path.filename() == LocalStore::RootFolderName) return true;
        // The parent of the root is the root again, so without this stop the loop would not end.
        if (path == path.root_path()) break;
    }
    return false;
}
}  // namespace

HoplarkProgram::~HoplarkProgram() {
    // Closing the descriptor gives up the lock. A negative value means none is held.
    if (lockFd >= 0) ::close(lockFd);
}

// The folder must exist already; the lock file is made when missing. What counts is the kernel's
// lock and not the file, so a file left behind by a crashed process does not block the next one.
// O_CLOEXEC keeps the descriptor out of programs started through exec, which could otherwise hold
// the lock after this process ends.
bool HoplarkProgram::LockUserDirectory(const fs::path& dir, std::ostream& err) {
    const fs::path file = dir / UserDirectoryLock;
    lockFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) {
        err << "cannot open the lock file " << file.string() << ": " << std::strerror(errno) << "\n";
        return false;
    }
    // LOCK_NB makes the call return at once instead of waiting for the other process. EWOULDBLOCK
    // then means the lock is taken, and other errors are reported as they are.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        err << (held ? "another hoplark is running on the user folder " + userDirectory +
                           "; only one may use it at a time"
                     : "cannot lock the user folder " + userDirectory + ": " + std::strerror(errno))
            << "\n";
        ::close(lockFd);
        // Reset so that the destructor does not close the same number again, which by then could
        // belong to another file.
        lockFd = -1;
        return false;
    }
    return true;
}

// The refusals come first, before anything is created or locked, so a refused --fresh-user-dir
// leaves the folder untouched. After them the order is create, lock, empty, mark.
bool HoplarkProgram::PrepareUserDirectory(std::ostream& err) {
    userDirectory = options.userDirectory.empty() ? DefaultUserDirectory() : options.userDirectory;
    std::error_code ec;
    fs::path dir(userDirectory);
    if (options.freshUserDirectory && InsideGamesServiceRoot(dir)) {
        err << "refusing to empty " << userDirectory << ": it is the games service's accounts folder or inside it\n";
        return false;
    }
    if (options.freshUserDirectory && fs::exists(dir, ec)) {
        // An existing folder may be emptied if it has no entries or carries the marker. A plain
        // file at this path counts as not empty and is refused here, since no marker can lie below
        // it.
        bool empty = fs::is_directory(dir, ec) && fs::directory_iterator(dir, ec) == fs::directory_iterator();
        if (!empty && !fs::exists(dir / UserDirectoryMarker, ec)) {
            err << "refusing to empty " << userDirectory << ": hoplark did not make it\n";
            return false;
        }
    }
    // The call also reports false for a folder that already exists, so success is judged by
    // testing for the folder afterwards.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        err << "cannot create the user folder " << userDirectory << "\n";
        return false;
    }
    // Locked before anything is emptied, so a second process never clears a running one's folder.
    if (!LockUserDirectory(dir, err)) return false;
    if (options.freshUserDirectory) {
        // Everything but the lock file, which this process holds.
        std::vector<fs::path> entries;
        // The paths are collected before any is removed, because whether a directory iterator
        // notices entries deleted during the walk is unspecified.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.path().filename() != UserDirectoryLock) entries.push_back(entry.path());
        }
        for (const auto& path : entries) fs::remove_all(path, ec);
        // The device's own cloud account goes with its folder; an account the profile names is shared
        // with other devices and stays.
        if (fs::path account = LocalGamesService::DeviceAccountFolder(dir); !account.empty()) fs::remove_all(account, ec);
    }
    // Written after the emptying, which removes the old marker along with everything else.
    std::ofstream(dir / UserDirectoryMarker).put('\n');
    return true;
}

// Each early return happens before later set-up is touched: help needs no data folder, and reports
// need no user folder.
int HoplarkProgram::Run(std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << CommandLine::Usage();
        return 0;
    }
    dataDirectory = ResolveDataDirectory(options.dataDirectory);
    std::error_code ec;
    if (!fs::is_directory(dataDirectory, ec)) {
        err << "no game data at " << dataDirectory << " (use --data DIR)\n";
        return 2;
    }
    Random::Seed(options.seed);
    // The profile is read from the data folder, so the folder check above has to come first.
    if (std::string error; !ServicesProfile::Load(dataDirectory, options.profile, &error)) {
        err << "cannot use services profile '" << options.profile << "': " << error << "\n";
        return 2;
    }
    TextResources::SetDataDirectory(dataDirectory);
    ProgramReports::Register("course", [] {
        // The report clears this flag through the pointer when it fails, and the flag travels with
        // the text so that Run can choose the exit code.
        bool loaded = true;
        std::string text = KVCourseReport::PrintCourse(&loaded);
        return ProgramReports::Printed{std::move(text), loaded};
    });
    // Captures this, so the registered report must not be called after the program object is gone.
    // The cell count and seed are read when the report runs.
    ProgramReports::Register("stream", [this] {
        bool started = true;
        std::string text = KVStreamReport::PrintStream(options.printStreamCells, options.seed, &started);
        return ProgramReports::Printed{std::move(text), started};
    });
    ProgramReports::Register("config", [] { return ProgramReports::Printed{RemoteConfigReport(), true}; });

    // The reports read the state as the game does: the state's door reaches the game's tables.
    if (!options.printCommands.empty()) StateHost::Install(std::make_shared<GameStateHost>());
    // Reports run in command-line order. An unknown name is noticed only at its turn, so reports
    // named before it have already been printed.
    for (const std::string& name : options.printCommands) {
        if (name == "list") {
            out << ProgramReports::Names() << "\n";
            continue;
        }
        const ProgramReports::Report* report = ProgramReports::Find(name);
        if (!report) {
            err << "nothing prints '" << name << "' (known: " << ProgramReports::Names() << ")\n";
            return 2;
        }
        ProgramReports::Printed printed = (*report)();
        // The text is printed even when the report failed, since it may hold the explanation; the
        // exit code then becomes 1.
        out << printed.text << "\n";
        if (!printed.ok) {
            err << "the " << name << " report could not be made\n";
            return 1;
        }
    }
    // Leaves before PrepareUserDirectory, so printing works while another hoplark holds the user
    // folder.
    if (!options.printCommands.empty()) return 0;

    if (!PrepareUserDirectory(err)) return 2;
    if (options.editor) {
        // Set before the level folder is resolved, because that folder must lie inside the data or
        // the user folder and the latter has to be known by then. SetUpPlayer sets the same path
        // again later.
        Device::SetPersistentDataPath(userDirectory);
        std::optional<std::filesystem::path> levels =
            KVFile::Resolve(options.levelDirectory.empty() ? std::filesystem::path(userDirectory) / "levels"
                                                           : std::filesystem::path(options.levelDirectory));
        if (!levels) {
            err << "--level-dir must lie inside the data folder or the user folder\n";
            return 2;
        }
        editorLevelFolder = levels->string();
    }

    // The window path comes first, so the screenshot refusal below concerns headless play alone.
    if (!options.headless) return PlayInWindow(out, err);
    if (!options.screenshot.empty()) {
        err << "--screenshot needs the window; it cannot be taken with --headless\n";
        return 2;
    }
    return PlayHeadless(options.script.empty() ? dataDirectory + "/scripts/demo.txt" : options.script, out, err);
}

void HoplarkProgram::StartClock() {
    using namespace std::chrono;
    // Cut to whole seconds because headless play also advances the clock in whole seconds. The
    // option is an optional, so --now 0 counts as given and starts at the epoch.
    Clock::Set(options.now ? Clock::Instant(seconds(*options.now))
                           : floor<seconds>(system_clock::now()));
    // An offset of 0 is a fixed offset too and means UTC; only leaving the option out follows the
    // machine.
    if (options.utcOffsetMinutes) LocalTimeZone::Fix(minutes(*options.utcOffsetMinutes));
    else LocalTimeZone::FollowMachine();
}

// Must run before the first scene is loaded. The persistent path is set first, then the stores and
// services for that folder, then the hosts, and the scenes are registered last.
void HoplarkProgram::SetUpPlayer() {
    Device::SetPersistentDataPath(userDirectory);
    DeviceProfile::Apply();  // after the window has set the screen's size
    PlayerPrefs::UseDeviceStore(userDirectory);
    GamesService::SetCurrent(LocalGamesService::ForDevice(userDirectory));
    LocalStore::SetCurrent(LocalStore::ForDevice(userDirectory));
    FirebaseManager::SetServices(FirebaseServices::Local(userDirectory));
    SaveDataHost::Install(std::make_shared<GameSaveDataHost>());
    ServicesHost::Install(std::make_shared<GameServicesHost>());
    // A run that prints reports installs this host as well, but it ends before reaching this
    // point.
    StateHost::Install(std::make_shared<GameStateHost>());
    GameScenes::RegisterAll();
    // These are static settings that the scenes pick up later. With plain --editor the theme is
    // empty, so the editor scene opens without going on to test play.
    if (options.editor) {
        REMain::SelectLevel(editorLevelFolder, options.level);
        PersistentManagerLoader::sceneAfterStartUp = SceneEnums::Editor;
        AutoLoadInForBuild::requestedTheme = options.testPlayTheme;
    }
}

#ifndef HOPLARK_WITH_DESKTOP
// Compiled only without the desktop window; a build with it has to supply this method elsewhere. A
// screenshot request is an error, while ordinary play falls back to headless with a note on err.
int HoplarkProgram::PlayInWindow(std::ostream& out, std::ostream& err) {
    if (!options.screenshot.empty()) {
        err << "--screenshot needs the window, which this build does not have\n";
        return 2;
    }
    // The desktop window is not part of this build: play the demo headless instead.
    err << "no window in this build; playing " << (options.script.empty() ? "the demo script" : "the script")
        << " headless\n";
    return PlayHeadless(options.script.empty() ? dataDirectory + "/scripts/demo.txt" : options.script, out, err);
}
#endif

// The script is read and parsed in full before the engine starts, so a missing file or a syntax
// error ends the run with code 2 and no game state touched.
int HoplarkProgram::PlayHeadless(const std::string& scriptPath, std::ostream& out, std::ostream& err) {
    std::string parseError;
    std::optional<std::string> text = ScriptPlayer::ReadFile(scriptPath, parseError);
    if (!text) {
        err << parseError << "\n";
        return 2;
    }
    auto commands = ScriptPlayer::Parse(*text, parseError);
    if (!commands) {
        err << "script error: " << scriptPath << ": " << parseError << "\n";
        return 2;
    }

    using namespace std::chrono;
    // The clock is set before the engine and the player's services are created, so they start with
    // the chosen time.
    StartClock();
    Engine engine;
    SetUpPlayer();
    // The scene name is known only after SetUpPlayer has registered the scenes.
    SceneManager::LoadScene(GameScenes::FirstScene());

    // Fixed frames; the wall clock moves with them in whole seconds.
    double clockCarry = 0.0;
    auto step = [&] {
        // Fixed frames run faster than real time: let worker tasks finish first, so that what a
        // script sees does not depend on the speed of the machine.
        engine.Workers().WaitIdle();
        engine.Step(ScriptPlayer::FrameSeconds);
        clockCarry += ScriptPlayer::FrameSeconds;
        // With frames of 1/60 s the carry reaches 1 after about 60 steps. The clock then moves one
        // second and the fraction left over stays in the carry, so the wall clock does not drift
        // away from the frames.
        if (clockCarry >= 1.0) {
            long long whole = static_cast<long long>(clockCarry);
            Clock::Advance(seconds(whole));
            clockCarry -= static_cast<double>(whole);
            // Once a second: the machine's zone may have changed (a trip, daylight saving).
            LocalTimeZone::Refresh();
        }
    };
    // One frame runs before the script, so its first command already finds a started game.
    step();
    out << "[" << Time::frameCount() << "] booted scene " << GameScenes::FirstScene() << " (profile "
        << ServicesProfile::Name() << ", seed " << options.seed << ")\n";

    // The player receives step as its way to advance time, so every scripted frame also moves the
    // clock. Step refers to the engine and carry above, which must outlive the player.
    ScriptPlayer player(step, out);
    ScriptPlayer::Outcome outcome = player.Play(*commands);
    // There is no default case, so a compiler that checks switches can point out an outcome added
    // later. The return below covers values outside the enum.
    switch (outcome) {
        case ScriptPlayer::Outcome::Passed: return 0;
        case ScriptPlayer::Outcome::ExpectationFailed: return 1;
        case ScriptPlayer::Outcome::ScriptError: return 2;
    }
    return 2;
}
