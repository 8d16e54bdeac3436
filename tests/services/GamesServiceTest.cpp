#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/KVGameServicesManager.h"
#include "services/LocalGamesService.h"
#include "services/ServicesProfile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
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
        auto result = std::make_shared<GameServicesSignedIn>(GameServicesSignedIn::StillSigningIn);
        auto count = std::make_shared<int>(0);
        counted = count;
        KVGameServicesManager::SignIn(false, [result, count](GameServicesSignedIn state) {
            ++*count;
            *result = state;
        });
        engine->Run(frames, kFrame);
        answers = *count;
        return *result;
    }
    std::shared_ptr<int> counted;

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
        engine->Run(700, kFrame);
        EXPECT_EQ(*counted, 1) << c.section.dump();  // every sign-in ends in exactly one answer
        TearDown();
    }
}

TEST_F(GamesServiceTest, StateWhileSigningInAndAfterSignOut) {
    Start({{"answerFrames", 10}});
    int answers = 0;
    EXPECT_EQ(SignIn(2, answers), GameServicesSignedIn::StillSigningIn);
    EXPECT_EQ(KVGameServicesManager::IsSignedIn(), GameServicesSignedIn::StillSigningIn);
    engine->Run(10, kFrame);
    EXPECT_EQ(*counted, 1);
    KVGameServicesManager::SignOut();
    EXPECT_EQ(KVGameServicesManager::IsSignedIn(), GameServicesSignedIn::SignedIn);
    EXPECT_EQ(KVGameServicesManager::GetUserName(), "player");
}

TEST_F(GamesServiceTest, AchievementsAndLeaderboardNeedASignIn) {
    Start({{"silentSignIn", "NetworkError"}, {"account", "ana-1"}});
    const KVAchievementID& runner = KVAchievementManager::AchievementList()[0];
    const KVLeaderboardID& board = KVLeaderboardsManager::LeaderboardList()[0];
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
    KVGameServicesManager::UpdateLeaderboard(board, 400);
    KVGameServicesManager::ShowAchievements();
    engine->Run(5, kFrame);
    EXPECT_TRUE(service->AchievementUnlocked(runner.androidID));
    EXPECT_EQ(service->BestScore(board.androidID), 900);
    EXPECT_EQ(service->ScreensShown(), std::vector<std::string>{"achievements"});
}

TEST_F(GamesServiceTest, UnlockByTypeComparesWithTheGoal) {
    Start({});
    int answers = 0;
    SignIn(5, answers);
    KVGameServicesAndroid& games = KVGameServicesManager::Instance();
    games.achievementsArray = KVAchievementManager::AchievementList();
    games.IncrementAchievement(AchievementType::Upgrader, 4);
    games.IncrementAchievement(AchievementType::PetFriends, 10);
    engine->Run(5, kFrame);
    EXPECT_FALSE(service->AchievementUnlocked(KVAchievementManager::AchievementList()[8].androidID));
    EXPECT_TRUE(service->AchievementUnlocked(KVAchievementManager::AchievementList()[6].androidID));
}

TEST_F(GamesServiceTest, UnsupportedDeviceRaisesForScreens) {
    Start({{"supported", false}});
    int raised = 0;
    KVGameServicesManager::AddListenerUnsupportedPlatform([&] { ++raised; });
    KVGameServicesManager::ShowAchievements();
    KVGameServicesManager::ShowLeaderboards();
    EXPECT_EQ(raised, 2);
}

TEST(LocalGamesServiceTest, ProfileFieldsAreValidated) {
    ServicesProfile::Set({{"gamesService", {{"account", "../escape"}, {"answerFrames", -3}, {"open", "sometimes"}}}});
    LogCapture log;
    auto service = std::make_shared<LocalGamesService>("/tmp/root");
    EXPECT_EQ(service->AccountFolder(), fs::path("/tmp/root/player"));
    EXPECT_EQ(log.Count("gamesService."), 3u);
    EXPECT_EQ(LocalGamesService::RootBeside("/data/user/hoplark/"), fs::path("/data/user/hoplark-games-service"));
    ServicesProfile::Set(nlohmann::json::object());
    EXPECT_EQ(LocalGamesService::ForDevice("/data/user/phone one")->AccountFolder(),
              fs::path("/data/user/hoplark-games-service/phone-one"));
    ServicesProfile::ResetForTests();
}
}  // namespace
