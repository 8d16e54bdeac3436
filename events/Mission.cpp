#include "events/Mission.h"

#include "editor/REMain.h"

// The mission tables, their rewards and their saved progress come with the missions screen; until
// then progress reports are accepted and dropped.
void Mission::AddProgressToMissions(MissionType, float) {
    if (REMain::IsInTestingMode) return;
}

void Mission::LoadAll() {}

void Mission::UpdateCurrentMissionSet() {}

void Mission::ResetOneRunMissions() {}

void Mission::SaveAll() {}

int Mission::CurrentMissionsComplete() { return currentSlotsComplete + 3 * (currentRank - 1); }

void Mission::ResetForTests() {
    currentRank = 1;
    currentSlotsComplete = 0;
}
