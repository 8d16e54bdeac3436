#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"
#include "core/records/CourseTables.h"
#include "core/records/EnCellTheme.h"
#include "core/records/IAPButtonType.h"
#include "core/records/enCellSubTheme.h"

class HXSegment;
class KVTile;
class stCell;
class Animation;
class Camera;

// Hours, minutes and seconds of a countdown; all negative once the time has passed.
struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const TimeParts&) const = default;
};

// Run-time state that is not saved: the game state, the shared frame clock, the current run's
// counters and timers, and start-up and service flags. Every field is a process-wide static with its
// initial value from first use; ResetData prepares a new run. Main thread only, except that the level
// loaders' worker sets tilesLoaded as its very last write.
class TempData {
public:
    // The earliest representable date-time ("never"); safe to subtract from.
    static constexpr Clock::Instant MinDateTime() {
        return std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};
    }

    // Game and process flags.
    static inline GameState gameState = GameState::MainMenu;
    static inline bool isPaused = false;
    static inline bool firstOpen = false;
    // Less than 1536 MB of system memory, read once at first use.
    static bool IsLowMemoryDevice();
    static inline bool isDeviceAPotato = IsLowMemoryDevice();
    static inline bool loadedCloudSave = false;
    static inline bool oneSaveActive = false;
    static inline bool saveDataHasChanged = false;
    // Set by the segment loader's worker as its very last write, after both tables are complete;
    // the main thread polls it once per frame and touches neither table before it is set.
    static inline std::atomic<bool> tilesLoaded{false};
    static inline bool adShowing = false;
    static inline bool HasPlayPassOrSub = false;
    static inline bool showNoIAPs = false;
    // A PC build; false in the phone builds.
    static inline bool IsPc = false;
    static inline bool checkedAchievements = false;
    static inline bool isInvincible = false;
    static inline bool inCutscene = false;
    static inline bool showEndTutorial = false;

    // Run counters and flags.
    static inline float scoreThisRun = 0.0f;
    // Score not yet reported as points-gained mission progress.
    static inline float bankedScoreThisRun = 0.0f;
    static inline bool hitHighscore = false;
    static inline int distanceThisRun = 0;
    static inline int coinsCollectedOnRun = 0;
    static inline int magentCoinsCollectedOnRun = 0;
    static inline int coinsCollectedDuringCoinBoost = 0;
    // Coin-sprint meter and the meter value at which the next sprint starts.
    static inline int coinSprint = 0;
    static inline int coinSprintValue = 200;
    static inline bool coinSprintEnabled = false;
    // Seconds left of the running sprint; ends at -2 and rests at -5 between sprints.
    static inline float coinSprintTime = -5.0f;
    static inline int superBoostLevel = 0;
    static inline bool isSuperBoosting = false;
    static inline int magnetsCollected = 0;
    static inline int powerupsCollected = 0;
    static inline int eventTokensCollectedThisRun = 0;
    static inline int resurrectionsThisRun = 0;
    static inline int boughtResurrectionsThisRun = 0;
    static inline int freeResurrectionsThisRun = 0;
    static inline bool isResurrectionActive = false;
    static inline float resurrectionTimeLeft = 2.0f;
    static inline bool hasSeenDeathScreenThisRun = false;
    static inline bool hasSpawnedPortal = false;
    static inline bool hasSpawnedEoLPortal = false;
    static inline bool hasEnteredPortal = false;
    static inline bool hasRecievedChallenge = false;
    static inline bool hasCompletedChallenge = false;
    // Seconds.
    static inline float maxTimeInSingleLane = 0.0f;
    static inline float currentTimeInSingleLane = 0.0f;
    static inline float maxTimeWithoutJumping = 0.0f;
    static inline float currentTimeWithoutJumping = 0.0f;
    static inline int numOfDeaths = 0;
    static inline int firstSessionDeaths = 0;
    static inline int characterUsedOnRun = 0;
    static inline int characterCostumeUsedOnRun = 0;
    static inline int currentCharacterCostume = 0;
    static inline int InnerScoreMultiplier = 1;
    // The number a localised text with a number variable shows (a mission's goal).
    static inline int cachedLocalizationIntVariable = 0;

    // Timers of the run, seconds; a power-up is active while its time left is above 0.
    static inline float invincibilityTimeRemaining = 0.0f;
    static inline float invincibilityCooldown = 0.0f;
    static inline float magnetTimeRemaining = -10000.0f;
    static inline float sprintTimeRemaining = -10000.0f;
    static inline float scoreMultiplierTimeRemaining = -10000.0f;
    static inline float doubleJumpTimeRemaining = -1000.0f;
    static inline float boostTimeRemaining = 0.0f;
    static inline float superBoostTime = 0.0f;
    static inline float magnetTotalTimeRemaining = 0.0f;
    static inline float coinBoostTotalTimeRemaining = 0.0f;
    static inline float scoreMultiplierTotalTimeRemaining = 0.0f;
    static inline float doubleJumpTotalTimeRemaining = 0.0f;
    static inline float portalTimer = 0.0f;
    static inline float eolPortalTimer = 0.0f;
    static inline float themeChangeTimer = 30.0f;
    static inline float timeInPortals = 0.0f;
    static inline float currentTimeWithoutSpawningPinata = 0.0f;
    static inline float pinataSpawnTime = 270.0f;
    static inline float currentTimeWithoutSpawningGiftBox = 0.0f;
    static inline float currentTimeWithoutSpawningLadyBird = 0.0f;
    static inline float tutorialSpeed = 1.0f;
    // Game-speed factor of the pet's update and animations; below 1 is slow motion.
    static inline float updateTimeMultiplier = 1.0f;
    static inline float totalRunTime = 0.0f;
    static inline float timeSinceLastInterstitisal = 59.0f;
    static inline float timeSinceIdleInterstitisal = 0.0f;
    static inline float totalPlayTime = 0.0f;
    static inline float timeSinceLastSave = 0.0f;

    // The shared frame clock, copied from Time by the run controller before anything of the run
    // updates; seconds.
    static inline float time = 0.0f;
    static inline float deltaTime = 0.0f;
    // The "now" every game timer reads instead of the clock (absolute UTC); set at start-up and
    // refreshed by the event manager.
    static inline Clock::Instant cachedNow = MinDateTime();
    // Cell lengths per second.
    static inline float playerRunSpeed = 0.0f;
    static inline float previousRunSpeed = 0.0f;
    static inline int speedIncreaseIndex = 0;
    // Progress through the current cell, 0 to 1.
    static inline float playerTimer = 0.0f;
    static inline float playerIncrementCurrent = 0.0f;
    static inline float playerIncrementMinSpeed = 0.0f;
    static constexpr float CoinSpawnTime = 0.9f;

    // Course state.
    static inline EnCellTheme currentTheme = EnCellTheme::City;
    static inline enCellSubTheme currentSubTheme = enCellSubTheme::Default;
    // Tiles queued to be built next, ahead of the normal choice.
    static inline std::vector<std::shared_ptr<KVTile>> tileSpawnList;
    // Tile table by tile name, and the segment tables as loaded and as sorted by spawn location.
    static inline KVTileTable dict;
    static inline HXSegmentTable segments;
    static inline HXSortedSegmentTable sortedSegments;
    // The cell the pet is in; empty before the first course is built.
    static inline std::shared_ptr<stCell> playerCurrentCell;
    static inline Vector3 playerPosition = Vector3::zero();
    static inline Vector3 firstCoinBoostCellPos = {0.0f, 0.0f, -120.0f};
    static inline Vector3 lastCoinBoostCellPos = {0.0f, 0.0f, -100.0f};
    static inline std::vector<bool> arePortalsOpen;

    // Dog-show mode.
    static inline int currGallowinTokens = 0;
    static inline int maxGallowinTokens = 0;
    static inline int currGallowinSeg = 0;
    static inline int currentGallowinRank = 0;
    static inline std::string currentGallowinSegmentName;
    static inline int gallowinScore = 0;
    static inline int gallowinMaxScore = 0;

    // Screen, canvas and house.
    static inline float canvasWidth = 0.0f;
    static inline float canvasHeight = 0.0f;
    static inline float halfCanvasWidth = 0.0f;
    static inline float halfCanvasHeight = 0.0f;
    static inline float screenSizeMultiplier = 0.0f;
    static inline int maxPetCareRoom = 0;
    static inline int ctaPinataCounter = 3;
    static inline int iapOfferCounter = 1;
    static inline int totalFruitGames = 0;
    static inline int finalFruitScore = 0;
    static inline float coinBurstTempCoins = 0.0f;
    static inline int currentMultipliedCoins = 0;

    // Today's store offers.
    static inline IAPButtonType currentGemsStandard = IAPButtonType::Gems50;
    static inline IAPButtonType currentGemsOffer = IAPButtonType::Gems50;
    static inline IAPButtonType currentCoinsOffer = IAPButtonType::Coins6K;
    // The shop's daily offer has been chosen; until then no coin pack is on offer.
    static inline bool dailyOfferChosen = false;

    // Prepares the state for a new run.
    static void ResetData();
    // Reloads totalRunTime from the save store and rebuilds arePortalsOpen.
    static void LoadSavedData();
    // Re-evaluates arePortalsOpen; true once every portal is open (an open portal never closes).
    static bool CheckPortalArray();
    // Clears hasSpawnedPortal and portalTimer.
    static void ResetPortalData();

    // The only ways the runner adds to the run's coins, distance and score.
    static void AddCoinsToRun(int coins, bool isShiny);
    static void AddDistanceToRun(int dist);
    static void AddScoreToRun(float score);

    // The effective score multiplier; setting it sets InnerScoreMultiplier.
    static int ScoreMultiplier();
    static void SetScoreMultiplier(int value) { InnerScoreMultiplier = value; }
    static bool NotPlayPassOrPcUser() { return !HasPlayPassOrSub && !IsPc; }

    // Countdown to start + hours + minutes against cachedNow, as total hours, minutes 0-59 and
    // seconds 0-59 (all negative once passed).
    static TimeParts TimeUntilCanOpen(Clock::Instant start, float hoursToAdd, float minutesToAdd);
    static std::chrono::seconds TimeSpanUntilTimerFinished(Clock::Instant end);

    // The store price text of a product for shop and pop-up buttons.
    static std::string GetIAPPriceFromType(IAPButtonType type);

    // Overlap test where each rectangle's x, y is its centre and width, height its full size;
    // touching edges overlap.
    static bool RectOverlap(const Rect& first, const Rect& second);

    // A touch's screen point (pixels, origin bottom left) in canvas coordinates with the origin at
    // the canvas centre. Needs the canvas sizes, which the run controller sets on its first loading
    // screen from the safe-area frame; the rendering camera covers the whole screen.
    static Vector3 ConvertTouchToScreenSpace(Vector2 point);
    // Canvas units per screen pixel (x, y): the canvas sizes over the safe area's pixels.
    static Vector2 CanvasUnitsPerPixel();

    // The scene's rendering camera, set by the run controller; empty when it is gone.
    static inline Ref<Camera> newMainCamera;
    // True when any clip of the list plays on the animation (also while fading in or out).
    static bool IsPlayingOneOf(const Animation& animation, std::span<const std::string_view> clips);

    // Every field back to its initial value.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Game, TempData, &TempData::ResetForTests);
