#pragma once

// The rhythm game's screen.
class MenuRhythmGame {
public:
    // Unless the loading screen is up: logs the button, stops the cheers and loads "Main".
    static void LoadMainScene() {}
};
