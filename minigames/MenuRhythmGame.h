#pragma once
#include <string>
#include <string_view>

#include "minigames/RhythmGameDifficulty.h"

// The rhythm game's screen.
class MenuRhythmGame {
public:
    // Unless the loading screen is up: logs the button, stops the cheers and loads "Main".
    static void LoadMainScene();

    // "Easy", "Medium" or "Hard"; an empty name is Easy, and so is any other (logged).
    static RhythmGameDifficulty GetDifficultyFromName(std::string_view name);
    static const char* DifficultyName(RhythmGameDifficulty difficulty);
    // 3 at the maximum, 2 from 70 %, 1 from 40 %, else 0; compared in whole products so 1400 of 2000
    // is 2. A maximum of 0 or below gives 3 for any score of 0 or more.
    static int StarsFor(float score, float maximum);
    // How full the results' count-up is after `seconds`: min(t x score / maximum, 1); full at once
    // for a maximum of 0 or below.
    static float CountUpFill(float seconds, float score, float maximum);
    // The count-up's label at that fill: fill x maximum, digits grouped, no decimals.
    static std::string CountUpText(float fill, float maximum);
};
