#pragma once
#include <array>
#include <string>

#include "core/records/MissionRank.h"
#include "events/MissionType.h"
#include "engine/TestResets.h"

// One mission of the fixed 63-row ladder, and the ladder itself: three slots (A, B, C) hold rows of
// the table; when all three are complete the rank rises and the slots take the next rows. Progress
// enters through AddProgressToMissions, which never fails. Main thread.
class Mission {
public:
    static constexpr int TableLength = 63;
    // The top of the ladder: a rank per three rows, the last three saying there are no more missions.
    static constexpr int MaxRank = MissionRank::Highest;
    static_assert(MaxRank == TableLength / 3);

    Mission() = default;
    Mission(int row, MissionType type, int goal, int cost, bool oneRun);

    const std::string& Name() const { return _name; }
    const std::string& ProgressCheck() const { return _progressCheck; }
    const std::string& CompleteCheck() const { return _completeCheck; }
    MissionType Type() const { return _missionType; }
    int Goal() const { return _goal; }
    int Cost() const { return _cost; }
    bool IsComplete() const { return _isComplete; }
    void SetIsComplete(bool complete) { _isComplete = complete; }
    float Progress() const { return _progress; }
    // The completion rule: a complete mission takes no more progress (0 always passes); reaching
    // the goal completes it, pays its coins, notifies, logs and saves it.
    void SetProgress(float value);

    // Stores progress (whole, toward zero) and the completed flag when changed since the last save.
    void Save();
    // Reads the stored state, only the first time per process; stored progress at or above the goal
    // reads as complete.
    void Load();

    bool oneRun = false;
    // Set while a skip completes the mission: the completion is then not logged as "completed".
    bool skippedMission = false;
    bool isDirty = false;
    bool isLoaded = false;

    // The table in row order; slot values index it.
    static std::array<Mission, TableLength>& MissionList();

    static void AddProgressToMissions(MissionType type, float amount);
    // The description key ("OneRun" appended for one-run missions); value receives the goal.
    static std::string GenerateDescriptionFromMission(const Mission& mission, int& value);
    // Every row's stored state (once per process), the rank (once per process), then the slots:
    // a slot outside the table or on the same row as an earlier slot is refilled.
    static void LoadAll();
    static void SaveAll();
    // Zeroes the progress of unfinished one-run missions.
    static void ResetOneRunMissions();
    // The slot and rank rule: when the three slot missions are complete, refills A, B, C and ranks up.
    static void UpdateCurrentMissionSet();
    // Completed flags of the three slot missions plus 3 x (currentRank - 1).
    static int CurrentMissionsComplete();
    // The slot's row index (0 A, 1 B, 2 C) as stored.
    static int SlotValue(int slot);
    // The slot's mission; none when the stored value lies outside the table.
    static Mission* SlotMission(int slot);

    static void ResetForTests();

    // The player's current rank, 1 to MaxRank.
    static inline int currentRank = 1;
    static inline bool isRankDirty = false;
    static inline int currentMissionA = 0;
    static inline int currentMissionB = 1;
    static inline int currentMissionC = 2;

    static constexpr const char* RankKey = MissionRank::Key;

private:
    static void AddMissionProgressInner(MissionType type, float progress, int currentMission);
    // Refills the slot (0 A, 1 B, 2 C) with the first incomplete row no slot holds; keeps it when none.
    static void ReplaceMission(int& currentMission, int slot);
    static void ReadSlots();

    std::string _name = "INVALID NAME";
    std::string _progressCheck;
    std::string _completeCheck;
    MissionType _missionType = MissionType::CollectCoins;
    int _goal = 1;
    int _cost = 0;
    float _progress = 0.0f;
    bool _isComplete = false;

    static inline bool rankLoaded = false;
};
HOPLARK_TEST_RESET(Game, Mission, &Mission::ResetForTests);
