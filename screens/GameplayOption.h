#pragma once
#include "engine/Object.h"
#include "screens/DeveloperOptionsPage.h"

class Button;
class FramesPerSecond;
class RunInfoPanel;
class Toggle;

// The developer panel's run switches: invincibility, the frame-rate and run-information overlays,
// skipping the tutorials, opening the portals and completing the daily word.
class GameplayOption : public DeveloperOptionsPage {
public:
    // Above any portal's unlock countdown.
    static constexpr float PortalsOpenRunTime = 1000000.0f;

    Ref<Toggle> godmodeToggle, fpsInfoToggle, runInfoToggle;
    Ref<Button> skipTutorial, skipPortall, unlockDailyWord;
    Ref<FramesPerSecond> frameRateComponent;
    Ref<RunInfoPanel> runInfoPanel;

    void Init(MenuDeveloperOptions& panel) override;
    // The tutorial flags set; a paused run ends with a reset; the panel hides and the stack goes home.
    static void SkipTutorials(MenuDeveloperOptions& panel);
};
