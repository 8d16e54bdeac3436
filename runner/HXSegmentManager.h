#pragma once
#include <array>
#include <memory>

#include "engine/TestResets.h"
#include "runner/HXSegment.h"
#include "core/records/SegmentSpawnLoc.h"
#include "core/records/enCellSubTheme.h"

class RunHost;

// The segment chooser: decides which segment comes next and appends its tiles to the tile queue
// (TempData::tileSpawnList), and keeps the clock of the current theme. Choices, in order: the
// portal entrance, the end-of-level portal, a theme transition, the dog-show course, an ordinary
// segment; ordinary and transition segments are filtered by the pet's run speed through seven
// speed bands. Static; main thread.
class HXSegmentManager {
public:
    // Seconds a theme lasts by default.
    static constexpr float TimeBetweenTransitions = 30.0f;
    // Lower bounds of the speed bands, in cell lengths per second.
    static constexpr std::array<float, 7> spawnSpeeds = {0.2f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f};
    // The sub-themes in which portals may appear.
    static constexpr std::array<enCellSubTheme, 6> portalSpawns = {
        enCellSubTheme::City1, enCellSubTheme::Default, enCellSubTheme::City2,
        enCellSubTheme::Park1, enCellSubTheme::Park2,   enCellSubTheme::Park3,
    };
    // Seconds of play since the last theme transition.
    static inline float timeSinceTransition = 0.0f;
    // Cleared by the segment loader before it publishes a new table; the chooser sorts again.
    static inline bool hasSortedLists = false;
    // Test play only: the starting theme has been applied once.
    static inline bool hasSetTheme = false;

    // The highest band whose lower bound the speed reaches; 0 below the first.
    static int SpeedBand(float speed);
    // Builds TempData::sortedSegments from TempData::segments.
    static void SortSegments();
    // Chooses and queues up to numSegments segments in at most 1000 attempts; false only when
    // the current theme has no segment at all.
    static bool AddSegments(int numSegments);
    // The theme clock, once per frame, after TempData::deltaTime is set; it runs only while the
    // host's in-run display shows.
    static void Update(const RunHost& host);
    static void ResetTransitionTime() { timeSinceTransition = 0.0f; }
    // Forgets all loaded level data (test play reloads it): lifts every lock, drops the tables,
    // lowers tilesLoaded, clears hasSortedLists and forgets both loader instances.
    static void EditorReset();
    // Logs that the current theme has no segment; always false.
    static bool SendDebugMessage();

    static void ResetForTests();

private:
    static const HXSegmentBands* Bands(SegmentSpawnLoc location);
};
HOPLARK_TEST_RESET(Game, HXSegmentManager, &HXSegmentManager::ResetForTests);
