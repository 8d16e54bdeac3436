#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

class REIMenu;
class REMenuDeath;
class REMenuMain2;
class REMenuPause;
class REMenuPlay;
class REMenuResurrection;

// The test-play menu manager, one per test scene: the stack of test-play screens (the top one shows),
// the back keys, the focus rule and the screens' way into the run. The run is reached only through
// `run`, filled by the scene that owns the controller and the pet; an empty entry does nothing, except
// that without a run the state alone starts and ends (so the screens play on their own). Main thread.
class RENMenuManager : public Component {
public:
    static inline Ref<RENMenuManager> Manager;

    // Which step of a test run shows, by the top of the stack.
    enum class Step { Title, Play, Revive, Death };
    static const char* StepName(Step step);

    // What the screens need of the test run.
    struct RunSide {
        // False when the run refused to start (no cells): the title stays.
        std::function<bool()> startNewGame;
        std::function<void()> endGame, showMainCamera, applyInstantCameraTransform;
        std::function<void(bool paused)> pauseObstacleAudio;
        // Clears the testing flag and loads "Editor".
        std::function<void()> goBackToLevelEditor;
        // The pet's end-of-run wait after a declined revive, and its revive.
        std::function<void()> sendToDeathMenu, onMenuResurrect;
        std::function<bool()> petDead;
    };
    RunSide run;
    // Fills `run` from the scene's controller and pet, looked up at each call (without a controller
    // the state alone starts the run); done when the manager is made.
    void ConnectRun();

    // Bottom first; the last entry shows.
    std::vector<Ref<REIMenu>> menuStack;
    bool shownMainMenu = false;
    Ref<REMenuMain2> reMenuMain2;
    Ref<REMenuPlay> reMenuPlay;
    Ref<REMenuPause> reMenuPause;
    Ref<REMenuDeath> reMenuDeath;
    Ref<REMenuResurrection> reMenuResurrection;
    // Why the level could not be read, with the way back, for the test screen; empty when it loaded.
    std::string levelError;
    // What the editor noted about the hand-over (marks that test the whole table), or empty.
    std::string handOverNote;
    // The step that shows: with the screens, the top of the stack's; without them (a bare manager),
    // the last one the run asked for.
    Step step = Step::Title;

    RENMenuManager();
    ~RENMenuManager() override;

    // The menu-forward sound; then, unless it is already on top, hides the top, pushes and shows it.
    void PushMenu(REIMenu* menu);
    // Pops and hides the top; with showNextMenu shows the one below, or the title on an empty stack.
    void PopMenu(bool showNextMenu = true);
    void DisplayMainMenu();
    void ClearToMainMenu();
    void DisplayPlayMenu();
    void DisplayPauseMenu();
    void DisplayLevelEndMenu();
    void OpenResurrectionMenu();
    void OnDeathMenuShow();
    // The title's play and the end-of-run's play again; from the end of run (a script's shortcut) it
    // first ends the run and leaves that screen.
    void PlayGame();
    void EndGame();
    // The revive offer's free revive and its decline at once (the script's shortcuts).
    void AcceptRevive();
    void DeclineRevive();
    void SetPlayResumeCountdown();
    void OnHideStartingConsumables();
    void UpdateMultiplyerDisplay();
    void UpdateCoinDisplay();
    // Losing focus pauses a running test; regaining it changes nothing (only the pause screen resumes).
    void OnApplicationFocus(bool focused);

    // Run-side steps the screens share.
    void ShowMainCamera();
    void ApplyInstantCameraTransform();
    void PauseObstacleAudio(bool paused);
    void GoBackToLevelEditor();
    bool PetDead() const;
    // The run display shows: the course streams on.
    bool RunDisplayShowing() const;

    REIMenu* Top() const;
    Step CurrentStep() const { return step; }

    // The seven tutorial flags of the save, all set: test play runs as a player past every tutorial.
    static void MarkTutorialsComplete();

    // Marks the seven tutorials complete, loads the saved data and shows the title; called once when
    // the test scene starts.
    void StartScreens();

protected:
    void Start() override;
    // The back keys: Escape or P act on the top screen; an unreadable level's reason is kept.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTop();
    // The step from the top of the stack, when the screens are there.
    void SyncStep();
    bool started = false;
    SignalConnection focusConnection = 0;
    bool focusConnected = false;
};
