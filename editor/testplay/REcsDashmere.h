#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "runner/CsDashmere.h"
#include "runner/DashmereThemePack.h"

class stCell;

// The test-play run controller: the runner's own controller in a test-play mode. The course, the
// cells, the pools and the rebuilds are the runner's; this keeps its own scene start, frame loop
// (no play, run, advert, save or portal timers), run start and end, and the designer's keys. Exists
// only in "TestingEnvironment". Main thread.
class REcsDashmere : public CsDashmere {
public:
    static inline Ref<REcsDashmere> Instance;

    REcsDashmere() {
        Instance = this;
        courseRules = TestPlayCourseRules();
    }
    ~REcsDashmere() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // The run-information panel the I key shows and hides.
    Ref<GameObject> runInfoPanel;
    // The start-up wipe: the panel (its image fills down) and the logo on it.
    Ref<GameObject> fauxLoadingPanel, logo;
    // Carries the dog-show cinematic's camera rig to the pet.
    Ref<GameObject> gallowinCameraHolder;
    // The in-run notification banner.
    Ref<GameObject> inGameNotifications;
    // The sky of every test course.
    DashmereThemePack HollywoodPack;
    // The scene's pickup objects, one per kind, indexed by PowerUpType from Invincibility to
    // CupContestPaw.
    std::array<Ref<GameObject>, 10> Powerups;
    // The scene's object of a pickup kind: none for a daily-word letter, none (logged) for Random.
    GameObject* GetPowerupReference(PowerUpType type) const;
    // The opening coin pattern has been laid on the current course.
    bool spawnedStartingSet = false;
    // The last StartNewGame found no cell to put the pet on (the title stays).
    bool startRefused = false;

    // The designer's keys while a test run plays (paused or not); the caller checks the state.
    // [ and ] held lower and raise the testing speed by 0.2 a second within MinSpeed..MaxSpeed; a
    // released digit sets a preset, unclamped (0 stops the pet, 7 is 10 x MinSpeed); I toggles the
    // run information; LeftShift with P goes back to the editor.
    void ReadTestingKeys(float deltaTime);
    // Clears the testing flag and loads "Editor" alone.
    static void GoBackToLevelEditor();

    // Starts a test run on pet 0 at the testing speed; refused (logged, startRefused) without cells.
    void StartNewGame() override;
    // Ends the run for the title: releases the course and lays a fresh one.
    void EndGame() override;
    // The end-of-run screen's play again: a fresh course, then a run on it.
    void RunAgain();
    // The course released and laid afresh.
    void ReCreateCells();
    // The pet's model, from the menu or not; `deferred` waits for the end of the frame first.
    void CreateCharacter(bool deferred, bool fromMenu);
    void CreatePlayer();
    // The sub-theme back to Default (Tutorial before the tutorial), no distance, the chooser's
    // transition time restarted; a dog-show course keeps its sub-theme.
    void ResetData();
    // One frame: the frame time (delta capped as in the runner), the chooser's clock, and while
    // playing the pet and cells (unless paused), the coins, the streaming and the testing keys.
    void MasterClock() override;

    // The runner's streaming pass; the first pass of a fresh course also lays an opening coin pattern
    // on the first cell.
    void CreateNewCellsIfNeeded(bool forceCreate) override;
    // One of the three opening coin patterns (a seeded draw) into the cell's coins, after the tutorial.
    void SpawnStartingCoins(const std::shared_ptr<stCell>& cell);

    // The test course's rules: cells at the identity rotation, no daily-word letters, tile event
    // tokens with or without an event (one model for every event), fillers while special coins are out, the themes' own timers,
    // no ride's-end routine, the cart swap at a run speed of at least 0.34, a marker course for a
    // dog-show table without a dog-show segment, and no portal models, while cells without a model
    // still get their coins.
    static CourseRules TestPlayCourseRules();

    // The scene's sky becomes HollywoodPack's.
    void SetCourseSky() override;
    // The title's view: the run camera at (2, 0.86, 5), turned (10, 280, 0), field of view 45.
    void ApplyInstantCameraTransform() override;

    // Small helpers: no notch on a desk; a rectangle of screen fractions (x, y, width, height) in
    // pixels; a value mapped linearly from one range onto another.
    static bool IsNotchDevice() { return false; }
    static Rect ScreenRect(Rect fractions);
    static float ConvertRange(float originalStart, float originalEnd, float newStart, float newEnd, float value);

    // Index of the cell in the live cells, -1 when absent.
    int GetIndexOfCell(const stCell* cell) const;
    // Moves the camera rig to the pet and plays cinematic 0; the action runs at its end (at once
    // without a director).
    void PlayGallowinCinematic(std::function<void()> finishAction);

    // The run counters kept by routines while a test run plays: the time in one lane, without a
    // jump, without a gift box and without a hunt token. `best`, when given, is raised to the
    // counter each time the game leaves Playing.
    Routine CountRunTime(float* counter, float* best);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine FauxLoading();
    Routine CreateCharacterAtFrameEnd(bool fromMenu);
};
