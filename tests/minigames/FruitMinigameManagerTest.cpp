/*
 * Checks how the fruit game picks its throw patterns, when it moves from easy to medium, and what
 * the random kinds turn into. Most tests install a library of small made-up patterns with
 * SetPatterns, then drive the controller by hand and read its public state. The easy and medium
 * lists hold indexes into one shared `patterns` vector, so the tests compare patterns by name. The
 * random seed is fixed, so a run repeats the same draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "minigames/FruitMinigameManager.h"

// The controller alone, off any scene: nothing else runs and the test steps it by hand. Without a
// pool a launch only draws its kind.
class FruitPatternDraw : public ::testing::Test {
protected:
    using T = FruitMinigameShotType;

    void SetUp() override {
        Random::Seed(5);
        object = std::make_unique<GameObject>("Controller");
        game = object->AddComponent<FruitMinigameManager>();
    }
    // Builds a pattern whose records lie 0, 0.3, 0.6 and so on to the side, all with the same
    // delay and kind.
    static FruitGameShot Shot(const std::string& name, std::size_t records, bool close = false, float delay = 0.5f,
                              T kind = T::AnyFruit) {
        FruitGameShot shot{name, {}, close};
        for (std::size_t i = 0; i < records; ++i) shot.shotData.push_back({delay, 0.3f * static_cast<float>(i), 0.0f, kind});
        return shot;
    }
    static FruitShotLibrary Library(std::size_t easy, std::size_t medium) {
        FruitShotLibrary lib;
        lib.tutorialShot = Shot("tutorial", 1);
        lib.firstShot = Shot("first", 1);
        // The list is part of the pattern's name, so a test can tell from the prefix where a pick
        // came from.
        for (std::size_t i = 0; i < easy; ++i) lib.easy.push_back(Shot("easy" + std::to_string(i), 2));
        for (std::size_t i = 0; i < medium; ++i) lib.medium.push_back(Shot("medium" + std::to_string(i), 2));
        return lib;
    }
    void Play() { game->ended = false; }
    // Steps until the pattern changes; the new pattern's name.
    std::string NextPattern() {
        // A change is seen as a new selectedShot index, so picking the same pattern again does not
        // count. The limits of 100000 steps and 1000 launches end the search if no change comes.
        const int before = game->selectedShot;
        const int launches = game->launches;
        for (int i = 0; i < 100000 && game->selectedShot == before && game->launches - launches < 1000; ++i) game->Step(0.05f);
        return game->CurrentShot().name;
    }
    // A multiset ignores order but still shows a pattern that was lost or entered twice.
    std::multiset<std::string> ListNames(const std::vector<int>& list) const {
        std::multiset<std::string> names;
        for (int i : list) names.insert(game->patterns[static_cast<std::size_t>(i)].name);
        return names;
    }

    std::unique_ptr<GameObject> object;
    FruitMinigameManager* game = nullptr;
};

TEST_F(FruitPatternDraw, MediumBeginsWithTheFirstPatternChosenAfter45Seconds) {
    game->SetPatterns(Library(2, 2));
    Play();
    // Exactly 45.0 s of play is still easy.
    game->currentTime = 45.0f - 0.05f;
    // With the timer at 0 and a delay of 1 s, the two 0.05 s steps launch nothing, so the change
    // of difficulty is seen apart from the choice of a pattern.
    game->shotTimer = 0.0f;
    game->currentShotDelay = 1.0f;
    game->Step(0.05f);
    EXPECT_EQ(game->currentDifficulty, 0);
    // Past 45 s the pattern in play finishes first; the next pick is medium.
    game->Step(0.05f);
    EXPECT_EQ(game->currentDifficulty, 1);
    EXPECT_EQ(game->CurrentShot().name, "first");
    // rfind at position 0 matches only at the start, so this asks whether the name begins with
    // "medium".
    EXPECT_EQ(NextPattern().rfind("medium", 0), 0u);
}

TEST_F(FruitPatternDraw, TwoPatternsAlternateAndEachEndsWithAThreeSecondPause) {
    game->SetPatterns(Library(2, 2));
    Play();
    // Seven picks at no more than about 3.5 s each (a 3 s pause and a 0.5 s delay) come to some 25
    // s, so play stays on the easy list throughout.
    std::string last = NextPattern();
    for (int i = 0; i < 6; ++i) {
        // The record's delay is 0.5 s, but the pause after a pattern's last launch is 3 s.
        EXPECT_FLOAT_EQ(game->currentShotDelay, 3.0f);
        const std::string next = NextPattern();
        EXPECT_NE(next, last);
        last = next;
    }
}

TEST_F(FruitPatternDraw, CloseTogetherKeepsTheColumnForTheWholePattern) {
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "close together" : "drawn anew");
        FruitShotLibrary lib = Library(2, 2);
        lib.firstShot = Shot("first", 6, close, 0.1f);
        game->SetPatterns(lib);
        game->currentShotCount = 0;
        Play();
        std::set<float> columns;
        for (int i = 0; i < 6; ++i) {
            // Puts the timer past the 0.1 s delay, so even a step of zero length launches one
            // record.
            game->shotTimer = 1.0f;
            game->Step(0.0f);
            const ShotData& record = lib.firstShot.shotData[static_cast<std::size_t>(i)];
            // Taking off the record's own offset leaves the column that was drawn; a single
            // distinct value over six launches means it was kept.
            columns.insert(game->fruitStartPos.x - record.xOffset);
        }
        EXPECT_EQ(columns.size() == 1, close);
    }
}

TEST_F(FruitPatternDraw, OrNothingKindsFollowTheirOdds) {
    struct Case {
        T kind;
        double fruit;
        double bomb;
    };
    const Case cases[] = {{T::FruitBombOrNothing, 1.0 / 3, 1.0 / 3}, {T::FruitOrNothing, 0.5, 0.0}, {T::BombOrNothing, 0.0, 0.5}};
    constexpr int draws = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(FruitShotTypeName(c.kind));
        int fruit = 0;
        int bombs = 0;
        for (int i = 0; i < draws; ++i) {
            // Cleared before the launch, so that a draw of nothing shows as empty and not as the
            // kind from the draw before.
            game->lastLaunched.reset();
            game->Launch({0.0f, 0.0f, 0.0f, c.kind});
            if (!game->lastLaunched) continue;
            if (*game->lastLaunched == T::Bomb) ++bombs;
            else if (IsFruitKind(*game->lastLaunched)) ++fruit;
        }
        // For odds of a third, 6000 draws give about 2000, and 0.03 allows 180 either way. The
        // standard deviation is near 37, so chance alone hardly fails this.
        EXPECT_NEAR(fruit / static_cast<double>(draws), c.fruit, 0.03);
        EXPECT_NEAR(bombs / static_cast<double>(draws), c.bomb, 0.03);
    }
}

TEST_F(FruitPatternDraw, ListsKeepTheirPatternsOverPlayAgains) {
    game->SetPatterns(Library(3, 2));
    // Taken before play, as what the lists must hold again after each Restart.
    const auto easy = ListNames(game->easyShotObjects);
    const auto medium = ListNames(game->mediumShotObjects);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Play();
        // 60 s of play crosses into medium patterns.
        for (int i = 0; i < 1200; ++i) game->Step(0.05f);
        // If play never reached medium, the check of the medium list below would prove little.
        ASSERT_EQ(game->currentDifficulty, 1);
        game->ended = true;
        game->Restart();
        EXPECT_EQ(game->CurrentShot().name, "tutorial");
        EXPECT_FALSE(game->previousShot.has_value());
        EXPECT_FALSE(game->difficultyChanged);
        EXPECT_EQ(ListNames(game->easyShotObjects), easy);
        EXPECT_EQ(ListNames(game->mediumShotObjects), medium);
        // Clock and difficulty go back by hand, so the next round begins with easy patterns again.
        game->currentTime = 0.0f;
        game->currentDifficulty = 0;
    }
}

TEST_F(FruitPatternDraw, AListOfOnePatternRepeatsIt) {
    game->SetPatterns(Library(1, 2));
    for (int i = 0; i < 4; ++i) {
        // With no second pattern to change to, the only one is picked again and stays in the list,
        // neither lost nor doubled.
        game->ChooseNextShot();
        EXPECT_EQ(game->CurrentShot().name, "easy0");
        EXPECT_EQ(game->easyShotObjects.size(), 1u);
    }
}
