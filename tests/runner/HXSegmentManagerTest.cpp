/*
 * Checks which segments HXSegmentManager picks and in what order their tiles reach
 * TempData::tileSpawnList. A typical test lists segments by location through Add, sets the
 * sub-theme, speed and clocks, calls AddSegments and compares the queued segment names.
 * AddSegments draws from lists sorted by speed band, which must be rebuilt after the segment table
 * changes; due portals and theme transitions come ahead of the ordinary choice. The state is
 * static, so the fixture resets it around each test. The last test instead drives the transition
 * clock through Update and a recording host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVTileLoader.h"
#include "tests/runner/RecordingRunHost.h"

namespace {
using Sub = enCellSubTheme;
using Loc = SegmentSpawnLoc;

class HXSegmentManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Also called between cases inside a test, since segments, queue and clocks would otherwise
    // carry over. The fixed seed makes the random picks repeatable.
    static void Reset() {
        TempData::ResetForTests();
        KVTileLoader::ResetForTests();
        HXSegmentManager::ResetForTests();
        REMain::ResetForTests();
        RemoteConfigData::ResetForTests();
        Random::Seed(7);
    }

    // A segment of one tile named after it, listed under the location.
    std::shared_ptr<HXSegment> Add(Loc location, const std::string& name, float minSpeed = 0.0f, float maxSpeed = 0.0f,
                                   float lockSeconds = 0.0f, EnCellType type = EnCellType::Run) {
        auto segment = std::make_shared<HXSegment>();
        segment->name = name;
        // The two distance fields hold speeds here: sorting compares them with the speed bands. A
        // maximum of 0 means no upper limit.
        segment->minSpawnDistance = minSpeed;
        segment->maxSpawnDistance = maxSpeed;
        segment->timeUntilNextAllowed = lockSeconds;
        auto tile = std::make_shared<KVTile>();
        tile->name = name + " tile";
        tile->type = type;
        segment->definitions.push_back(tile);
        TempData::segments[location].push_back(segment);
        // Makes the next AddSegments sort again; a segment added after an earlier call would
        // otherwise never be drawn.
        HXSegmentManager::hasSortedLists = false;
        return segment;
    }

    // The segment names of the queued tiles, in order.
    static std::vector<std::string> Queued() {
        std::vector<std::string> names;
        // The name is read from the tile at this moment, not from when it was queued, which
        // matters for tiles shared between segments.
        for (const auto& tile : TempData::tileSpawnList) names.push_back(tile->segment);
        return names;
    }
};
}  // namespace

TEST_F(HXSegmentManagerTest, SpeedBandsStartAtTheirLowerBounds) {
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 1}, {0.349f, 1},
                                           {0.35f, 2}, {0.54f, 5}, {0.55f, 6}, {0.9f, 6}};
    // The cases pin 0.3, 0.35 and 0.55 as the first speeds of bands 1, 2 and 6. Anything slower
    // than 0.3 is band 0, and band 6 has no upper end.
    for (const auto& [speed, band] : cases) EXPECT_EQ(HXSegmentManager::SpeedBand(speed), band) << speed;
}

TEST_F(HXSegmentManagerTest, SortingPutsASegmentInEveryBandItsSpeedWindowCovers) {
    struct Case {
        float minSpeed, maxSpeed;
        std::vector<int> bands;
    };
    // A segment belongs to a band when the band's lower bound lies inside its window, both ends
    // included. So 0.3 to 0.4 takes in band 3, which starts at 0.4, while a minimum of 0.6 lies
    // above the last bound, 0.55, and leaves the segment in no band.
    const Case cases[] = {
        {0.3f, 0.0f, {1, 2, 3, 4, 5, 6}},
        {0.3f, 0.4f, {1, 2, 3}},
        {0.0f, 10.0f, {0, 1, 2, 3, 4, 5, 6}},
        {0.6f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        TempData::segments.clear();
        auto segment = Add(Loc::Park, "s", c.minSpeed, c.maxSpeed);
        HXSegmentManager::SortSegments();
        EXPECT_TRUE(HXSegmentManager::hasSortedLists);
        // Every location but Anywhere has its seven lists, even an empty one.
        EXPECT_EQ(TempData::sortedSegments.size(), 18u);
        std::vector<int> bands;
        for (int b = 0; b < 7; ++b)
            if (!TempData::sortedSegments.at(Loc::Park)[static_cast<std::size_t>(b)].empty()) bands.push_back(b);
        EXPECT_EQ(bands, c.bands) << c.minSpeed << " to " << c.maxSpeed;
    }
}

TEST_F(HXSegmentManagerTest, QueuedTilesCarryTheSegmentThatQueuedThemLast) {
    auto first = Add(Loc::City, "first");
    auto second = Add(Loc::City2, "second");
    second->definitions = first->definitions;  // both list the same shared tile
    second->randomSpawnTokens = false;
    // Asking for no segments succeeds and leaves the queue alone.
    EXPECT_TRUE(HXSegmentManager::AddSegments(0));
    EXPECT_TRUE(TempData::tileSpawnList.empty());
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    EXPECT_EQ(Queued(), std::vector<std::string>{"first"});
    // The token setting is copied from the segment to its tile on queueing, so it too follows the
    // last segment that used the tile.
    EXPECT_TRUE(first->definitions[0]->shouldSpawnTokens);
    TempData::currentSubTheme = Sub::City2;
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    // Both entries point to one tile object, so queueing it for the second segment also renames
    // the entry already there.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"second", "second"}));
    EXPECT_FALSE(first->definitions[0]->shouldSpawnTokens);
}

TEST_F(HXSegmentManagerTest, LockedSegmentWaitsOutItsTimeOnTheGameClock) {
    auto locked = Add(Loc::City, "locked", 0, 0, 5.0f);
    TempData::time = 100.0f;
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    // Picking the segment locks it, here until 100 + 5 = 105 s.
    EXPECT_FALSE(locked->canUseSegment);
    // Everything locked: the call gives up after its attempts, queues nothing and still succeeds.
    TempData::time = 104.9f;
    EXPECT_TRUE(HXSegmentManager::AddSegments(3));
    EXPECT_EQ(Queued().size(), 1u);
    // The lock ends at exactly 105 s, not after it.
    TempData::time = 105.0f;
    EXPECT_TRUE(HXSegmentManager::AddSegments(1));
    EXPECT_EQ(Queued().size(), 2u);

    // With another segment at hand, a second pick of the locked one makes way for it.
    auto open = Add(Loc::City, "open");
    TempData::tileSpawnList.clear();
    // Far past any lock from the steps above, so both segments start out free.
    TempData::time = 200.0f;
    ASSERT_TRUE(HXSegmentManager::AddSegments(4));
    const std::vector<std::string> queued = Queued();
    EXPECT_EQ(queued.size(), 4u);
    // The clock stands still during the call, so one pick keeps the segment locked for the
    // remaining ones.
    EXPECT_LE(std::count(queued.begin(), queued.end(), "locked"), 1);

    // A new game clock that starts below the lock lifts it; so does forgetting the level data.
    TempData::time = 1.0f;
    // Compared with the end time alone, a lock taken at 200 s would hold for over three minutes of
    // a new run whose clock starts at zero.
    locked->RefreshLock(TempData::time);
    EXPECT_TRUE(locked->canUseSegment);
    locked->LockSegmentForTime(50.0f, TempData::time);
    // The table lets go of the segment here, but the test's own pointer keeps it alive, so its
    // lifted lock can still be read.
    HXSegmentManager::EditorReset();
    EXPECT_TRUE(locked->canUseSegment);
    EXPECT_FALSE(HXSegmentManager::hasSortedLists);
    EXPECT_TRUE(TempData::segments.empty());
}

TEST_F(HXSegmentManagerTest, ThemeWithoutSegmentsFailsWithItsLogLine) {
    Add(Loc::City, "city");
    TempData::currentSubTheme = Sub::Park1;
    {
        // The inner scope ends this capture before the second one starts, so each sees only its
        // own call's lines.
        LogCapture capture;
        EXPECT_FALSE(HXSegmentManager::AddSegments(2));
        EXPECT_TRUE(capture.Contains("There aren't any segments for the current theme: Park1"));
    }
    REMain::IsInTestingMode = true;
    // In test play the theme comes from here: the message below names Park2 although TempData
    // still says Park1.
    REMain::startingTheme = Sub::Park2;
    LogCapture capture;
    EXPECT_FALSE(HXSegmentManager::AddSegments(1));
    EXPECT_TRUE(capture.Contains("There aren't any test segments selected for the current theme: Park2"));
    EXPECT_TRUE(TempData::tileSpawnList.empty());
}

TEST_F(HXSegmentManagerTest, DueTransitionsByTheme) {
    struct Case {
        const char* name;
        Sub sub;
        float speed;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        // The band of the speed has no transition: band 0's is taken.
        {"fallback to band 0", Sub::City1, 0.5f, {"from city"}},
        {"park2", Sub::Park2, 0.2f, {"from park2"}},
        // The tutorial has no transition: the due one is dropped and the first tutorial segment follows.
        {"tutorial", Sub::Tutorial, 0.2f, {"tutorial 1"}},
        // A location without transition segments yields nothing; the clock is reset, so the next
        // attempt is an ordinary choice.
        {"no transition segment", Sub::Park1, 0.2f, {"park"}},
    };
    // Each case asks for a single segment, so the expected name shows what that one request ended
    // in, whether a transition or the ordinary choice after a dropped one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // A window of 0 to 0.25 puts this transition in band 0 only. The first case runs at 0.5,
        // band 5, and so has to fall back.
        Add(Loc::FromCity, "from city", 0.0f, 0.25f, 0, EnCellType::AreaTransition);
        Add(Loc::FromPark2, "from park2", 0.0f, 0.0f, 0, EnCellType::AreaTransition);
        Add(Loc::City, "city");
        Add(Loc::Park, "park");
        Add(Loc::Park2, "park2");
        // With two tutorial segments listed, the expected name also shows that the tutorial goes
        // in list order and not at random.
        Add(Loc::Tutorial, "tutorial 1");
        Add(Loc::Tutorial, "tutorial 2");
        TempData::currentSubTheme = c.sub;
        TempData::playerRunSpeed = c.speed;
        // Both clocks are set to 30 so that a change of theme is due when the segment is
        // requested.
        TempData::themeChangeTimer = 30.0f;
        HXSegmentManager::timeSinceTransition = 30.0f;
        ASSERT_TRUE(HXSegmentManager::AddSegments(1));
        EXPECT_EQ(Queued(), c.queued);
        // The clock goes back to zero in every case, even when no transition was queued; otherwise
        // the same transition would stay due at each request.
        EXPECT_EQ(HXSegmentManager::timeSinceTransition, 0.0f);
    }
}

TEST_F(HXSegmentManagerTest, PortalEntranceComesOnceItsTimerHasRunAndOnlyWhenTheTableHasOne) {
    Add(Loc::City, "city");
    TempData::currentSubTheme = Sub::City1;
    // Reaching the configured time exactly is enough to make the portal due.
    TempData::portalTimer = static_cast<float>(RemoteConfigData::PortalTimer());
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    EXPECT_EQ(Queued(), std::vector<std::string>{"city"});
    // The flag stays false when there is no portal to queue, so the portal is still due once the
    // table has one.
    EXPECT_FALSE(TempData::hasSpawnedPortal);

    Add(Loc::PortalEntrance, "portal");
    TempData::tileSpawnList.clear();
    ASSERT_TRUE(HXSegmentManager::AddSegments(2));
    // The portal counts as one of the two requested segments and comes first.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"portal", "city"}));
    EXPECT_TRUE(TempData::hasSpawnedPortal);
    // Not in the wild-west zone itself.
    TempData::tileSpawnList.clear();
    // Cleared so that the portal queued above is not what holds back another one.
    TempData::hasSpawnedPortal = false;
    Add(Loc::WildWest, "wild");
    TempData::currentSubTheme = Sub::WildWest;
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    EXPECT_EQ(Queued(), std::vector<std::string>{"wild"});
}

TEST_F(HXSegmentManagerTest, EndOfLevelPortalIsSkippedWhenTheTableHasNone) {
    RemoteConfigWorld world(nlohmann::json::parse(R"({"remoteConfig": {"fetch": "success", "values": {"UseChallenges": true}}})"));
    world.StartUp();
    // Guards the setup: the end-of-level portal depends on this remote setting, and a config that
    // failed to load would make the checks below pass for the wrong reason.
    ASSERT_TRUE(RemoteConfigData::UseChallenges());
    Add(Loc::Park, "park");
    TempData::currentSubTheme = Sub::Park1;
    // The portal needs a completed challenge as well as a timer that has run out.
    TempData::hasCompletedChallenge = true;
    TempData::eolPortalTimer = static_cast<float>(RemoteConfigData::EolPortalTimer());
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    EXPECT_EQ(Queued(), std::vector<std::string>{"park"});  // no filler straight either
    EXPECT_FALSE(TempData::hasSpawnedEoLPortal);

    Add(Loc::PortalEnd, "portal end", 0, 0, 0, EnCellType::Portal);
    TempData::tileSpawnList.clear();
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    ASSERT_EQ(TempData::tileSpawnList.size(), 2u);
    // One request gives two tiles here: an empty straight goes ahead of the portal. The comparison
    // is by pointer, so StraightEmpty has to return the same shared tile each time.
    EXPECT_EQ(TempData::tileSpawnList[0], KVTile::StraightEmpty());
    EXPECT_EQ(TempData::tileSpawnList[1]->segment, "portal end");
    EXPECT_TRUE(TempData::hasSpawnedEoLPortal);
}

TEST_F(HXSegmentManagerTest, DogShowCourseIsChosenByName) {
    Add(Loc::CupContest, "Gallowin Level 1");
    Add(Loc::CupContest, "Gallowin Level 2");
    TempData::currentSubTheme = Sub::CupContest;
    TempData::currentGallowinSegmentName = "gallowin LEVEL 2";
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    // The name is matched without regard to case.
    EXPECT_EQ(Queued(), std::vector<std::string>{"Gallowin Level 2"});
    TempData::tileSpawnList.clear();
    TempData::currentGallowinSegmentName = "Level 3";
    // An unmatched course name queues nothing yet still returns true, unlike a theme without
    // segments, which fails.
    EXPECT_TRUE(HXSegmentManager::AddSegments(1));
    EXPECT_TRUE(TempData::tileSpawnList.empty());
}

TEST_F(HXSegmentManagerTest, ThemeClockRunsOnlyInAShownPlayingRunAfterTheTutorial) {
    RemoteConfigWorld world;
    ASSERT_TRUE(LoadEmptyTestScene(*world.engine));
    // One host serves all cases; the lambdas that hide its display capture it by reference, so
    // Update sees their change.
    RecordingRunHost host;

    struct Case {
        const char* name;
        std::function<void()> change;
        bool advances;
    };
    // Each case alters the baseline set in the loop below. The two coin sprint cases belong
    // together: the sprint stops the clock only in the wild-west zone.
    const Case cases[] = {
        {"playing", [] {}, true},
        {"menu", [] { TempData::gameState = GameState::MainMenu; }, false},
        {"tutorial not done", [] { SaveData::SetCompletedTutorial(false); }, false},
        {"paused", [] { TempData::isPaused = true; }, false},
        {"wild-west coin sprint",
         [] {
             TempData::currentSubTheme = Sub::WildWest;
             TempData::coinSprintEnabled = true;
         },
         false},
        {"coin sprint elsewhere", [] { TempData::coinSprintEnabled = true; }, true},
        {"display hidden", [&host] { host.displayShowing = false; }, false},
        // Test play's clock follows its display alone.
        {"test play in the menus",
         [] {
             REMain::IsInTestingMode = true;
             TempData::gameState = GameState::MainMenu;
         },
         true},
        {"test play, display hidden",
         [&host] {
             REMain::IsInTestingMode = true;
             host.displayShowing = false;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host and the saved tutorial flag are not part of these resets, so the loop sets them
        // again by hand before applying the case.
        TempData::ResetForTests();
        REMain::ResetForTests();
        host.displayShowing = true;
        SaveData::SetCompletedTutorial(true);
        TempData::gameState = GameState::Playing;
        TempData::deltaTime = 0.5f;
        HXSegmentManager::timeSinceTransition = 1.0f;
        c.change();
        HXSegmentManager::Update(host);
        // A running clock adds the frame's 0.5 s to 1.0. These values are exact in binary, so
        // plain equality is enough.
        EXPECT_EQ(HXSegmentManager::timeSinceTransition, c.advances ? 1.5f : 1.0f);
    }
}
