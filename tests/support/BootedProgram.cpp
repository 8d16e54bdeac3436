/*
 * Boots the whole game against a temporary user folder and drives it frame by frame. The
 * constructor resets process state, points preferences, the games service and the local Firebase
 * services at that folder, then loads the first scene and steps until the loader has finished.
 * Step, PlayFrame and Call act on the running program afterwards. The destructor releases the
 * engine before it resets the state and deletes the folder.
 */
#include "tests/support/BootedProgram.h"

#include <chrono>

#include "app/GameScenes.h"
#include "app/ProcessState.h"
#include "core/PersistentManagerLoader.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/PlayerPrefs.h"
#include "engine/ScriptHooks.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseServices.h"
#include "platform/GamesService.h"
#include "platform/LocalGamesService.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestDataDir.h"

namespace fs = std::filesystem;

BootedProgram::BootedProgram(const char* userFolderName) : BootedProgram(userFolderName, nullptr) {}

BootedProgram::BootedProgram(const char* userFolderName, const std::function<void(BootedProgram&)>& firstFrame)
    : user(fs::temp_directory_path() / userFolderName) {
    fs::remove_all(user);
    fs::create_directories(user);
    ProcessState::ResetForTests();  // each run boots as a fresh program does
    ServicesProfile::Load(HOPLARK_TEST_DATA_DIR, "default");
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Clock::Set(Clock::Instant(std::chrono::seconds(1767225600)));
    engine = std::make_unique<Engine>();
    Device::SetPersistentDataPath(user);
    PlayerPrefs::UseDeviceStore(user.string());
    GamesService::SetCurrent(LocalGamesService::ForDevice(user.string()));
    FirebaseManager::SetServices(FirebaseServices::Local(user.string()));
    GameScenes::RegisterAll();
    SceneManager::LoadScene(GameScenes::FirstScene());
    // Start-up gets at most 3000 frames, 50 seconds of game time. Running out raises no error, so
    // a caller that needs the main scene has to check InMain.
    for (int i = 0; i < 3000; ++i) {
        PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
        if (loader && loader->Finished()) break;
        engine->Workers().WaitIdle();
        engine->Step(Frame);
        if (i == 0 && firstFrame) firstFrame(*this);
    }
}

BootedProgram::~BootedProgram() {
    engine.reset();
    ProcessState::ResetForTests();
    fs::remove_all(user);
}

bool BootedProgram::InMain() const {
    Scene* active = SceneManager::GetActiveScene();
    return active && active->name() == "Main";
}

void BootedProgram::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(Frame);
}

void BootedProgram::PlayFrame() {
    engine->Workers().WaitIdle();
    engine->Step(Frame);
    // Frame time adds up until it reaches a whole second, about every sixty frames, and the
    // remainder is carried over so that no time is lost. Step leaves the clock alone.
    clockCarry += Frame;
    if (clockCarry >= 1.0) {
        const auto whole = static_cast<long long>(clockCarry);
        Clock::Advance(std::chrono::seconds(whole));
        clockCarry -= static_cast<double>(whole);
    }
}

// The first word names the call and the rest are its arguments; an empty list also gives false.
bool BootedProgram::Call(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const ScriptHooks::Call* call = ScriptHooks::FindCall(words.front());
    if (!call) return false;
    return !(*call)(std::vector<std::string>(words.begin() + 1, words.end())).rejected;
}
