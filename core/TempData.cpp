/*
 * Prepares the shared run-time state for a run and works out values other code asks of it, such as
 * the score multiplier, countdowns, price texts and touch positions. The state is static, so order
 * matters: LoadSavedData sets the total run time and derives the portal flags from it, and
 * CheckPortalArray can later open more of them. Coins and distance are both stored and passed on
 * to StateHost, while score is only stored. Countdowns are measured from cachedNow, so they are
 * only as fresh as its last refresh.
 */
#include "core/TempData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/StateHost.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Localization.h"

namespace {
// Remote settings, seconds.
int PortalUnlockCountdown() { return RemoteConfigData::PortalUnlockCountdown(); }
int EolPortalTimerSetting() { return RemoteConfigData::EolPortalTimer(); }

// The comparison is strict: with a countdown of 600, a total of exactly 600 seconds keeps the
// portals closed.
bool PortalsUnlocked() { return TempData::totalRunTime > static_cast<float>(PortalUnlockCountdown()); }

// Whole seconds of a float amount; non-finite amounts count as 0.
long long WholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    // Small enough that llround cannot overflow and that two such amounts can be added in 64 bits.
    constexpr double limit = 1e15;
    if (seconds > limit) seconds = limit;
    if (seconds < -limit) seconds = -limit;
    // Rounds because float hours are rarely exact: 0.7f hours comes to about 2519.99996 seconds,
    // which truncation would turn into 2519 instead of 2520.
    return std::llround(seconds);
}
}  // namespace

// Some fields are deliberately outside this list's reach: bankedScoreThisRun keeps its value, so
// score not yet reported as mission progress carries over into the next run.
void TempData::ResetData() {
    coinSprintTime = -5.0f;
    inCutscene = false;
    // Overwrites totalRunTime with the saved value, so run time that is to count must have reached
    // SaveData before this call.
    LoadSavedData();
    hitHighscore = false;
    scoreThisRun = 0.0f;
    coinSprintValue = 200;
    coinSprint = 0;
    coinsCollectedDuringCoinBoost = 0;
    superBoostLevel = 0;
    invincibilityCooldown = 0.0f;
    invincibilityTimeRemaining = 0.0f;
    magnetTimeRemaining = 0.0f;
    doubleJumpTimeRemaining = 0.0f;
    scoreMultiplierTimeRemaining = 0.0f;
    InnerScoreMultiplier = 1;
    // Comes after the score and inner multiplier are reset, since the host shows both. The
    // counters reset below still hold the previous run's values during this call.
    StateHost::Current().RunCountersReset();
    eventTokensCollectedThisRun = 0;
    coinsCollectedOnRun = 0;
    resurrectionsThisRun = 0;
    powerupsCollected = 0;
    hasSeenDeathScreenThisRun = false;
    playerRunSpeed = GameConstants::GameplayConstants::MinSpeed();
    // Integer subtraction, then stored as float.
    eolPortalTimer = static_cast<float>(EolPortalTimerSetting() - 5);
    // Must follow the assignment of playerRunSpeed, or it would keep the last run's speed.
    previousRunSpeed = playerRunSpeed;
    distanceThisRun = 0;
    coinSprintEnabled = false;
    // The same starting positions stand in the header and in ResetForTests; change them together.
    lastCoinBoostCellPos = {0.0f, 0.0f, -100.0f};
    firstCoinBoostCellPos = {0.0f, 0.0f, -120.0f};
    magnetsCollected = 0;
    maxTimeInSingleLane = 0.0f;
    currentTimeInSingleLane = 0.0f;
    maxTimeWithoutJumping = 0.0f;
    currentTimeWithoutJumping = 0.0f;
    hasSpawnedPortal = false;
    hasSpawnedEoLPortal = false;
    hasRecievedChallenge = false;
    hasCompletedChallenge = false;
    playerPosition = Vector3::zero();
}

void TempData::LoadSavedData() {
    totalRunTime = SaveData::TotalRunTime();
    // Replaces the whole list with one flag computed from the time just loaded, so totalRunTime
    // has to be set first. Unlike CheckPortalArray, this can turn an open portal back to closed.
    arePortalsOpen.assign(1, PortalsUnlocked());
}

bool TempData::CheckPortalArray() {
    // Starting from true means an empty list, as before the first LoadSavedData, counts as all
    // open.
    bool allOpen = true;
    for (std::size_t i = 0; i < arePortalsOpen.size(); ++i) {
        if (PortalsUnlocked()) arePortalsOpen[i] = true;
        allOpen = allOpen && arePortalsOpen[i];
    }
    return allOpen;
}

void TempData::ResetPortalData() {
    hasSpawnedPortal = false;
    portalTimer = 0.0f;
}

void TempData::AddCoinsToRun(int coins, bool isShiny) {
    // The meter grows by one step per call, whatever the coin count: a call with 5 ordinary coins
    // and a step of 1 adds 1 here but 5 to coinsCollectedOnRun. During a sprint the meter stands
    // still.
    if (!isShiny && !coinSprintEnabled) coinSprint += StateHost::Current().CoinSprintMeterStep();
    if (coinSprintEnabled) coinsCollectedDuringCoinBoost += coins;
    // The host is told before the run's total grows, so a host reading coinsCollectedOnRun here
    // sees the old total.
    StateHost::Current().CoinsCollected(coins);
    coinsCollectedOnRun += coins;
    if (magnetTimeRemaining > 0.0f) magentCoinsCollectedOnRun += coins;
}

void TempData::AddDistanceToRun(int dist) {
    distanceThisRun += dist;
    // Here the run's total already includes dist when the host hears of it, the reverse of the
    // order for coins.
    StateHost::Current().DistanceRun(dist);
}

void TempData::AddScoreToRun(float score) {
    scoreThisRun += score;
    bankedScoreThisRun += score;
}

int TempData::ScoreMultiplier() {
    // In 64 bits and held to the int range, whatever the rank and the inner multiplier hold.
    const long long product = static_cast<long long>(InnerScoreMultiplier) * StateHost::Current().MissionScoreFactor();
    // An inner multiplier of 2 and a factor of 1,500,000,000 make 3,000,000,000, which is returned
    // as 2,147,483,647.
    return static_cast<int>(std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TimeParts TempData::TimeUntilCanOpen(Clock::Instant start, float hoursToAdd, float minutesToAdd) {
    long long added = WholeSeconds(static_cast<double>(hoursToAdd) * 3600.0) + WholeSeconds(static_cast<double>(minutesToAdd) * 60.0);
    // Clamped so the hour count fits an int whatever the stored instants are.
    constexpr long long limit = 3600LL * 2000000000LL;
    // With start one hour before cachedNow and 4.5 hours to add, the total is -3600 + 16200 =
    // 12600 seconds, or 3:30:00. Division truncates towards zero, so 90 seconds past the end gives
    // 0, -1 and -30: hours alone do not show that the time has passed.
    long long total = std::clamp((start - cachedNow).count() + added, -limit, limit);
    // Total hours, so a 25-hour countdown reads 25:00:00 rather than 01:00:00.
    return TimeParts{static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60), static_cast<int>(total % 60)};
}

// Negative once the end has passed, and not clamped as the countdown above is.
std::chrono::seconds TempData::TimeSpanUntilTimerFinished(Clock::Instant end) { return end - cachedNow; }

std::string TempData::GetIAPPriceFromType(IAPButtonType type) {
    // The enum's value serves as the store's product index, so its numbering must match the
    // product order.
    auto index = static_cast<std::size_t>(type);
    // Store prices only once a game scene has been shown: before that the buttons read "Buy".
    const bool gameSceneLoaded = GameLoadingScreen::loadedScene != SceneEnums::PersistentManagers;
    if (gameSceneLoaded) {
        if (std::optional<std::string> price = StateHost::Current().StorePrice(index)) return std::move(*price);
    }
    return Localization::Get(GameConstants::LocalizationKeys::buy);
}

bool TempData::RectOverlap(const Rect& first, const Rect& second) {
    auto apart = [](float aCentre, float aSize, float bCentre, float bSize) {
        // With sizes of 10 and centres 0 and 10, both edges lie at 5 and the strict comparison
        // reports no gap; a centre at 10.5 leaves one.
        return aCentre + aSize / 2.0f < bCentre - bSize / 2.0f || bCentre + bSize / 2.0f < aCentre - aSize / 2.0f;
    };
    // A gap on one axis is enough to rule out an overlap.
    if (apart(first.x, first.width, second.x, second.width)) return false;
    if (apart(first.y, first.height, second.y, second.height)) return false;
    return true;
}

Vector2 TempData::CanvasUnitsPerPixel() {
    // The canvas sizes are the safe-area frame's: they span the safe area's pixels. Device refuses
    // screen sizes below 1; a safe area with no size (or not a number) counts as the whole screen.
    const Rect safe = Device::SafeArea();
    const float w = safe.width > 0.0f ? safe.width : static_cast<float>(Device::ScreenWidth());
    const float h = safe.height > 0.0f ? safe.height : static_cast<float>(Device::ScreenHeight());
    // A canvas 1080 units wide over 540 safe pixels gives 2 units per pixel. Until the canvas
    // sizes are set they are 0, and every touch would convert to the centre.
    return {canvasWidth / w, canvasHeight / h};
}

Vector3 TempData::ConvertTouchToScreenSpace(Vector2 point) {
    // Measured from the screen's centre, which is the canvas's, so a notch moves no touch.
    const Vector2 k = CanvasUnitsPerPixel();
    // On a screen 600 pixels wide at 2 units per pixel, a touch at x = 450 becomes (450 - 300) * 2
    // = 300.
    return {(point.x - static_cast<float>(Device::ScreenWidth()) / 2.0f) * k.x,
            (point.y - static_cast<float>(Device::ScreenHeight()) / 2.0f) * k.y, 0.0f};
}

// Also called to initialise the static isDeviceAPotato, so it must not depend on anything that
// start-up prepares. Exactly 1536 is not low.
bool TempData::IsLowMemoryDevice() { return Device::SystemMemorySize() < 1536; }

bool TempData::IsPlayingOneOf(const Animation& animation, std::span<const std::string_view> clips) {
    for (std::string_view clip : clips) {
        if (animation.IsPlaying(clip)) return true;
    }
    return false;
}

// Repeats the header's initial values by hand, so a new field or a changed default has to be
// entered here as well.
void TempData::ResetForTests() {
    newMainCamera.Reset();
    gameState = GameState::MainMenu;
    isPaused = false;
    firstOpen = false;
    // Measured again, so it follows the memory size that Device reports at the time of the reset.
    isDeviceAPotato = IsLowMemoryDevice();
    loadedCloudSave = false;
    oneSaveActive = false;
    saveDataHasChanged = false;
    // No level loader may be running at this point: its worker writes the tables cleared below
    // until it sets this flag.
    tilesLoaded = false;
    adShowing = false;
    HasPlayPassOrSub = false;
    showNoIAPs = false;
    IsPc = false;
    checkedAchievements = false;
    isInvincible = false;
    inCutscene = false;
    showEndTutorial = false;
    scoreThisRun = 0.0f;
    bankedScoreThisRun = 0.0f;
    hitHighscore = false;
    distanceThisRun = 0;
    coinsCollectedOnRun = 0;
    magentCoinsCollectedOnRun = 0;
    coinsCollectedDuringCoinBoost = 0;
    coinSprint = 0;
    coinSprintValue = 200;
    coinSprintEnabled = false;
    coinSprintTime = -5.0f;
    superBoostLevel = 0;
    isSuperBoosting = false;
    magnetsCollected = 0;
    powerupsCollected = 0;
    eventTokensCollectedThisRun = 0;
    resurrectionsThisRun = 0;
    boughtResurrectionsThisRun = 0;
    freeResurrectionsThisRun = 0;
    isResurrectionActive = false;
    resurrectionTimeLeft = 2.0f;
    hasSeenDeathScreenThisRun = false;
    hasSpawnedPortal = false;
    hasSpawnedEoLPortal = false;
    hasEnteredPortal = false;
    hasRecievedChallenge = false;
    hasCompletedChallenge = false;
    maxTimeInSingleLane = 0.0f;
    currentTimeInSingleLane = 0.0f;
    maxTimeWithoutJumping = 0.0f;
    currentTimeWithoutJumping = 0.0f;
    numOfDeaths = 0;
    firstSessionDeaths = 0;
    characterUsedOnRun = 0;
    characterCostumeUsedOnRun = 0;
    currentCharacterCostume = 0;
    InnerScoreMultiplier = 1;
    invincibilityTimeRemaining = 0.0f;
    invincibilityCooldown = 0.0f;
    // Differs from the 0 that ResetData uses, but both count as inactive, since a power-up needs a
    // time above 0.
    magnetTimeRemaining = -10000.0f;
    sprintTimeRemaining = -10000.0f;
    scoreMultiplierTimeRemaining = -10000.0f;
    doubleJumpTimeRemaining = -1000.0f;
    boostTimeRemaining = 0.0f;
    superBoostTime = 0.0f;
    magnetTotalTimeRemaining = 0.0f;
    coinBoostTotalTimeRemaining = 0.0f;
    scoreMultiplierTotalTimeRemaining = 0.0f;
    doubleJumpTotalTimeRemaining = 0.0f;
    portalTimer = 0.0f;
    eolPortalTimer = 0.0f;
    themeChangeTimer = 30.0f;
    timeInPortals = 0.0f;
    currentTimeWithoutSpawningPinata = 0.0f;
    pinataSpawnTime = 270.0f;
    currentTimeWithoutSpawningGiftBox = 0.0f;
    currentTimeWithoutSpawningLadyBird = 0.0f;
    tutorialSpeed = 1.0f;
    updateTimeMultiplier = 1.0f;
    totalRunTime = 0.0f;
    timeSinceLastInterstitisal = 59.0f;
    timeSinceIdleInterstitisal = 0.0f;
    totalPlayTime = 0.0f;
    timeSinceLastSave = 0.0f;
    time = 0.0f;
    deltaTime = 0.0f;
    // Countdowns to present-day dates read millions of hours from here, so a test of timers has to
    // set its own cachedNow.
    cachedNow = MinDateTime();
    playerRunSpeed = 0.0f;
    previousRunSpeed = 0.0f;
    speedIncreaseIndex = 0;
    playerTimer = 0.0f;
    playerIncrementCurrent = 0.0f;
    playerIncrementMinSpeed = 0.0f;
    currentTheme = EnCellTheme::City;
    currentSubTheme = enCellSubTheme::Default;
    tileSpawnList.clear();
    dict.clear();
    segments.clear();
    sortedSegments.clear();
    // Gives up only this reference; the cell lives on while another owner holds it.
    playerCurrentCell.reset();
    playerPosition = Vector3::zero();
    firstCoinBoostCellPos = {0.0f, 0.0f, -120.0f};
    lastCoinBoostCellPos = {0.0f, 0.0f, -100.0f};
    arePortalsOpen.clear();
    currGallowinTokens = 0;
    maxGallowinTokens = 0;
    currGallowinSeg = 0;
    currentGallowinRank = 0;
    currentGallowinSegmentName.clear();
    gallowinScore = 0;
    gallowinMaxScore = 0;
    canvasWidth = 0.0f;
    canvasHeight = 0.0f;
    halfCanvasWidth = 0.0f;
    halfCanvasHeight = 0.0f;
    screenSizeMultiplier = 0.0f;
    maxPetCareRoom = 0;
    ctaPinataCounter = 3;
    iapOfferCounter = 1;
    totalFruitGames = 0;
    finalFruitScore = 0;
    coinBurstTempCoins = 0.0f;
    currentMultipliedCoins = 0;
    currentGemsStandard = IAPButtonType::Gems50;
    currentGemsOffer = IAPButtonType::Gems50;
    // Only a starting value: while dailyOfferChosen is false, no coin pack is on offer.
    currentCoinsOffer = IAPButtonType::Coins6K;
    dailyOfferChosen = false;
}
