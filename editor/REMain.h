#pragma once
#include "runner/enCellSubTheme.h"

// The level editor's static flags, read by the runner to switch to test play. Main thread.
class REMain {
public:
    // True while the editor's test play runs.
    static inline bool IsInTestingMode = false;
    // With IsInTestingMode set and this clear, the pet's base speed is TestingSpeed instead of the ramp.
    static inline bool IsIncrementingSpeed = false;
    static inline float TestingSpeed = 0.0f;
    static inline bool allowThemeSwitching = false;
    // The sub-theme in which test play starts.
    static inline enCellSubTheme startingTheme = enCellSubTheme::Default;

    // Makes the segment manager read the level data again before the test scene loads.
    static void StartTest();

    static void ResetForTests() {
        IsInTestingMode = false;
        IsIncrementingSpeed = false;
        TestingSpeed = 0.0f;
        allowThemeSwitching = false;
        startingTheme = enCellSubTheme::Default;
    }
};
