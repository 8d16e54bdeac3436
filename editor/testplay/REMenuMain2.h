#pragma once
#include <functional>

#include "editor/testplay/REIMenu.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Slider.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"

// The test-play title: the pretend loading of the first title of the process, the play button with
// the curtain into the run, and the way back to the level editor behind a yes/no question.
class REMenuMain2 : public REIMenu {
public:
    static constexpr float PretendLoadingSeconds = 6.0f;
    static constexpr float CurtainSeconds = 0.5f;
    static constexpr Vector3 houseFrontTransitionOrigPos{-1000.0f, 0.0f, 0.0f};
    static constexpr Vector3 houseFrontTransitionEndPos{1000.0f, 0.0f, 0.0f};
    static constexpr Vector3 houseFrontTransitionCentrePos{0.0f, 0.0f, 0.0f};
    static constexpr const char* QuestionTitle = "Main Menu";
    static constexpr const char* LevelEditorQuestion = "Are you sure you want to go back to the Level Editor?";

    // The title has been shown in this process: the pretend loading is spent.
    static inline bool ShownMenuBefore = false;

    Ref<Button> playButton, settingsButton;
    Ref<GameObject> bottomPanel, houseCamera, houseFrontTransition, preloader, eventSystem, starburst;
    Ref<Slider> loadingBar;
    Ref<Label> loadingText, highscoreText;
    Vector3 origBottomPanelPos = Vector3::zero();
    bool animating = false;
    bool transitioningToGame = false;

    // Records the bottom panel's place and wires the buttons; once, when the scene is built.
    void SetUp();

    void Show() override;
    void Hide() override;
    // The same question as the level-editor button; Yes while not sliding goes back.
    void OnBackButtonPressed() override;
    void StartCameraTransition() override;

    void TapToPlayOnClick();
    void LevelEditorOnClick();
    // Slides the bottom panel out, then runs the action.
    void SlideOut(std::function<void()> finish);
    // The pretend loading still blocks input.
    bool Loading() const { return loading; }

    static void ResetForTests() { ShownMenuBefore = false; }

private:
    Routine PretendLoading();
    Routine WatchStarburst();
    Routine Curtain();
    Routine SlideOutRoutine(std::function<void()> finish);
    void AskForEditor(bool checkSliding);
    bool wired = false;
    bool loading = false;
};
HOPLARK_TEST_RESET(Game, REMenuMain2, &REMenuMain2::ResetForTests);
