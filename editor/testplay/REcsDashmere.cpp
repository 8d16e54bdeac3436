/*
 * Runs the test-play scene from loading to the way back to the editor. Awake loads the course
 * data, Start builds the pet and the first cells behind a loading panel, and MasterClock then
 * drives each frame. StartNewGame, EndGame and RunAgain move between title and run through
 * TempData::gameState, which also decides what MasterClock and the run timers do. A run needs
 * cells on the course before the pet can be placed. The speed keys write REMain::TestingSpeed, and
 * GoBackToLevelEditor clears the testing flag before it loads the editor.
 */
#include "editor/testplay/REcsDashmere.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "frontend/GameAudioController.h"
#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/CinematicPlayer.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "engine/VirtualCameraBlender.h"
#include "events/Mission.h"
#include "runner/GameCoinManager.h"
#include "runner/GamePlayer.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/stCell.h"

namespace {
// Digit presets as multiples of MinSpeed, number row or keypad; the first released wins.
constexpr std::array<std::pair<int, float>, 6> SpeedPresets = {
    {{0, 0.0f}, {3, 3.0f}, {4, 0.5f}, {5, 0.1f}, {6, 5.0f}, {7, 10.0f}}};
// Change of speed for each second a bracket key is held: half a second moves it by 0.1.
constexpr float SpeedStepPerSecond = 0.2f;

// Relies on the digit key codes being consecutive, so digit 3 is Alpha0 + 3 or Keypad0 + 3. It is
// true in the frame of the release, not while the key is held.
bool DigitReleased(int digit) {
    return Input::GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit)) ||
           Input::GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + digit));
}
}  // namespace

// Starts from the default CourseRules and overrides the ones listed. A rule not named here keeps
// its default in test play too.
CsDashmere::CourseRules REcsDashmere::TestPlayCourseRules() {
    CourseRules rules;
    rules.turnCells = false;
    rules.dailyWordLetters = false;
    rules.tileEventTokensWithoutEvent = true;
    rules.eventTokenAddress = "Assets/AdressableResources/Powerups/Hoplark/DogStarBurst.prefab";
    rules.eventTokensOnMineThemes = true;
    rules.oneHuntTokenAtATime = false;
    rules.fillersWhileSpecialCoins = true;
    rules.themeTimerByTheme = true;
    rules.minecartExit = false;
    rules.markerDogShowCourse = true;
    rules.portalModels = false;
    rules.coinsWithoutModel = true;
    rules.minecartSwapMinSpeed = 0.34f;
    return rules;
}

void REcsDashmere::Awake() {
    CsDashmere::Awake();
    Instance = this;
    // The scene's loaders are built first; in testing mode they parse the texts they hold.
    KVSegmentLoader::PreLoad();
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    // Runs once per save. The powerup tutorial counts as completed if the Magnet value is above 0,
    // so 0 gives false and 2 gives true. The flag set afterwards keeps later visits from
    // overwriting that result.
    if (!SaveData::CheckNewTutorialOnce()) {
        SaveData::SetCompletedPowerupTutorial(SaveData::Magnet() > 0);
        SaveData::SetCheckNewTutorialOnce(true);
    }
}

void REcsDashmere::Start() {
    // The scene's objects are linked after the controller is made.
    if (GameObject* banner = inGameNotifications.Get()) banner->SetActive(!TempData::isDeviceAPotato);
    if (GameObject* panel = fauxLoadingPanel.Get()) panel->SetActive(true);
    TempData::newMainCamera = newMainCamera;
    // Runs beside the setup below. The panel is hidden after a fixed time and does not wait for
    // the cells or the pet's model.
    StartRoutine(FauxLoading());
    // Pet 0's model, loaded through the pool while the title shows, so a run starts on it.
    SaveData::SetCurrentCharacter(0);
    if (GamePlayer* player = gamePlayer.Get()) player->CreateCharacterModel(false);
    Mission::LoadAll();
    Mission::UpdateCurrentMissionSet();
    // The sub-theme is the editor's starting theme, set on the way in.
    StartRoutine(CreateCells());
    TempData::gameState = GameState::MainMenu;
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayAmbientStreet();
    // No house wipe here: the view is on from the first frame.
    if (Camera* camera = newMainCamera.Get()) {
        camera->SetEnabled(true);
        if (auto* blender = camera->GetComponent<VirtualCameraBlender>()) blender->SetEnabled(true);
    }
}

// Waits three seconds, grows the logo to 1.1 and shrinks it to nothing, then hides the panel. At 2
// per second each of the two moves takes about half a second. Without a logo the loops still run,
// so the panel goes at the same time.
Routine REcsDashmere::FauxLoading() {
    co_await RealSeconds(3.0f);
    Transform* mark = logo ? &logo->GetTransform() : nullptr;
    for (float t = 0.0f; t < 1.0f;) {
        t += 2.0f * Time::deltaTime();
        if (mark) mark->localScale = Vector3::Slerp(Vector3::one(), Vector3{1.1f, 1.1f, 1.1f}, std::min(t, 1.0f));
        co_await NextFrame();
    }
    // Starts the shrinking from the scale the logo really has, so there is no jump between the two
    // moves.
    const Vector3 from = mark ? mark->localScale : Vector3::one();
    for (float t = 0.0f; t < 1.0f;) {
        t += 2.0f * Time::deltaTime();
        if (mark) mark->localScale = Vector3::Slerp(from, Vector3::zero(), std::min(t, 1.0f));
        co_await NextFrame();
    }
    if (GameObject* panel = fauxLoadingPanel.Get()) panel->SetActive(false);
}

// The frame's work in a fixed order: clock values first, since the later steps read them, then
// segments, pet, cells, coins, new cells and keys. Outside a run it stops after the segments and
// the way back.
void REcsDashmere::MasterClock() {
    TempData::time = Time::time();
    // A long frame counts as at most MaxFrameDelta, so after a hitch the run goes on in a bounded
    // step and does not leap ahead.
    TempData::deltaTime = std::min(Time::deltaTime(), GamePlayer::MaxFrameDelta);
    const float dt = TempData::deltaTime;
    HXSegmentManager::Update(Host());
    if (TempData::gameState != GameState::Playing) {
        // The way back works on every screen, also when the level could not be read.
        if (Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::P)) GoBackToLevelEditor();
        return;
    }
    // isPaused holds the pet and the cells, but the coins, the cell creation and the testing keys
    // below go on.
    if (!TempData::isPaused) {
        if (GamePlayer* player = gamePlayer.Get()) player->OnUpdate();
        UpdateCells();
    }
    if (GameCoinManager* coins = GameCoinManager::GetInstance()) coins->OnUpdate();
    CreateNewCellsIfNeeded(false);
    ReadTestingKeys(dt);
}

// Starts a run on the cells that already exist. If the pet cannot be placed, startRefused is set
// and the game state is left as it was, with no music or timers started.
void REcsDashmere::StartNewGame() {
    startRefused = false;
    // With the main tutorial done but the pinata tutorial not, the pinata is forced below. Once
    // both are done, the countdown at the end of this method brings it instead.
    if (SaveData::CompletedTutorial() && !SaveData::CompletedPinataTutorial()) forceSpawnPinata = true;
    if (!SaveData::CompletedTutorial()) TempData::currentSubTheme = enCellSubTheme::Tutorial;
    ShowMainCamera();
    TempData::ResetData();
    // Every test run is pet 0, and the player's save keeps it as the current pet.
    SaveData::SetCurrentCharacter(0);
    GamePlayer* player = gamePlayer.Get();
    // The model was asked for when the scene started; a run that left the cart (or boarded it) puts
    // the starting costume on again. The run camera follows the model from CreatePlayer on.
    if (player && (!player->playerObject || TempData::currentCharacterCostume != player->StartingCostume()))
        player->CreateCharacterModel(false);
    if (!player || !player->CreatePlayer()) {
        Log::Warning("Test play: no course cells to put the pet on; staying on the title");
        startRefused = true;
        return;
    }
    // Set before the timers start, because CountRunTime ends itself in any state other than
    // Playing or Pause.
    TempData::gameState = GameState::Playing;
    if (forceSpawnPinata) ForcePinataSpawn();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayMainMusic();
    GameAudioController::PlayCurrentPetSound(-1);
    waitingToReachPinata = false;
    if (!SaveData::CompletedTutorial()) return;
    // The first two timers also keep a longest time; the two spawn timers pass nullptr because
    // they need only the running value.
    StartRoutine(CountRunTime(&TempData::currentTimeInSingleLane, &TempData::maxTimeInSingleLane));
    StartRoutine(CountRunTime(&TempData::currentTimeWithoutJumping, &TempData::maxTimeWithoutJumping));
    StartRoutine(CountRunTime(&TempData::currentTimeWithoutSpawningGiftBox, nullptr));
    StartRoutine(CountRunTime(&TempData::currentTimeWithoutSpawningLadyBird, nullptr));
    if (SaveData::CompletedPinataTutorial()) {
        KVDebug::Log("Starting countdown to Pinata spawn");
        StartRoutine(CountToSpawnPinata());
    }
}

// Adds the frame time to the counter while playing, waits through Pause and ends in any other
// state. Both pointers must stay valid for as long as the routine runs; the callers pass static
// fields of TempData.
Routine REcsDashmere::CountRunTime(float* counter, float* best) {
    while (true) {
        if (TempData::gameState == GameState::Pause) {
            co_await GameConstants::WaitTimers::waitForEndFrame;
            continue;
        }
        if (TempData::gameState != GameState::Playing) co_return;
        while (TempData::gameState == GameState::Playing) {
            co_await GameConstants::WaitTimers::waitForEndFrame;
            *counter += TempData::deltaTime;
        }
        // The best value is updated when a stretch of play stops, not in each frame. With a
        // counter of 12 and a best of 9 it becomes 12.
        if (best) *best = std::max(*best, *counter);
    }
}

// Stops the run's routines before the cells they may work on are destroyed, then prepares a fresh
// course for the title.
void REcsDashmere::EndGame() {
    StopSpecialRoutines();
    ReleaseStadium();
    if (GamePlayer* player = gamePlayer.Get()) player->StopRunRoutines();
    DestroyAllCells();
    VornEnvironmentManager::Instance().UnloadEnvironment(TempData::currentTheme);
    ResetData();
    // Must follow ResetData, which would set the sub-theme back to Default, and come before
    // CreateCells, so the new course is built for the choice. Default and Park1 are about equally
    // likely; a CupContest sub-theme is kept.
    if (SaveData::CompletedTutorial() && TempData::currentSubTheme != enCellSubTheme::CupContest)
        TempData::currentSubTheme = Random::Range(0, 100) < 50 ? enCellSubTheme::Default : enCellSubTheme::Park1;
    // Lets CreateNewCellsIfNeeded lay the starting coins again on the new course.
    spawnedStartingSet = false;
    StartRoutine(CreateCells());
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayAmbientStreet();
    ApplyInstantCameraTransform();
}

// Goes straight into the next run without the title. ResetData comes before CreateCells so that
// the cells see the reset sub-theme, and the cells come before StartNewGame, which needs them to
// place the pet.
void REcsDashmere::RunAgain() {
    DestroyAllCells();
    ResetData();
    StartRoutine(CreateCells());
    StartNewGame();
}

// Rebuilds the course alone; the sub-theme and the distance stay as they are, unlike in RunAgain.
void REcsDashmere::ReCreateCells() {
    DestroyAllCells();
    StartRoutine(CreateCells());
}

void REcsDashmere::CreateCharacter(bool deferred, bool fromMenu) {
    if (deferred) {
        StartRoutine(CreateCharacterAtFrameEnd(fromMenu));
        return;
    }
    if (GamePlayer* player = gamePlayer.Get()) player->CreateCharacterModel(fromMenu);
}

Routine REcsDashmere::CreateCharacterAtFrameEnd(bool fromMenu) {
    co_await GameConstants::WaitTimers::waitForEndFrame;
    // The player is looked up again after the wait, since it may have been destroyed before the
    // frame ended.
    if (GamePlayer* player = gamePlayer.Get()) player->CreateCharacterModel(fromMenu);
}

void REcsDashmere::CreatePlayer() {
    if (GamePlayer* player = gamePlayer.Get()) player->CreatePlayer();
}

// Turns fractions of the screen into pixels. On a 1080 x 1920 screen {0.5, 0, 0.5, 1} becomes
// {540, 0, 540, 1920}.
Rect REcsDashmere::ScreenRect(Rect fractions) {
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    return Rect(fractions.x * w, fractions.y * h, fractions.width * w, fractions.height * h);
}

float REcsDashmere::ConvertRange(float originalStart, float originalEnd, float newStart, float newEnd, float value) {
    const float span = originalEnd - originalStart;
    if (span == 0.0f) return newStart;
    return newStart + (value - originalStart) * (newEnd - newStart) / span;
}

// Overwrites the sub-theme according to the tutorial state, except for CupContest, which lasts
// across runs. A caller that wants another sub-theme must set it after this call.
void REcsDashmere::ResetData() {
    if (TempData::currentSubTheme != enCellSubTheme::CupContest)
        TempData::currentSubTheme = SaveData::CompletedTutorial() ? enCellSubTheme::Default : enCellSubTheme::Tutorial;
    TempData::distanceThisRun = 0;
    HXSegmentManager::ResetTransitionTime();
}

void REcsDashmere::ReadTestingKeys(float deltaTime) {
    const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
    const float maxSpeed = GameConstants::GameplayConstants::MaxSpeed();
    // A reference, so the changes below go directly into the editor's shared value.
    float& speed = REMain::TestingSpeed;
    // A step that would cross a bound stops at it; a preset outside the bounds comes back inside on
    // the first step.
    if (Input::GetKey(KeyCode::LeftBracket)) speed = std::max(speed - SpeedStepPerSecond * deltaTime, minSpeed);
    if (Input::GetKey(KeyCode::RightBracket)) speed = std::min(speed + SpeedStepPerSecond * deltaTime, maxSpeed);
    if (Input::GetKeyUp(KeyCode::I))
        if (GameObject* panel = runInfoPanel.Get()) panel->SetActive(!panel->activeSelf());
    // The first matching entry wins and ends the loop. Digit 4 sets half of MinSpeed and digit 0
    // sets the speed to zero. Presets are not clamped to the bounds.
    for (const auto& [digit, multiple] : SpeedPresets) {
        if (!DigitReleased(digit)) continue;
        speed = multiple * minSpeed;
        break;
    }
    if (Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::P)) GoBackToLevelEditor();
}

// The key check is true in each frame the keys are held. Clearing the flag before loading makes
// the repeated calls return at once, so the editor is loaded a single time.
void REcsDashmere::GoBackToLevelEditor() {
    if (!REMain::IsInTestingMode) return;
    REMain::IsInTestingMode = false;
    GameLoadingScreen::LoadNewScene(SceneEnums::Editor);
}

// The starting coins go on the first cell once per course. While there are no cells the flag stays
// false, so the attempt is repeated on a later call.
void REcsDashmere::CreateNewCellsIfNeeded(bool forceCreate) {
    CsDashmere::CreateNewCellsIfNeeded(forceCreate);
    if (spawnedStartingSet || cells.empty()) return;
    spawnedStartingSet = true;
    SpawnStartingCoins(cells.front());
}

// Lays one of three coin patterns on the cell. Lane is the sideways offset and ahead the distance
// from the cell's position: with the cell at z = 100, the entry {1.5, 15} puts a coin at (1.5,
// 0.5, 115). Nothing is laid before the tutorial is completed.
void REcsDashmere::SpawnStartingCoins(const std::shared_ptr<stCell>& cell) {
    GameCoinManager* pool = GameCoinManager::GetInstance();
    if (!cell || !pool || !SaveData::CompletedTutorial()) return;
    struct Coin {
        float lane, ahead;
    };
    // Seven coins 5 apart. The next pattern has ten coins 3 apart and the last nine coins 4 apart,
    // and all three start 10 ahead.
    static constexpr Coin Pattern0[] = {{0, 10}, {1.5f, 15}, {0, 20}, {-1.5f, 25}, {0, 30}, {1.5f, 35}, {0, 40}};
    static constexpr Coin Pattern1[] = {{0, 10},     {0, 13},     {1.5f, 16}, {1.5f, 19}, {0, 22},
                                        {0, 25},     {-1.5f, 28}, {-1.5f, 31}, {0, 34},   {0, 37}};
    static constexpr Coin Pattern2[] = {{0, 10}, {-1.5f, 14}, {0, 18}, {-1.5f, 22}, {0, 26},
                                        {1.5f, 30}, {0, 34},  {-1.5f, 38}, {0, 42}};
    const int pick = Random::Range(0, 3);
    const Coin* begin = pick == 0 ? std::begin(Pattern0) : pick == 1 ? std::begin(Pattern1) : std::begin(Pattern2);
    // Must pick the same pattern as the line above, because the two pointers bound one array.
    const Coin* end = pick == 0 ? std::end(Pattern0) : pick == 1 ? std::end(Pattern1) : std::end(Pattern2);
    const float z = cell->cellPosition.z;
    for (const Coin* c = begin; c != end; ++c) cell->coins.emplace_back(pool->SpawnCoin({c->lane, 0.5f, z + c->ahead}));
}

// Puts the run camera at its fixed title view at once, without a blend. A yaw of 280 degrees is
// the same heading as -80.
void REcsDashmere::ApplyInstantCameraTransform() {
    VirtualCamera* run = gameCamera.Get();
    if (!run) return;
    run->transform().SetPosition({2.0f, 0.86f, 5.0f});
    run->transform().SetEulerAngles({10.0f, 280.0f, 0.0f});
    run->fieldOfView = 45.0f;
}

void REcsDashmere::SetCourseSky() {
    if (Scene* scene = gameObject().GetScene()) scene->skybox = HollywoodPack.SkyboxMaterial;
}

// The power-up type is the index into Powerups, so the list must keep the enum's order. Types past
// its end give null with a warning, except DailyTaskLetter, which gives null silently. An empty
// slot within the list also gives null.
GameObject* REcsDashmere::GetPowerupReference(PowerUpType type) const {
    const auto index = static_cast<std::size_t>(type);
    if (index < Powerups.size()) return Powerups[index].Get();
    if (type != PowerUpType::DailyTaskLetter) Log::Warning("RETURNING NULL TYPE NOT SET");
    return nullptr;
}

// Compares addresses, not contents, and gives -1 for a cell that is not in the list. The index
// holds until cells are added or removed.
int REcsDashmere::GetIndexOfCell(const stCell* cell) const {
    auto it = std::find_if(cells.begin(), cells.end(), [cell](const std::shared_ptr<stCell>& c) { return c.get() == cell; });
    return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
}

void REcsDashmere::PlayGallowinCinematic(std::function<void()> finishAction) {
    GamePlayer* player = gamePlayer.Get();
    // The camera rig is moved to the player before the cinematic starts, so the shots are framed
    // around the pet. If the rig or the player is missing, the cinematic starts with the rig where
    // it is.
    if (GameObject* rig = gallowinCameraHolder.Get(); rig && player && player->playerTransform) {
        rig->GetTransform().SetPosition(player->playerTransform->GetPosition());
        rig->GetTransform().SetRotation(player->playerTransform->GetRotation());
    }
    if (CinematicPlayer* cinematics = CinematicPlayer::Instance.Get()) {
        cinematics->StartCinematic(0, std::move(finishAction));
        return;
    }
    Log::Warning("Test play: no cinematic player; the dog-show finish goes on at once");
    // Without a cinematic player the action runs here, so what waits for the finish still goes on.
    // The test is needed because calling an empty std::function throws.
    if (finishAction) finishAction();
}
