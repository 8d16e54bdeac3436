#pragma once

class RENMenuManager;
class Scene;

// The test-play screens of "TestingEnvironment": the menu manager, the title, the run display, the
// pause screen, the revive offer, the end of run and their top bar, laid out on one canvas (1080 x 1920
// portrait) and wired. The multiplier labels draw their sprite tags from the sheet "QuarnDigits". The
// message box and the event system are the persistent ones.
class RETestScreensBuilder {
public:
    static constexpr const char* SpriteSheet = "QuarnDigits";

    // Builds in the scene being built; the manager shows the title when the scene starts.
    static RENMenuManager* Build(Scene& scene);
    // Registers the sprite sheet of the multiplier labels: 0-9 the digits, 10 the times sign, 26 a blank.
    static void RegisterSpriteSheet();
};
