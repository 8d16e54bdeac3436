#pragma once
#include "editor/testplay/REIMenu.h"
#include "engine/Button.h"
#include "engine/Object.h"

// The test-play pause screen: the run and its sounds stand still; resume (with the run display's
// 3-2-1 countdown), the title, or the level editor, the last two behind a yes/no question.
class REMenuPause : public REIMenu {
public:
    static constexpr const char* HomeQuestion = "return to the title screen?";

    Ref<Button> backgroundButton, ResumeButton, HomeButton, levelEditorButton;

    // Wires the buttons; once, when the scene is built.
    void SetUp();

    void Show() override;
    void OnBackButtonPressed() override { BackButtonOnClick(); }
    void CloseClick() override { BackButtonOnClick(); }

    // Resume: pops the screen and starts the countdown.
    void BackButtonOnClick();
    void MainMenuButtonOnClick();
    void LevelEditorOnClick();

private:
    bool wired = false;
};
