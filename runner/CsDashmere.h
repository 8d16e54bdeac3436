#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"
#include "runner/CoursePopulation.h"
#include "runner/HXObstacleDefinition.h"
#include "runner/PowerUpType.h"
#include "runner/RunHost.h"
#include "runner/StadiumGrid.h"
#include "core/records/enCellSubTheme.h"
#include "runner/stCell.h"

class Camera;
class GamePlayer;
class Transform;
class VirtualCamera;

// The run controller of "Main". This part holds the live course: the cell list in course order
// and the streaming that turns queued tiles (TempData::tileSpawnList) into cells ahead of the pet
// and releases the cells behind it. Main thread; pool deliveries arrive on it, within the request
// or in a later frame.
class CsDashmere : public Component {
public:
    static inline Ref<CsDashmere> Instance;
    // A treasure-hunt token is on the course.
    static inline bool tokensSpawned = false;

    // The live cells, index 0 the oldest. Rebuilds can change the list while it is walked, so
    // walks go by index, re-read the size and hold the cell they work on.
    std::vector<std::shared_ptr<stCell>> cells;
    // The mine-cart ride's transition scenery; parked at (0, -1000, 0) when not in use.
    Ref<GameObject> areaTransition;
    // Lane offset of the last event token.
    float collectablePosX = 0.0f;
    // World bend of ordinary courses.
    Vector3 defaultCurve{-0.7f, -0.5f, 0.0f};
    // What a Random power-up becomes.
    std::array<PowerUpType, 3> randomPowerupsForSpawn = {PowerUpType::Magnet, PowerUpType::ScoreMultiplier,
                                                        PowerUpType::DoubleJump};
    // The coin sprint's wall (RainbowWall); off between sprints.
    Ref<GameObject> rainbowObject;
    // Obstacles, pickups and coins; never null.
    std::shared_ptr<CoursePopulation> population = std::make_shared<CoursePopulation>();
    // The screens around the run; never null (set it to a host, never to nothing).
    std::shared_ptr<RunHost> host = std::make_shared<NoRunHost>();
    RunHost& Host() const { return *host; }

    // Lays the start of a course once the level tables are loaded; gives up when their load failed.
    Routine CreateCells();
    // A fresh course's sky; the game keeps the scene's.
    virtual void SetCourseSky() {}
    // The streaming pass: tops up the queue, releases the cells behind the pet (unless forced),
    // appends the queued tiles and populates the first cells.
    virtual void CreateNewCellsIfNeeded(bool forceCreate);
    // Where a course differs from the game's; the game's rules by default, test play sets its own.
    struct CourseRules {
        // Cells turn to their heading, so pickup offsets turn with them; else they are world offsets.
        bool turnCells = true;
        // Random pickups may become daily-word letters.
        bool dailyWordLetters = true;
        // A tile's event-token pickups are placed with no event running.
        bool tileEventTokensWithoutEvent = false;
        // The event token's model; empty: the running event's, none outside an event.
        std::string eventTokenAddress;
        // Random event tokens also fall on wild-west and mine-cart cells.
        bool eventTokensOnMineThemes = false;
        // At most one hunt token on the course at a time.
        bool oneHuntTokenAtATime = true;
        // Straight fillers are queued while special coins are out, as during a coin sprint.
        bool fillersWhileSpecialCoins = false;
        // A fresh course's theme timer is the wild west's or the ride's duration on those themes.
        bool themeTimerByTheme = false;
        // The ride's end restores the background and the music once the pet reaches its cell.
        bool minecartExit = true;
        // Portal cells get the portal model; else they have none, as coin-burst cells.
        bool portalModels = true;
        // A cell without a model gets its tile's coins at once; else none.
        bool coinsWithoutModel = false;
        // A dog-show table without a dog-show segment still gives a course, of marker tiles.
        bool markerDogShowCourse = false;
        // A swap into or out of the cart raises a slower run speed to this.
        float minecartSwapMinSpeed = 0.0f;
    };
    CourseRules courseRules;
    // Appends one cell per queued tile after previous; true when any was appended.
    bool CreateNextCell(std::shared_ptr<stCell> previous, int cellCount);
    void InitializeTile(const std::shared_ptr<stCell>& cell);
    void InitializeTileObstacles(const std::shared_ptr<stCell>& cell);
    void InitializeTilePowerups(const std::shared_ptr<stCell>& cell);
    void CreateCellModel(const std::shared_ptr<stCell>& cell);
    void CreateObstacles(const std::shared_ptr<stCell>& cell);
    void CreatePowerups(const std::shared_ptr<stCell>& cell);
    void CreateCoins(const std::shared_ptr<stCell>& cell);
    // Drops what is queued or not yet built and plans again from the last built cell.
    void ClearUninitilized();
    // Releases the whole course.
    void DestroyAllCells();
    // The coin sprint's rainbow wall: one cell ahead of the pet, then the unbuilt course becomes
    // empty straights. Without a wall in the scene the live cells are cleared at once.
    void ShowRainbow();
    // The wall has passed: the live cells drop their obstacles and pickups (and, away from the pet,
    // their coins). Wild-west transition pieces keep theirs.
    void RemoveObstaclesPastRainbow();

    // Rebuilds of a run. The coin sprint's end keeps only the pet's cell and the two ahead and
    // builds on (endTutorial: that end completes the first-run tutorial); a revive lays a new course
    // at the origin heading North; a pinata cell is one empty straight carrying a pinata.
    void DestroyAndCreate(bool endTutorial);
    void CreateResurrectionCells();
    void CreatePinataCell();
    // Requests the pickup's model at offset from the cell's position, turned with the cell; on
    // arrival it joins the cell's pickups (a released cell returns it to the pool).
    // `placed` runs on the model once it has loaded and joined the cell's pickups.
    void CreateAndPlacePowerUp(PowerUpType type, Vector3 offset, const std::shared_ptr<stCell>& cell,
                               std::function<void(GameObject&)> placed = {});
    static std::string PowerUpAddress(PowerUpType type);
    // The pinata countdown of a run: resumes at the end of every frame while the run plays, waits
    // through a pause and ends with the run.
    Routine CountToSpawnPinata();
    // The pending mine-cart model swap; 0 once it has run.
    RoutineHandle transitionMineCart = 0;
    // Once per frame of a playing run: every live cell's OnUpdate in list order, cells appended
    // during the walk included.
    void UpdateCells();

    // pivot + rotation x (point - pivot).
    static Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Quaternion rotation);
    // Degrees of a corner model: the previous cell's direction (East 90, South 180, West 270), else 0.
    static float GetCornerCellRotation(stCell& cell);
    // The queued marker tile of a theme without segments.
    static std::shared_ptr<KVTile> ErrorTile();
    // Turn of a direction about the vertical axis.
    static Quaternion DirectionRotation(enCellDir direction);
    static Vector3 DirectionVector(enCellDir direction);

    // --- Special courses: the portal into the wild west, the mine-cart ride and the dog-show course.

    // The pet touched an open portal; ignored while a portal entry runs.
    void PlayerHasEnteredPortal();
    // The pet turned on a portal cell: the course after the first two cells is laid again.
    void TurnPortalCorner();
    // Schedules the pet's model swap at a transition cell: into the cart from the wild west, out of
    // it from the ride; nothing otherwise. The swap runs the frame after the pet reaches the cell.
    void TransistionPetToMinecart(enCellSubTheme from, enCellSubTheme to, const std::shared_ptr<stCell>& cell);
    // End of the ride: once the pet reaches the cell, the normal background, then the main music.
    void StartMinecartExit(const std::shared_ptr<stCell>& cell);
    // A revive during a pending swap: drops it and puts on the model the sub-theme calls for.
    void ApplyPendingMinecartSwap();
    bool MinecartSwapPending() const { return transitionMineCart != 0; }
    // Builds the whole dog-show course named by TempData::currentGallowinSegmentName inside its
    // stadium; false (logged, idle course rebuilt) when the name matches no dog-show segment.
    bool SpawnCupContestCells();
    // The run's end: stops the portal entry and the routines waiting on cells.
    void StopSpecialRoutines();
    void SetPetBackPlaneVisible(bool visible);
    // The portal entry routine is running.
    bool PortalEntryRunning() const { return portalRoutine != 0; }

    // The skybox shows the wild-west background.
    bool wildWestBackground = false;
    // Stadium of the last dog-show course.
    StadiumGrid stadium;
    // Delivered stadium and empty-ground pieces of the current dog-show course.
    std::vector<Ref<GameObject>> stadiumPieces;

    // --- Master clock, runs and cameras. A controller without a pet controller is only the course
    // (the stream report and the course tests build it so): it then keeps no clock and starts nothing.

    static constexpr int UiLayer = 5;
    static constexpr int RenderTextureLayer = 24;
    // Layers 5 and 24.
    static constexpr int layerForWorldSpace = 16777248;
    // A pinata has been placed and not yet reached.
    static inline bool waitingToReachPinata = false;

    Ref<GamePlayer> gamePlayer;
    Ref<GameObject> eventSystem;
    Ref<GameObject> notchAdjuster;
    Ref<Camera> newMainCamera;
    // The menu view and the run view; the higher priority drives the rendering camera.
    Ref<VirtualCamera> worldspaceCamera, gameCamera;
    // Once per frame of a playing, unpaused run.
    Signal<> onUpdate;
    // The slow tick of the pet-care systems, every 150 s while in the house.
    Signal<> onSlowUpdate;
    bool forceSpawnPinata = false;
    bool allPortalsOpen = false;
    bool hasSlowUpdateQueued = false;
    // Seconds the loading wipe waits before and after showing the house.
    float wipeHoldSeconds = 2.5f;

    // Starts a run from the house; false when there is no course to run on. Test play starts its own.
    virtual void StartNewGame();
    // Tears the run down, stops every routine of the run and rebuilds the idle course.
    virtual void EndGame();
    void PauseResumeGame(bool paused);
    void MuteObstacles(bool mute);
    void StopObstacleSounds();
    // Pauses or resumes the live cells' obstacle sounds.
    void PauseObstacleAudio(bool paused);
    void StopObstacleMovement();
    // The pet controller's forward collision query against the cells around the pet.
    Transform* CheckIfCollides(Vector3 position);
    void ShowMainCamera();
    void ShowLiteCamera();
    void ShowPetCareCamera();
    virtual void ApplyInstantCameraTransform();
    // Fits the scene canvas's safe-area frame and the persistent canvas's one to the device's safe
    // area (anchors as fractions of the screen); done when the controller wakes, after the scene build.
    void AdjustForNotch();
    // The anchors of a frame covering the safe area of a screen, each in 0..1. A safe area that is
    // empty, not a number or outside the screen gives the whole screen (logged by AdjustForNotch).
    struct Anchors {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        bool wholeScreen = false;  // fell back
    };
    static Anchors NotchAnchors(Rect safeArea, int screenWidth, int screenHeight);
    // The master clock's frame: copies the frame time into TempData and runs the run's timers. Test
    // play keeps a clock without the game's timers.
    virtual void MasterClock();
    // True while the run start routine is still running.
    bool StartingRun() const { return startRoutine != 0; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ReleaseStadium();
    // The run start's pinata when forceSpawnPinata is set: on the second cell, the first cleared.
    void ForcePinataSpawn();

private:
    // Hands the request to the asset pool; the callback may run inside the call.
    static void RequestModel(const std::string& address, Vector3 position, Quaternion rotation,
                             std::function<void(GameObject&)> onLoaded);
    static void ReturnModel(GameObject* model);
    void OnCellModelLoaded(const std::weak_ptr<stCell>& cellRef, GameObject* model);

    Routine LoadingWipe();
    Routine SlowUpdate();
    Routine StartGameRoutine();
    // The run's last start step: the forced pinata, music and the pet's sound, missions, the
    // pinata countdown.
    void OnRunStarted();
    // Losing focus (not during an advert) banks the run's score into the missions once; gaining it
    // does nothing.
    void OnApplicationFocus(bool focused);
    void BankScoreIntoMissions(float score);
    void SaveMissions();
    // Filled in by the notification feature; nothing until then.
    void ScheduleFocusNotifications();
    void StartPinataCountdown() { StartRoutine(CountToSpawnPinata()); }
    void CountKittenRun();
    RoutineHandle startRoutine = 0;
    SignalConnection focusConnection = 0;

    // Routines take the cells they wait on by value, so a released cell stays readable to them.
    Routine PortalRoutine();
    Routine MinecartSwapRoutine(std::shared_ptr<stCell> cell, int variation);
    Routine MinecartExitRoutine(std::shared_ptr<stCell> cell);
    // The forced pass of a dog-show course: every queued tile at once, then the stadium.
    void BuildCupContestCourse();
    void PlaceStadium();
    RoutineHandle portalRoutine = 0;
    RoutineHandle minecartExitRoutine = 0;
    std::uint64_t stadiumGeneration = 0;
};
HOPLARK_TEST_RESET(Game, CsDashmere, [] { CsDashmere::waitingToReachPinata = CsDashmere::tokensSpawned = false; });
