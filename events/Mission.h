#pragma once
#include "events/MissionType.h"

// The missions: three current missions counted by kind, a rank and a multiplier, all saved.
// Progress is reported by plain calls that never fail. Main thread.
class Mission {
public:
    // The player's current mission rank, 1 or more.
    static inline int currentRank = 1;

    // One call per counted event; ignored while the level editor's test play runs.
    static void AddProgressToMissions(MissionType type, float amount);
    static void LoadAll();
    static void UpdateCurrentMissionSet();
    // Zeroes the progress of unfinished missions that must be done within one run.
    static void ResetOneRunMissions();
    static void SaveAll();
    // Completed flags of the three current missions plus 3 x (currentRank - 1).
    static int CurrentMissionsComplete();

    static void ResetForTests();

private:
    // Completed flags of the three current missions.
    static inline int currentSlotsComplete = 0;
};
