#pragma once

// STAND-IN for TempData.currentSubTheme until the run-time state carries the course sub-theme
// (enCellSubTheme): whether the current sub-theme is CupContest, the dog-show course.
struct TempDataStandIn {
    static inline bool currentSubThemeIsCupContest = false;
    static void ResetForTests() { currentSubThemeIsCupContest = false; }
};
