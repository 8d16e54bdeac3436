/*
 * Brings a fallen pet back into the run, and closes a run that is over. OnMenuResurrect starts
 * ReviveRoutine, which waits, gives the player fresh movement state and opens a grace time that
 * UpdateResurrectionTimers later ends. The closing path goes through SendToDeathMenu, directly or
 * from PortalEnd: it logs, resets, cleans up and saves in that order, because each step reads
 * values a later one may need or clear. PostRunSequence then waits for the cloud save, a due
 * advert and the consent form before telling the host that the run has ended.
 */
#include "runner/PlayerResurrection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "events/DailyTaskManager.h"
#include "events/AwardsPanel.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "petcare/HouseControls.h"
#include "runner/CsDashmere.h"
#include "runner/GameCamera.h"
#include "runner/GamePlayer.h"
#include "runner/KVTile.h"
#include "runner/PlayerMovement.h"
#include "runner/PoolingManager.h"
#include "runner/stCell.h"
#include "runner/RunHost.h"
#include "services/AdsUtility.h"
#include "services/FirebaseManager.h"
#include "platform/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVGameServicesManager.h"
#include "services/KVLeaderboardsManager.h"

namespace {
// A paused run still counts as running, so pausing does not cancel a revive that is waiting.
bool StillRunning() { return TempData::gameState == GameState::Playing || TempData::gameState == GameState::Pause; }

// Without a Firebase instance the event is dropped silently, so callers need no check of their
// own.
void LogAnalytics(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent(name, std::move(parameters));
}

void LogOnboarding(const std::string& stage, int step) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent(stage, step);
}

}  // namespace

// Halves round away from zero: 3.14159 becomes 314.159, then 314, then 3.14.
double PlayerResurrection::RoundToHundredths(double value) { return std::round(value * 100.0) / 100.0; }

std::string PlayerResurrection::HundredthsText(float value) {
    // Large enough for any float: the biggest has 39 digits before the point, plus sign, point,
    // two decimals and the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", RoundToHundredths(static_cast<double>(value)));
    std::string out = text;
    // Zeros are stripped only when there is a point, which also stops the loop: "12.50" becomes
    // "12.5" and "100.00" becomes "100", with its own zeros kept.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    // A tiny negative such as -0.004 rounds to negative zero and would otherwise be sent as "-0".
    if (out == "-0") out = "0";
    return out;
}

// Drops spaces and turns hyphens into underscores: "Old Town-2" becomes "OldTown_2".
std::string PlayerResurrection::AnalyticsName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ') continue;
        out.push_back(c == '-' ? '_' : c);
    }
    return out;
}

// The routine runs on the controller if there is one, else on the player. It can therefore be
// resumed after the player has gone, which is why both routines hold a Ref to the player and test
// it after waiting.
void PlayerResurrection::StartOnHost(Routine routine) {
    Component* host = player.dashmereClass ? static_cast<Component*>(player.dashmereClass.Get()) : &player;
    host->StartRoutine(std::move(routine));
}

// --- Revive ----------------------------------------------------------------------------------------

void PlayerResurrection::OnMenuResurrect() {
    // A second press during the delay is ignored. The flag is set before the routine starts, so
    // CanUseResurrect refuses at once.
    if (reviving) return;
    reviving = true;
    StartOnHost(ReviveRoutine());
}

bool PlayerResurrection::CanUseResurrect() const {
    return TempData::gameState == GameState::Playing && !TempData::isResurrectionActive && !reviving;
}

Routine PlayerResurrection::ReviveRoutine() {
    Ref<GamePlayer> self(&player);
    // The music changes at once, before the delay, and follows the theme the pet fell in.
    if (GameAudioController* audio = GameAudioController::Instance.Get()) {
        const enCellSubTheme sub = TempData::currentSubTheme;
        if (sub == enCellSubTheme::WildWest || sub == enCellSubTheme::MinecartMinigame)
            audio->FadeToWildWest();
        else
            audio->FadeToMainMusic();
    }
    // A first value only: ActivatePaidResurrection takes playerDirection from the current cell if
    // there is one, while newDirection stays north.
    player.newDirection = player.playerDirection = enCellDir::North;
    float counter = 0.0f;
    while (counter < ReviveDelay) {
        // The delay stands still during a pause, yet the loop keeps checking each frame whether
        // the run was left.
        if (TempData::gameState != GameState::Pause) counter += TempData::deltaTime;
        if (!StillRunning()) {
            // Cleared on giving up too, or no later revive could start.
            reviving = false;
            co_return;
        }
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
    }
    TempData::isPaused = false;
    player.isInResurrectionMenu = false;
    // Replaces the whole object, so lean, jump and slide start from zero. A pointer taken from the
    // old one is invalid after this line.
    player.playerMovement = std::make_unique<PlayerMovement>();
    player.currentPlayerState = PlayerState::Running;
    // Overwrites the position an earlier sprint may have left with one far behind the origin.
    TempData::lastCoinBoostCellPos = {0.0f, 0.0f, -100.0f};
    TempData::firstCoinBoostCellPos = {0.0f, 0.0f, -120.0f};
    ActivatePaidResurrection();
    player.yRotation = 0.0f;
    GameAudioController::PlayResurrect();
    if (GameObject* shadow = player.playerShadow.Get()) shadow->SetActive(true);
    Mission::AddProgressToMissions(MissionType::Revive, 1.0f);
    // Rays of the next sub-step start from the new course, not from where the pet fell.
    player.previousPlayerPos = Vector3::zero();
    if (CsDashmere* controller = player.dashmereClass.Get()) controller->CreateResurrectionCells();
    // The grace time is already active here, so CanUseResurrect goes on refusing without a gap
    // between the two flags.
    reviving = false;
    co_await NextFrame();
    co_await NextFrame();
    if (!self) co_return;
    // Tested again after the two frames, since CleanupPlayerObjects drops the animations when a
    // run ends.
    if (player.playerAnim) player.playerAnim->OnRevive();
}

void PlayerResurrection::ActivatePaidResurrection() {
    TempData::isResurrectionActive = true;
    // Set to the full grace time, so nothing left from an earlier revive shortens it.
    TempData::resurrectionTimeLeft = GraceSeconds;
    // Puts the cart 100 units below the origin, out of the way of the new course.
    if (GameObject* cart = player.dummyCart.Get()) cart->GetTransform().SetPosition({0.0f, -100.0f, 0.0f});
    if (const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell) player.playerDirection = cell->cellDirection;
    if (player.playerAnim) player.playerAnim->PlayerAnimationState = PetAnimationState::Running;
    player.Host().ReviveUsed();
}

void PlayerResurrection::UpdateResurrectionTimers(float dt) {
    if (!TempData::isResurrectionActive) return;
    TempData::resurrectionTimeLeft -= dt;
    // The revive is counted when its grace time runs out, not when it is granted. The timer is
    // refilled here as well, ready for the next one.
    if (TempData::resurrectionTimeLeft > 0.0f) return;
    TempData::resurrectionTimeLeft = GraceSeconds;
    TempData::isResurrectionActive = false;
    TempData::resurrectionsThisRun += 1;
}

// --- End of the run --------------------------------------------------------------------------------

void PlayerResurrection::LogRunAnalytics() const {
    // Has to run before ResetPlayerData, which puts the run speed back to the minimum. With no
    // cell or no tile, segment and name are sent as "Unknown".
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    const KVTile* tile = cell ? cell->TileDefinition.get() : nullptr;
    const std::string segment = tile ? AnalyticsName(tile->segment) : "Unknown";
    const std::string name = tile ? AnalyticsName(tile->name) : "Unknown";
    std::string lane = "Unknown";
    // The lane is the one the pet was heading for, read from the sign of its target lean: negative
    // is left, positive right, zero the centre.
    if (const PlayerMovement* m = player.playerMovement.get()) lane = m->targetTilt < 0.0f ? "Left" : m->targetTilt > 0.0f ? "Right" : "Centre";
    // The run total was raised just before, so the count includes this run.
    LogAnalytics("Run_Completed", {{"Count", SaveData::TotalRuns()},
                                   {"Distance", TempData::distanceThisRun},
                                   {"value", static_cast<std::int64_t>(std::floor(TempData::scoreThisRun))}});
    LogAnalytics("Death", {{"CellTimer", HundredthsText(TempData::playerTimer)},
                           {"RunSpeed", HundredthsText(TempData::playerRunSpeed)},
                           {"Lane", lane},
                           {"Segment", segment},
                           {"Tile", name}});
}

void PlayerResurrection::SendToDeathMenu() {
    player.Host().SetMinecartBar(true);
    // Raised first because both the analytics and the RegularRunner award read it.
    SaveData::SetTotalRuns(SaturatingInt::Add(SaveData::TotalRuns(), 1));
    TempData::numOfDeaths += 1;
    LogRunAnalytics();
    if (CsDashmere* controller = player.dashmereClass.Get()) controller->StopObstacleSounds();
    Mission::ResetOneRunMissions();
    // Credits the run's mission progress, so it must precede the mission save in SavePlayerData.
    // It leaves distance, coins, score and revive count alone for that method to store.
    ResetPlayerData();
    // From here a revive still in its delay sees that the run is over and gives up.
    TempData::gameState = GameState::Death;
    player.currentPlayerState = PlayerState::Dead;
    CleanupPlayerObjects();
    SavePlayerData();
    // A failed device save is only logged; the run still closes and the upload is still tried.
    if (!SaveData::SaveAll()) Log::Warning("run end: the device save failed; the cloud upload sends what is held");
    // Set before the open, since the flag marks it as an upload and PostRunSequence waits for it
    // to clear.
    SaveData::saving = true;
    SaveData::OpenCloudSave(SaveData::CloudSaveName);
    // Counted before the sequence starts, because its advert test compares this number.
    if (TempData::firstOpen) TempData::firstSessionDeaths += 1;
    if (!SaveData::CompletedPinataTutorial())
        LogOnboarding("SentToPinataDeath", 8);
    else if (!SaveData::CompletedPowerupTutorial())
        LogOnboarding("SentToMagnetDeath", 23);
    postRunRunning = true;
    StartOnHost(PostRunSequence());
}

void PlayerResurrection::PortalEnd() {
    if (player.AddsLifetimeTotals()) SaveData::SetTotalRunTime(TempData::totalRunTime);
    // Adds the distance of the unfinished cell at 25 units per second, fraction cut: 0.5 s gives
    // 12.5, so 12. It must come before SendToDeathMenu, which logs and saves the distance.
    TempData::AddDistanceToRun(static_cast<int>(TempData::playerTimer * 25.0f));
    TempData::isPaused = true;
    SendToDeathMenu();
    // The reset zeroed the timers directly, so UpdatePowerups never sees them expire and the
    // looping sounds have to be stopped here.
    GameAudioController::StopHeadStart();
    GameAudioController::StopMagnet();
    GameAudioController::StopShield();
    GameAudioController::EoLPortalEnter();
    // The portal cell's own sound ends with the run.
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    if (GameObject* model = cell ? cell->cellModel.Get() : nullptr)
        if (AudioSource* sound = model->GetComponentInChildren<AudioSource>()) sound->Stop();
}

void PlayerResurrection::ResetPlayerData() {
    const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
    player.timeRunning = 0.0f;
    TempData::superBoostTime = 0.0f;
    TempData::playerRunSpeed = TempData::previousRunSpeed = minSpeed;
    player.BoostMult = 1.0f;
    TempData::isResurrectionActive = false;
    TempData::invincibilityTimeRemaining = TempData::boostTimeRemaining = TempData::magnetTimeRemaining = 0.0f;
    TempData::coinSprint = 0;
    TempData::sprintTimeRemaining = TempData::scoreMultiplierTimeRemaining = 0.0f;
    TempData::isSuperBoosting = false;
    // The movement object may be missing, for instance before it is first created.
    if (PlayerMovement* m = player.playerMovement.get()) {
        m->tilt = 0.0f;
        m->playerJumpHeight = 0.0f;
        m->playerJumpVelocity = 0.0f;
        m->playerSlide = 0.0f;
    }
    player.stumble = 0.0f;
    TempData::boughtResurrectionsThisRun = TempData::freeResurrectionsThisRun = 0;
    player.isInResurrectionMenu = false;
    // Only the score banked so far and the run's coins are credited here; the best score is
    // handled in SavePlayerData.
    Mission::AddProgressToMissions(MissionType::GainPoints, TempData::bankedScoreThisRun);
    Mission::AddProgressToMissions(MissionType::CollectCoins, static_cast<float>(TempData::coinsCollectedOnRun));
    Mission::AddProgressToMissions(MissionType::MagnetCoins, static_cast<float>(TempData::magentCoinsCollectedOnRun));
    // Magnet coins and banked score are spent once credited. The coin count stays, as
    // SavePlayerData still has to pay it out.
    TempData::magentCoinsCollectedOnRun = 0;
    TempData::bankedScoreThisRun = 0.0f;
}

void PlayerResurrection::SavePlayerData() {
    const int distance = TempData::distanceThisRun;
    const int coins = TempData::coinsCollectedOnRun;
    SaveData::SetTotalDistance(SaturatingInt::Add(SaveData::TotalDistance(), distance));
    // Records keep the larger value, while totals add this run to what is saved.
    SaveData::SetMostCoins(std::max(SaveData::MostCoins(), coins));
    SaveData::SetFurthestDistance(std::max(SaveData::FurthestDistance(), distance));
    // A streak still going when the run ends counts too, so it is folded in before the awards read
    // the maximum.
    TempData::maxTimeWithoutJumping = std::max(TempData::maxTimeWithoutJumping, TempData::currentTimeWithoutJumping);
    TempData::maxTimeInSingleLane = std::max(TempData::maxTimeInSingleLane, TempData::currentTimeInSingleLane);
    // May be null; then only the award checks are skipped and the totals are still saved.
    AwardsPanel* awards = player.Host().AwardTable();
    if (awards) {
        awards->CheckCompletion(Awards::RegularRunner, static_cast<float>(SaveData::TotalRuns()));
        awards->CheckCompletion(Awards::LongDistance, static_cast<float>(SaveData::FurthestDistance()));
        awards->CheckCompletion(Awards::IndestrucoPet, static_cast<float>(TempData::resurrectionsThisRun));
        awards->CheckCompletion(Awards::CoinBoostBounty, static_cast<float>(TempData::coinsCollectedDuringCoinBoost));
        awards->CheckCompletion(Awards::MagnetMad, static_cast<float>(TempData::magnetsCollected));
        awards->CheckCompletion(Awards::OneLaneWonder, TempData::maxTimeInSingleLane);
        awards->CheckCompletion(Awards::DontJump, TempData::maxTimeWithoutJumping);
    }
    SaveData::SetTotalRevives(SaturatingInt::Add(SaveData::TotalRevives(), TempData::resurrectionsThisRun));
    if (awards) {
        // At gold there is no next level to collect.
        const int level = awards->GetAwardLevel(Awards::Accuracy);
        // Needs exactly the level's number of coins: if it asks for 100, a run with 101 does not
        // earn it. The range test comes first because the level is used as an index.
        if (level >= 0 && level < 3 &&
            static_cast<float>(coins) == awards->GetLevelCondition(Awards::Accuracy)[static_cast<std::size_t>(level)])
            awards->SetAwardCollect(Awards::Accuracy, true);
    }
    SaveData::SetSeasonalEventTokensCollected(
        SaturatingInt::Add(SaveData::SeasonalEventTokensCollected(), TempData::eventTokensCollectedThisRun));
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), coins));
    // Runs beside the balance above, and the CoinCollector award is checked against this one after
    // the increase.
    SaveData::SetCoinsCollected(SaturatingInt::Add(SaveData::CoinsCollected(), coins));
    if (awards) awards->CheckCompletion(Awards::CoinCollector, static_cast<float>(SaveData::CoinsCollected()));
    if (DailyTaskManager* task = DailyTaskManager::Manager.Get()) task->Save();
    Mission::SaveAll();
    // Until the pinata tutorial is done, a run leaves no best score, leaderboard entry or
    // highscore flag.
    if (!SaveData::CompletedPinataTutorial()) return;
    // Equalling the best score does not count as a new one.
    if (SaveData::BestScore() < TempData::scoreThisRun) {
        SaveData::SetBestScore(TempData::scoreThisRun);
        SaveData::SetTotalHighscores(SaturatingInt::Add(SaveData::TotalHighscores(), 1));
        const auto& boards = KVLeaderboardsManager::LeaderboardList();
        // Only the first board gets the score, and only when signed in; the highscore flag below
        // is set either way.
        if (!boards.empty() && KVGameServicesManager::IsSignedIn() == GameServicesSignedIn::SignedIn)
            KVGameServicesManager::UpdateLeaderboard(boards.front(), static_cast<std::int64_t>(std::floor(TempData::scoreThisRun)));
        TempData::hitHighscore = true;
    }
}

void PlayerResurrection::CleanupPlayerObjects() {
    if (GameObject* shadow = player.playerShadow.Get()) PoolingManager::Recycle(shadow, true);
    player.playerShadow.Reset();
    if (player.gameCamera) player.gameCamera->Cleanup();
    if (GameObject* model = player.playerObject.Get()) {
        model->SetActive(false);
        if (GameObject* cart = player.playerMinecartObject.Get()) cart->SetActive(false);
        // Detached first, so the plane does not go into the pool as a child of the model.
        if (GameObject* plane = player.backPlane.Get()) plane->GetTransform().SetParent(nullptr);
        // Back to its pool rather than left behind, so repeated runs reuse one instance.
        PoolingManager::Recycle(model, false);
        player.playerObject.Reset();
        // A raw pointer into the model just recycled; kept, it would move whatever the pool hands
        // out next.
        player.playerTransform = nullptr;
        player.playerAnim.reset();
    }
    if (GameObject* basket = player.basket.Get()) PoolingManager::Recycle(basket, true);
    player.basket.Reset();
}

Routine PlayerResurrection::PostRunSequence() {
    Ref<GamePlayer> self(&player);
    cloudWaitGaveUp = false;
    // The screen is covered before the waits, and stays so until RunEnded has been called.
    if (GameLoadingScreen* loading = GameLoadingScreen::instance.Get()) co_await loading->ScreenWipeIn(WipeSeconds, false);
    if (!self) co_return;

    // A cloud save that never answers must not hold the player here: after the wait, go on with
    // the device's data (already flushed); the upload's own answer still clears the flags.
    const double giveUpAt = Time::realtimeSinceStartupAsDouble() + CloudSaveWaitSeconds;
    while (SaveData::saving || TempData::oneSaveActive) {
        if (Time::realtimeSinceStartupAsDouble() >= giveUpAt) {
            Log::Warning("run end: the cloud save did not answer within 10 s; going on with the device's data");
            cloudWaitGaveUp = true;
            // The open's answer keeps its own upload flag; a stale one here would make the next
            // open an upload too.
            SaveData::saving = false;
            break;
        }
        co_await NextFrame();
        if (!self) co_return;
    }

    // No advert over a cloud save still open.
    const bool due = !cloudWaitGaveUp && RemoteConfigData::InterstitialsEnabled() &&
                     TempData::timeSinceLastInterstitisal > static_cast<float>(RemoteConfigData::TimeBetweenInterstitials()) &&
                     (!TempData::firstOpen || TempData::firstSessionDeaths >= RemoteConfigData::FirstInterstitialShow());
    // An advert is due only with the setting on, more than the set time since the last one, and,
    // in a first session, enough deaths: with a setting of 2, the first death shows none.
    if (!due) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
    } else {
        float waited = 0.0f;
        while (true) {
            // Being offline ends the wait at once, but only when the advert manager exists;
            // otherwise the time limit does.
            const bool offline = Device::Reachability() == InternetReachability::NotReachable && KVAdMobManager::IsCreated();
            if (offline || KVAdMobManager::Interstitial::IsReady || waited > InterstitialWaitSeconds) break;
            waited += TempData::deltaTime;
            co_await NextFrame();
            if (!self) co_return;
        }
        if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->ShowInterstitial();
        // Two frames let the open flags be set; tested at once, the loop below could pass before
        // the advert appears.
        co_await NextFrame();
        co_await NextFrame();
        while (KVAdMobManager::Interstitial::IsOpen || TempData::adShowing) co_await NextFrame();
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
    }

    if (KVConsentManagement::ShouldShowConsentForm()) {
        KVConsentManagement::ShowConsentForm();
        while (KVConsentManagement::ConsentFormShowing) co_await NextFrame();
    }
    // Comes after the form, as its answer can decide whether adverts may be requested. The fixed
    // wait follows only when set-up was really started.
    if (KVConsentManagement::CanRequestAds() && !KVAdMobManager::IsCreated()) {
        if (AdsUtility* ads = AdsUtility::Instance.Get()) {
            ads->SetUpAds();
            co_await RealSeconds(AdSetUpSeconds);
        }
    }
    // The loops above do not check the player, so this must stand before the host is reached
    // through it.
    if (!self) co_return;

    // Called while the screen is still covered, so the change of screens happens behind the wipe.
    player.Host().RunEnded();
    if (GameLoadingScreen* loading = GameLoadingScreen::instance.Get()) co_await loading->ScreenWipeOut(WipeSeconds);
    if (self) postRunRunning = false;
}
