#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/KVGameServicesManager.h"
#include "platform/LocalGamesService.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
// Frames advance by a sixtieth of a second, so the ten-second sign-in limit falls at about frame
// 600.
constexpr float kFrame = 1.0f / 60.0f;

class GamesServiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine.reset();
        GamesService::SetCurrent(nullptr);
        ServicesProfile::ResetForTests();
        if (!root.empty()) fs::remove_all(root);
    }
    void Start(nlohmann::json section) {
        root = TestFolder::NewPath("games");
        ServicesProfile::Set({{"gamesService", std::move(section)}});
        engine = std::make_unique<Engine>();
        service = std::make_shared<LocalGamesService>(root);
        GamesService::SetCurrent(service);
        KVGameServicesManager::Create();
    }
    // Signs in silently and counts the answers (which may come after the frames given).
    GameServicesSignedIn SignIn(int frames, int& answers) {
        // Result and counter are shared with the callback, since an answer may come long after
        // this method has returned and its locals are gone. StillSigningIn doubles as "no answer
        // yet".
        auto result = std::make_shared<GameServicesSignedIn>(GameServicesSignedIn::StillSigningIn);
        auto count = std::make_shared<int>(0);
        counted = count;
        KVGameServicesManager::SignIn(false, [result, count](GameServicesSignedIn state) {
            ++*count;
            *result = state;
        });
        Frames(frames);
        answers = *count;
        return *result;
    }
    // The counter of the latest SignIn, kept so that a test can run more frames and still see a
    // late or second answer.
    std::shared_ptr<int> counted;
    // Frames as the headless program plays them: the stand-in's file work on the workers is done
    // before each, so its answers come in the same frames on every machine.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Workers().WaitIdle();
            engine->Step(kFrame);
        }
    }

    fs::path root;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<LocalGamesService> service;
};

TEST_F(GamesServiceTest, SignInOutcomes) {
    struct Case {
        nlohmann::json section;
        int frames;
        GameServicesSignedIn answer;
        GameServicesSignedIn after;
    };
    // The two "never" rows sit on either side of the limit: 610 frames are about 10.2 seconds and
    // the wait is over, 590 are about 9.8 and it still runs.
    const Case cases[] = {
        {{{"silentSignIn", "success"}}, 5, GameServicesSignedIn::SignedIn, GameServicesSignedIn::SignedIn},
        {{{"silentSignIn", "NetworkError"}}, 5, GameServicesSignedIn::NotSignedIn, GameServicesSignedIn::NotSignedIn},
        {{{"supported", false}}, 1, GameServicesSignedIn::NotSignedIn, GameServicesSignedIn::NotSignedIn},
        // No answer at all: the wait ends after ten seconds of real time.
        {{{"silentSignIn", "never"}}, 610, GameServicesSignedIn::NotSignedIn, GameServicesSignedIn::NotSignedIn},
        {{{"silentSignIn", "never"}}, 590, GameServicesSignedIn::StillSigningIn, GameServicesSignedIn::StillSigningIn},
    };
    for (const auto& c : cases) {
        Start(c.section);
        int answers = 0;
        EXPECT_EQ(SignIn(c.frames, answers), c.answer) << c.section.dump();
        EXPECT_EQ(answers, c.answer == GameServicesSignedIn::StillSigningIn ? 0 : 1) << c.section.dump();
        EXPECT_EQ(KVGameServicesManager::IsSignedIn(), c.after) << c.section.dump();
        // Takes the 590-frame row past the limit as well, so it gets its one answer here, and
        // gives the other rows time to show a wrong second one.
        Frames(700);
        EXPECT_EQ(*counted, 1) << c.section.dump();  // every sign-in ends in exactly one answer
        TearDown();
    }
}

TEST_F(GamesServiceTest, StateWhileSigningInAndAfterSignOut) {
    // The answer is due at frame 10: after 2 frames the sign-in is still open, and after 12 in all
    // it has been answered.
    Start({{"answerFrames", 10}});
    int answers = 0;
    EXPECT_EQ(SignIn(2, answers), GameServicesSignedIn::StillSigningIn);
    EXPECT_EQ(KVGameServicesManager::IsSignedIn(), GameServicesSignedIn::StillSigningIn);
    Frames(10);
    EXPECT_EQ(*counted, 1);
    // Signing out leaves the state at SignedIn and the user name readable; "player" is the account
    // used when the profile names none.
    KVGameServicesManager::SignOut();
    EXPECT_EQ(KVGameServicesManager::IsSignedIn(), GameServicesSignedIn::SignedIn);
    EXPECT_EQ(KVGameServicesManager::GetUserName(), "player");
}

TEST_F(GamesServiceTest, AchievementsAndLeaderboardNeedASignIn) {
    Start({{"silentSignIn", "NetworkError"}, {"account", "ana-1"}});
    const KVAchievementID& runner = KVAchievementManager::AchievementList()[0];
    const KVLeaderboardID& board = KVLeaderboardsManager::LeaderboardList()[0];
    // Both requests come before any sign-in and must be dropped, not kept for later: the checks
    // below find no unlock and a best score of 0.
    EXPECT_FALSE(KVGameServicesManager::UnlockAchievement(runner));
    KVGameServicesManager::UpdateLeaderboard(board, 900);
    int answers = 0;
    SignIn(5, answers);
    EXPECT_FALSE(service->AchievementUnlocked(runner.androidID));
    EXPECT_EQ(service->BestScore(board.androidID), 0);
    EXPECT_EQ(service->AccountFolder().filename(), "ana-1");
    TearDown();

    Start({});
    SignIn(5, answers);
    KVGameServicesManager::UnlockAchievement(runner);
    KVGameServicesManager::UpdateLeaderboard(board, 900);
    // A lower score sent after a higher one must not replace it, so the best stays at 900.
    KVGameServicesManager::UpdateLeaderboard(board, 400);
    KVGameServicesManager::ShowAchievements();
    Frames(5);
    EXPECT_TRUE(service->AchievementUnlocked(runner.androidID));
    EXPECT_EQ(service->BestScore(board.androidID), 900);
    EXPECT_EQ(service->ScreensShown(), std::vector<std::string>{"achievements"});
}

TEST_F(GamesServiceTest, UnlockByTypeComparesWithTheGoal) {
    Start({});
    int answers = 0;
    SignIn(5, answers);
    KVGameServicesAndroid& games = KVGameServicesManager::Instance();
    // The unlock by type works on this array, so the test fills it before reporting any progress.
    games.achievementsArray = KVAchievementManager::AchievementList();
    // The value is compared with the goal of that type: 4 is short of it for Upgrader, entry 8 of
    // the list, while 10 is enough for PetFriends, entry 6.
    games.IncrementAchievement(AchievementType::Upgrader, 4);
    games.IncrementAchievement(AchievementType::PetFriends, 10);
    Frames(5);
    EXPECT_FALSE(service->AchievementUnlocked(KVAchievementManager::AchievementList()[8].androidID));
    EXPECT_TRUE(service->AchievementUnlocked(KVAchievementManager::AchievementList()[6].androidID));
}

TEST_F(GamesServiceTest, UnsupportedDeviceRaisesForScreens) {
    Start({{"supported", false}});
    int raised = 0;
    // No sign-in is needed here: on an unsupported device each request for a screen notifies the
    // listener, so two requests give 2.
    KVGameServicesManager::AddListenerUnsupportedPlatform([&] { ++raised; });
    KVGameServicesManager::ShowAchievements();
    KVGameServicesManager::ShowLeaderboards();
    EXPECT_EQ(raised, 2);
}

TEST(LocalGamesServiceTest, ProfileFieldsAreValidated) {
    // Three bad fields must give three log lines and fall back to defaults. The account name
    // becomes a folder name, so "../escape", which would lead out of the root, is replaced by
    // "player".
    ServicesProfile::Set({{"gamesService", {{"account", "../escape"}, {"answerFrames", -3}, {"open", "sometimes"}}}});
    LogCapture log;
    auto service = std::make_shared<LocalGamesService>("/tmp/root");
    EXPECT_EQ(service->AccountFolder(), fs::path("/tmp/root/player"));
    EXPECT_EQ(log.Count("gamesService."), 3u);
    // The root is a sibling of the data folder with a fixed name, and a trailing slash makes no
    // difference. Without an account in the profile, ForDevice takes the data folder's own name
    // with the space turned into a hyphen, so "phone one" gets the folder "phone-one" under the
    // same root.
    EXPECT_EQ(LocalGamesService::RootBeside("/data/user/hoplark/"), fs::path("/data/user/hoplark-games-service"));
    ServicesProfile::Set(nlohmann::json::object());
    EXPECT_EQ(LocalGamesService::ForDevice("/data/user/phone one")->AccountFolder(),
              fs::path("/data/user/hoplark-games-service/phone-one"));
    ServicesProfile::ResetForTests();
}
}  // namespace

namespace {
// Runs frames until the callback has answered (or the frames run out).
template <typename T>
struct Answer {
    // Filled by a callback that captures the object by reference, so it has to outlive the frames
    // in which the answer may come. The tests run those frames themselves.
    bool answered = false;
    // Starts as a failure, so a call that has not answered cannot pass for a success; the "never"
    // row of the delete test compares with this value.
    GamesServiceStatus status = GamesServiceStatus::InternalError;
    T value{};
};

// Writes a file past the service, to produce states on disk that its own calls would not leave.
// The stream closes at the end of the statement, so the content is complete for the next open.
void WriteRaw(const fs::path& folder, const std::string& file, const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(folder / file, std::ios::binary) << text;
}
}  // namespace

// A sign-in the manager gave up on stays failed: its late success signs nobody in, so nothing can
// upload without having read the cloud.
TEST_F(GamesServiceTest, SignInGivenUpByItsBoundNeverSucceedsLate) {
    // The answer is set to frame 700, after the limit at about 600, so at frame 620 the manager
    // has given up and reported its one failure.
    Start({{"answerFrames", 700}});
    int answers = 0;
    EXPECT_EQ(SignIn(620, answers), GameServicesSignedIn::NotSignedIn);
    EXPECT_EQ(answers, 1);
    LogCapture log;
    // Reaches frame 820, well past the late success. The counter must stay at 1, and the service
    // itself must refuse the state too: not authenticated and no saved games to hand out.
    Frames(200);  // the stand-in's answer comes at frame 700
    EXPECT_EQ(*counted, 1);
    EXPECT_FALSE(service->IsAuthenticated());
    EXPECT_EQ(service->SavedGames(), nullptr);
    EXPECT_EQ(KVGameServicesManager::IsSignedIn(), GameServicesSignedIn::NotSignedIn);
    EXPECT_TRUE(log.Contains("after it was given up"));
}

// The stand-in's storage: a winner that does not read keeps its predecessor, files of interrupted
// commits go at the next open, and the last version number refuses a commit rather than wrapping.
TEST_F(GamesServiceTest, SavedGameStorageKeepsWhatAFailedStepCouldLose) {
    Start({});
    int answers = 0;
    ASSERT_EQ(SignIn(5, answers), GameServicesSignedIn::SignedIn);
    const fs::path game = service->AccountFolder() / "Save";
    // These become versions 1 and 2, with 100 and 200 ms of played time.
    ASSERT_TRUE(service->WriteVersionForTests("Save", 100, "good"));
    ASSERT_TRUE(service->WriteVersionForTests("Save", 200, "newer"));
    fs::remove(game / "v2.data");  // the longer-played version cannot be read
    // Two kinds of leftovers: a temporary file that was never renamed, and data whose meta file
    // was never written. Neither is a complete version, so opening the game removes both.
    WriteRaw(game, "v2.png.tmp-Ab12Cd", "half");
    WriteRaw(game, "v7.data", "no meta file");

    Answer<SavedGameMetadata> opened;
    service->OpenWithLongestPlayedTime("Save", [&](GamesServiceStatus status, SavedGameMetadata handle) {
        opened = {true, status, handle};
    });
    Frames(5);
    ASSERT_TRUE(opened.answered);
    // Version 2 wins by its played time alone, 200 against 100; the missing data shows only when
    // it is read, as NotFound. Both versions must still be stored after that, so the readable
    // version 1 is not lost.
    EXPECT_EQ(opened.value.version, 2u);
    EXPECT_FALSE(fs::exists(game / "v2.png.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(game / "v7.data"));
    Answer<std::vector<std::uint8_t>> read;
    service->ReadBinaryData(opened.value, [&](GamesServiceStatus status, std::vector<std::uint8_t> bytes) {
        read = {true, status, bytes};
    });
    Frames(5);
    EXPECT_EQ(read.status, GamesServiceStatus::NotFound);
    ASSERT_EQ(service->StoredVersions("Save").size(), 2u);
    EXPECT_EQ(service->StoredVersions("Save")[0].playedTimeMs, 100);

    // At the last version number a commit is refused and nothing wraps to 0.
    const std::string last = std::to_string(std::numeric_limits<std::uint64_t>::max());
    WriteRaw(service->AccountFolder() / "Full", "v" + last + ".data", "x");
    WriteRaw(service->AccountFolder() / "Full", "v" + last + ".meta.json",
             R"({"version": )" + last + R"(, "playedTimeMs": 5, "description": ""})");
    Answer<SavedGameMetadata> full;
    service->OpenWithLongestPlayedTime("Full", [&](GamesServiceStatus status, SavedGameMetadata handle) {
        full = {true, status, handle};
    });
    Frames(5);
    ASSERT_EQ(full.status, GamesServiceStatus::Success);
    Answer<SavedGameMetadata> committed;
    LogCapture log;
    service->CommitUpdate(full.value, SavedGameUpdate{10, "d", {}}, {'y'}, [&](GamesServiceStatus status, SavedGameMetadata handle) {
        committed = {true, status, handle};
    });
    Frames(5);
    ASSERT_TRUE(committed.answered);
    EXPECT_NE(committed.status, GamesServiceStatus::Success);
    EXPECT_TRUE(log.Contains("last version number"));
    ASSERT_EQ(service->StoredVersions("Full").size(), 1u);
    // The stored version is still the last number, so the refused commit neither added a version
    // nor replaced this one.
    EXPECT_EQ(service->StoredVersions("Full")[0].version, std::numeric_limits<std::uint64_t>::max());
}

// A delete is done only when the service answers it.
TEST_F(GamesServiceTest, DeleteAnswersWithTheOutcome) {
    struct Case {
        const char* outcome;
        bool answered;
        GamesServiceStatus status;
        bool gone;
    };
    // Only a reported success may remove the versions. In the "never" row the status is the one
    // Answer starts with, as no callback has run.
    for (const Case& c : {Case{"success", true, GamesServiceStatus::Success, true},
                          Case{"NetworkError", true, GamesServiceStatus::NetworkError, false},
                          Case{"never", false, GamesServiceStatus::InternalError, false}}) {
        Start({{"delete", c.outcome}});
        int answers = 0;
        ASSERT_EQ(SignIn(5, answers), GameServicesSignedIn::SignedIn);
        ASSERT_TRUE(service->WriteVersionForTests("Save", 100, "good"));
        // The handle is put together by hand instead of by an open; version 1 is what the first
        // write into an empty game gets.
        SavedGameMetadata handle;
        handle.name = "Save";
        handle.version = 1;
        Answer<int> deleted;
        service->Delete(handle, [&](GamesServiceStatus status) { deleted = {true, status, 0}; });
        EXPECT_FALSE(deleted.answered) << c.outcome;  // never at once
        Frames(10);
        EXPECT_EQ(deleted.answered, c.answered) << c.outcome;
        EXPECT_EQ(deleted.status, c.status) << c.outcome;
        EXPECT_EQ(service->StoredVersions("Save").empty(), c.gone) << c.outcome;
        TearDown();
    }
}

// Answer frames per call: the calls named wait their own count, the others the default; a bad entry
// is named and ignored.
TEST_F(GamesServiceTest, AnswerFramesPerCall) {
    LogCapture log;
    Start({{"answerFrames", {{"default", 3}, {"open", 30}, {"read", "soon"}}}});
    EXPECT_TRUE(log.Contains("gamesService.answerFrames.read is not a whole number"));
    int answers = 0;
    ASSERT_EQ(SignIn(4, answers), GameServicesSignedIn::SignedIn);
    Answer<SavedGameMetadata> opened;
    service->OpenWithLongestPlayedTime("Save", [&](GamesServiceStatus status, SavedGameMetadata handle) {
        opened = {true, status, handle};
    });
    // Opening has its own count of 30: after 29 frames nothing has come, after 31 the answer is
    // there. With the default of 3 it would have been answered long before.
    Frames(29);
    EXPECT_FALSE(opened.answered);
    Frames(2);
    ASSERT_TRUE(opened.answered);
    Answer<std::vector<std::uint8_t>> read;
    service->ReadBinaryData(opened.value, [&](GamesServiceStatus status, std::vector<std::uint8_t> bytes) {
        read = {true, status, bytes};
    });
    // The entry for "read" was no number, so the default of 3 applies and four frames are enough.
    Frames(4);
    EXPECT_TRUE(read.answered);
}
