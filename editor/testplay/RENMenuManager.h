#pragma once
#include <string>

#include "editor/testplay/REMenuPlay.h"
#include "engine/Component.h"

// The test-play menu manager: what the test run asks of the screens around it (through
// RETestPlayRunHost) and the screens' run steps: play, the revive answers, the end of a run, the way
// back to the editor. Exists only in "TestingEnvironment". Main thread.
class RENMenuManager : public Component {
public:
    static inline Ref<RENMenuManager> Manager;

    RENMenuManager() { Manager = this; }
    ~RENMenuManager() override {
        if (Manager.Get() == this) Manager.Reset();
    }

    // Which step of a test run shows.
    enum class Step { Title, Play, Revive, Death };
    Step step = Step::Title;
    static const char* StepName(Step step);

    REMenuPlay reMenuPlay;
    // Why the level could not be read, with the way back, for the test screen; empty when it loaded.
    std::string levelError;
    // What the editor noted about the hand-over (marks that test the whole table), or empty.
    std::string handOverNote;

    // The seven tutorial flags of the save, all set: test play runs as a player past every tutorial.
    static void MarkTutorialsComplete();

    // The title's play and the end-of-run's play again (which first ends the run for the title).
    void PlayGame();
    // The revive offer's free revive and its decline.
    void AcceptRevive();
    void DeclineRevive();
    // Ends the run for the title: the controller's EndGame, then the title state.
    void EndGame();
    // Back to the title, the run dropped (a dog-show crash).
    void ClearToMainMenu();
    // The level-editor buttons' Yes and LeftShift + P.
    void GoBackToLevelEditor();

    // --- What the run asks (RETestPlayRunHost forwards here).
    void OpenResurrectionMenu();
    void OnDeathMenuShow();
    void UpdateCoinDisplay() {}
    void UpdateMultiplyerDisplay() {}
    void OnHideStartingConsumables() {}
    bool RunDisplayShowing() const { return step == Step::Play; }

protected:
    void Start() override;
    void Update() override;
};
