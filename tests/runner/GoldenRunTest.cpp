// A scripted run from start to the run-end, frame by frame at 1/60 s with a fixed seed and load
// latency, compared against a stored per-frame trace. After an intended change to the run, write the
// trace anew with HOPLARK_UPDATE_GOLDEN=1 (e.g. `HOPLARK_UPDATE_GOLDEN=1 build/ci/tests/test_runner
// --gtest_filter='GoldenRun*'`), update the summary's literal figures and commit
// tests/runner/data/golden-run-trace.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "runner/PlayerResurrection.h"
#include "runner/PowerUpObject.h"
#include "tests/runner/RunWorld.h"
#include "tests/support/TestDataDir.h"

namespace {
std::string TracePath() { return std::string(HOPLARK_TEST_DATA_DIR) + "/../tests/runner/data/golden-run-trace.txt"; }

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Floats to whole thousandths, so builds that round the last bits differently trace alike.
long Milli(float value) { return std::lround(static_cast<double>(value) * 1000.0); }

class GoldenRunTest : public RunWorld {
protected:
    void SetUp() override {
        Random::Seed(20261227);
        Assets::SetLoadLatencyFrames(3);
        Start();
        TempData::loadedCloudSave = true;
        Straight(8);
        // A wall across every lane on the fifth cell.
        GameObject* wall = GameObject::Create("Wall");
        wall->GetTransform().SetPosition({0.0f, 0.5f, GamePlayer::CellLength * 4.0f});
        wall->AddComponent<BoxCollider>()->size = {6.0f, 1.0f, 0.5f};
        Physics::SyncTransforms();
        SaveData::SetTotalRuns(2);
        SaveData::SetTotalDistance(300);
        SaveData::SetMostCoins(3);
        SaveData::SetFurthestDistance(1000);
        SaveData::SetCoins(10);
    }

    void TraceFrame(int frame) {
        const PlayerMovement* m = player->playerMovement.get();
        std::size_t index = controller->cells.size();
        for (std::size_t i = 0; i < controller->cells.size(); ++i)
            if (controller->cells[i] == TempData::playerCurrentCell) index = i;
        trace << frame << ' ' << static_cast<int>(TempData::gameState) << ' ' << static_cast<int>(player->currentPlayerState)
              << ' ' << index << ' ' << static_cast<int>(TempData::currentSubTheme) << ' ' << Milli(TempData::playerTimer)
              << ' ' << (m ? Milli(m->tilt) : 0) << ' ' << (m ? Milli(m->playerJumpHeight) : 0) << ' '
              << static_cast<long>(std::floor(TempData::scoreThisRun)) << '\n';
    }
    // One frame, traced.
    void Step() {
        Frames(1);
        TraceFrame(++frame);
    }
    std::size_t PooledInstances() const {
        std::size_t n = 0;
        for (const auto& [path, pool] : PoolingManager::instance->objectPools) n += pool->InstanceCount();
        return n;
    }

    std::ostringstream trace;
    int frame = 0;
};

TEST_F(GoldenRunTest, StartPickupRevivesAndRunEndMatchTheStoredTrace) {
    // A magnet in the middle lane of the third cell.
    GameObject* magnet = GameObject::Create("Magnet");
    magnet->GetTransform().SetPosition({0.0f, 0.5f, GamePlayer::CellLength * 2.0f});
    controller->cells[2]->powerUps.push_back(std::make_shared<PowerUpObject>(magnet, PowerUpType::Magnet));
    player->CreateCharacterModel(false);
    controller->StartNewGame();
    int started = -1, dead = -1, prompt = -1, revived = -1, redead = -1, ended = -1;
    while (frame < 600 && started < 0) {
        Step();
        if (TempData::gameState == GameState::Playing) started = frame;
    }
    ASSERT_GT(started, 0);
    // Two lane changes on the way, in and back out.
    for (int i = 0; i < 60; ++i) Step();
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Left);
    for (int i = 0; i < 60; ++i) Step();
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Right);
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Up);
    TempData::AddCoinsToRun(7, false);
    while (frame < 3000 && prompt < 0) {
        Step();
        if (dead < 0 && player->currentPlayerState == PlayerState::Dead) dead = frame;
        if (player->isInResurrectionMenu) prompt = frame;
    }
    ASSERT_GT(dead, 0);
    ASSERT_GT(prompt, dead);
    EXPECT_GT(TempData::magnetsCollected, 0);
    // Revived once on a new course: the pet runs into the wall again.
    for (int i = 0; i < 30; ++i) Step();
    player->OnMenuResurrect();
    while (frame < 6000 && redead < 0) {
        Step();
        if (revived < 0 && player->currentPlayerState == PlayerState::Running) revived = frame;
        if (revived > 0 && player->currentPlayerState == PlayerState::Dead) redead = frame;
    }
    ASSERT_GT(redead, 0);
    while (frame < 6000 && !player->isInResurrectionMenu) Step();
    const std::size_t poolAtDeath = PooledInstances();
    for (int i = 0; i < 30; ++i) Step();
    player->SendToDeathMenu();
    while (frame < 6000 && player->resurrection->PostRunRunning()) Step();
    ended = frame;

    // The death sequence's 1.6 s, then the offer; the run-end in the same frame as the decline.
    EXPECT_EQ(prompt - dead, 96);
    EXPECT_EQ(TempData::gameState, GameState::Death);
    EXPECT_EQ(SaveData::TotalRuns(), 3);
    EXPECT_EQ(SaveData::TotalDistance(), 300 + TempData::distanceThisRun);
    EXPECT_EQ(SaveData::MostCoins(), 7);
    EXPECT_EQ(SaveData::FurthestDistance(), 1000);
    EXPECT_EQ(SaveData::Coins(), 17);
    EXPECT_EQ(TempData::coinsCollectedOnRun, 7);
    // The pet reached the wall on the fifth cell, twice.
    EXPECT_GE(TempData::distanceThisRun, 150);
    EXPECT_LE(TempData::distanceThisRun, 250);
    // The pool does not grow after the death: the pet's model went back, nothing new was made.
    EXPECT_LE(PooledInstances(), poolAtDeath);

    std::ostringstream summary;
    summary << "started " << started << ", dead " << dead << ", prompt " << prompt << ", revived " << revived << ", dead again "
            << redead << ", ended " << ended << ", distance "
            << TempData::distanceThisRun << ", score " << static_cast<long>(std::floor(TempData::scoreThisRun)) << ", coins "
            << TempData::coinsCollectedOnRun << '\n';
    // The run's figures as literals too: a rewritten trace cannot quietly accept another run.
    EXPECT_EQ(summary.str(),
              "started 24, dead 837, prompt 933, revived 993, dead again 1751, ended 1940, distance 224, score 813, coins 7\n");
    const std::string recorded = summary.str() + trace.str();
    if (const char* update = std::getenv("HOPLARK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream out(TracePath(), std::ios::binary | std::ios::trunc);
        out << recorded;
        ASSERT_TRUE(out.good()) << "could not write " << TracePath();
        GTEST_SKIP() << "trace written to " << TracePath();
    }
    std::ifstream in(TracePath(), std::ios::binary);
    ASSERT_TRUE(in.good()) << "no stored trace at " << TracePath() << " (write it with HOPLARK_UPDATE_GOLDEN=1)";
    std::ostringstream stored;
    stored << in.rdbuf();
    if (Fnv1a(stored.str()) == Fnv1a(recorded)) return;
    // Show where the run went another way.
    std::istringstream a(stored.str()), b(recorded);
    std::string lineA, lineB;
    int line = 0;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        ++line;
        if (!moreA && !moreB) break;
        if (lineA != lineB || moreA != moreB) {
            ADD_FAILURE() << "the trace differs at line " << line << ":\n  stored:   " << (moreA ? lineA : "<end>")
                          << "\n  this run: " << (moreB ? lineB : "<end>");
            break;
        }
    }
}
}  // namespace
