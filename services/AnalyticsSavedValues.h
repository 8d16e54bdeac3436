#pragma once
#include <optional>
#include <string>

// TEMPORARY until SaveData is on main: the three saved values the analytics wrapper reads and writes
// (the save keys "KVFirebaseUniqueRefId", "TutorialStage" and the rewarded-advert total), kept in
// memory. Replace the uses in FirebaseManager.cpp with SaveData and delete this file.
struct AnalyticsSavedValues {
    static inline std::optional<std::string> uniqueRefId;
    static inline int tutorialStage = 0;
    static inline int totalVideosWatched = 0;

    static void ResetForTests() {
        uniqueRefId.reset();
        tutorialStage = 0;
        totalVideosWatched = 0;
    }
};
