#pragma once
#include <functional>

#include "editor/testplay/REIMenu.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

// The test-play end of run: the score and coins counted up once per run, the multiplier as sprite
// tags, and play again, the title or the level editor (behind a yes/no question).
class REMenuDeath : public REIMenu {
public:
    static constexpr float mainPanelYOffset = 600.0f;
    static constexpr float buttonPanelYOffset = -600.0f;

    Ref<GameObject> mainPanelParent, buttonPanel;
    Vector3 upperWindowOrigPos = Vector3::zero(), buttonPanelOrigPos = Vector3::zero();
    Ref<Label> ScoreValue, CoinsValue, multiplierText, TotalCoins;
    Ref<Button> playButton, homeButton, levelEditorButton;
    bool animating = false;
    // The tally of this showing has ended (or was not needed).
    bool tallyDone = false;

    // Records the two panels' places and wires the buttons; once, when the scene is built.
    void SetUp();

    // Waits one frame, then shows and slides in; counts up on the run's first showing.
    void Show() override;
    // Also ends a tally still counting, so a later run's screen counts again.
    void Hide() override;
    void OnBackButtonPressed() override { HomeButtonOnClick(); }
    void CloseClick() override { HomeButtonOnClick(); }

    void PlayButtonOnClick();
    void HomeButtonOnClick();
    void LevelEditorOnClick();
    void ResetDeathTopBar();
    // Slides both panels away, then runs the action.
    void SlideOut(std::function<void()> finish);

private:
    Routine ShowNextFrame();
    Routine SlideIn();
    Routine Tally();
    Routine SlideOutRoutine(std::function<void()> finish);
    void Place(bool away);
    RoutineHandle showing = 0;
    bool wired = false;
};
