#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frontend/IMenu.h"
#include "services/KVMsgBoxType.h"

class Button;
class Label;
class MissionPanel;
class Slider;

// The pause screen of a run: the run stands still and the game is saved; it shows the missions and the daily word (or
// on the dog-show course the show's tokens) and offers resume with the 3-2-1 countdown, the settings,
// and quitting to the house after a yes/no question. Main thread.
class MenuPause : public IMenu {
public:
    Ref<Button> settingsButton, resumeButton, homeButton;
    Ref<Label> wordFront, wordBack, gallowinTokensText;
    Ref<Slider> gallowinTokenBar;
    Ref<MissionPanel> missionPanel;
    Ref<GameObject> mainPanel, wordComplete, gallowinPanel;

    // Wires the buttons; called once when "Main" is built.
    void SetUp();

    void Show() override;
    // The back key and the resume button.
    void OnBackButtonPressed() override;
    void SettingsButtonOnClick();
    void MainMenuButtonOnClick();
    void RespondToMsgBox(KVMsgBoxResponse response);
    // Takes the menu manager's navigation latch; false when it was already taken.
    static bool NavigationCheck();
    void AnimatedHide(std::function<void()> finish);
    static void ReturnToRun();
    static void EndRun();

private:
    bool wired = false;
};
