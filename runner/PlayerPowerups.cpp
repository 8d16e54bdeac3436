/*
 * Runs the pet's timed effects and takes the pickups that start them. UpdatePowerups first decides
 * whether a coin sprint starts, goes on or ends, then counts the other timers in TempData down and
 * undoes an effect once its time is up. UpdatePowerUpCollisions walks the current cell's pickups:
 * a touched one goes through ApplyEffect and CountPickup, then is released and leaves the list,
 * while the pinata is handled inside the loop. ApplyEffect and StartShield only set timers and
 * visible state, so an effect ends only if UpdatePowerups keeps being called.
 */
#include "runner/PlayerPowerups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "events/AwardsPanel.h"
#include "events/ChallengeManager.h"
#include "events/DailyTaskManager.h"
#include "events/EventData.h"
#include "events/Mission.h"
#include "events/SeasonalEventEffect.h"
#include "events/WeeklyHuntData.h"
#include "frontend/GameAudioController.h"
#include "runner/RunHost.h"
#include "frontend/PetCareSound.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVTile.h"
#include "runner/PoolingManager.h"
#include "runner/stCell.h"
#include "services/FirebaseManager.h"

// A level below the table reads its first entry and one above it the last, so an odd saved value
// cannot index outside. The table must hold at least one entry, or the upper bound becomes -1.
float PlayerPowerups::PowerUpLength(int level) {
    const auto& lengths = GameConstants::GameplayConstants::powerUpLengths;
    return lengths[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(lengths.size()) - 1))];
}

// Sprints get dearer through a run: 200, 500, 800, then 1200. 1200 and any value not listed come
// back unchanged, so the last step repeats.
int PlayerPowerups::NextSprintThreshold(int threshold) {
    switch (threshold) {
        case 200: return 500;
        case 500: return 800;
        case 800: return 1200;
        default: return threshold;
    }
}

// The cell test has to come before the cell is read below. Both the cell's own theme and the
// running theme are checked, so a minecart section blocks the sprint when either one says so.
bool PlayerPowerups::CanStartCoinSprint() const {
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    if (TempData::coinSprint < TempData::coinSprintValue || TempData::coinSprintEnabled || !cell) return false;
    if (cell->cellSubTheme == enCellSubTheme::MinecartMinigame || TempData::currentSubTheme == enCellSubTheme::MinecartMinigame)
        return false;
    if (cell->cellType == EnCellType::AreaTransition) return false;
    return !TempData::isResurrectionActive && !TempData::hasSpawnedEoLPortal && cell->cellModel;
}

void PlayerPowerups::StartCoinSprint() {
    TempData::coinSprintEnabled = true;
    GameAudioController::PlayCurrentPetSound(-1);
    if (TempData::currentSubTheme == enCellSubTheme::Tutorial) TempData::currentSubTheme = enCellSubTheme::Default;
    if (CsDashmere* controller = player.dashmereClass.Get()) controller->ShowRainbow();
    // Raised at the start, while the collected count is cleared only in EndCoinSprint. After a
    // sprint begun at 200, the count restarts from 0 and has to reach 500.
    TempData::coinSprintValue = NextSprintThreshold(TempData::coinSprintValue);
    TempData::coinSprintTime = PowerUpLength(SaveData::CoinBoost());
    // Keeps the full length beside the running timer, which UpdatePowerups lowers.
    TempData::coinBoostTotalTimeRemaining = TempData::coinSprintTime;
}

void PlayerPowerups::EndCoinSprint() {
    TempData::coinSprint = 0;
    TempData::coinSprintEnabled = false;
    // The spawn list is replaced, not extended: whatever was queued for the sprint goes, and one
    // empty straight is left.
    TempData::tileSpawnList.clear();
    TempData::tileSpawnList.push_back(KVTile::StraightEmpty());
    // The sprint that ends the first run completes its tutorial and brings the first pinata.
    const bool endTutorial = !SaveData::CompletedTutorial();
    // Must come before the theme lookup below, which then sees Default and not the theme of the
    // tutorial run.
    if (endTutorial) {
        TempData::currentSubTheme = enCellSubTheme::Default;
        SaveData::SetCompletedTutorial(true);
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent("Begin", 7);
        TempData::showEndTutorial = true;
        SaveData::SetPinatas(0);
        CsDashmere::waitingToReachPinata = true;
    }
    const auto& specials = GameConstants::GameplayConstants::wildWesstAndMinecart;
    // The transition time is left alone while the current theme is one of the listed special ones.
    if (std::find(specials.begin(), specials.end(), TempData::currentSubTheme) == specials.end())
        HXSegmentManager::ResetTransitionTime();
    // With a controller the course is rebuilt, and it is told whether the tutorial just ended.
    // Without one, only the place where the sprint stopped is noted.
    if (CsDashmere* controller = player.dashmereClass.Get()) {
        controller->DestroyAndCreate(endTutorial);
    } else if (const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell) {
        TempData::lastCoinBoostCellPos = cell->cellPosition;
    }
}

void PlayerPowerups::UpdatePowerups(float d) {
    // One branch per call: the call that starts a sprint takes no time off it, and a sprint cannot
    // start and end in the same call.
    if (CanStartCoinSprint()) {
        StartCoinSprint();
    } else if (TempData::coinSprintEnabled) {
        TempData::coinSprintTime -= d;
        // The sprint runs its length and two seconds more.
        if (TempData::coinSprintTime <= -2.0f) EndCoinSprint();
    } else if (TempData::coinSprintTime > -5.0f) {
        // After the sprint the timer keeps falling from about -2 and stops once it is at or below
        // -5, so for some three seconds its value tells how long ago the sprint ended.
        TempData::coinSprintTime -= d;
    }
    if (TempData::magnetTimeRemaining > 0.0f) {
        // The outer test lets the expiry work run once, on the call that crosses zero. A timer set
        // to 0 elsewhere skips it, so the helmet and sound must then be dealt with there.
        TempData::magnetTimeRemaining -= d;
        if (TempData::magnetTimeRemaining <= 0.0f) {
            if (MagnetController* helmet = magnetController.Get()) helmet->HideMagnetHelmet();
            GameAudioController::StopMagnet();
        }
    }
    if (TempData::boostTimeRemaining > 0.0f) TempData::boostTimeRemaining -= d;
    if (TempData::invincibilityTimeRemaining > 0.0f) {
        TempData::invincibilityTimeRemaining -= d;
        // The last second is cut into eighths and the shield is hidden in the odd ones: 0.95 s
        // left gives floor(7.6) = 7, opacity 0, and 0.80 s gives floor(6.4) = 6, opacity 1.
        const float left = TempData::invincibilityTimeRemaining;
        if (left < 1.0f) {
            if (left <= 0.0f) {
                rainbowAlpha = 0.0f;
                GameAudioController::StopShield();
                // The cooldown starts falling on the next call, since its branch is reached only
                // when no shield time is left.
                TempData::invincibilityCooldown = 5.0f;
            } else {
                // Eight blinks in the last second.
                rainbowAlpha = static_cast<int>(std::floor(left * 8.0f)) % 2 == 1 ? 0.0f : 1.0f;
            }
        }
    } else if (TempData::invincibilityCooldown > 0.0f) {
        TempData::invincibilityCooldown -= d;
    }
    if (TempData::sprintTimeRemaining > 0.0f) TempData::sprintTimeRemaining -= d;
    if (TempData::scoreMultiplierTimeRemaining > 0.0f) {
        TempData::scoreMultiplierTimeRemaining -= d;
    } else if (TempData::InnerScoreMultiplier > 1) {
        // Reached on the call after the timer runs out, or after a reset has zeroed it. Going back
        // to 1 makes the test above fail, so the host is told once.
        TempData::InnerScoreMultiplier = 1;
        player.Host().MultiplierChanged();
    }
    if (TempData::doubleJumpTimeRemaining > 0.0f)
        TempData::doubleJumpTimeRemaining -= d;
    else
        canDoubleJump = false;
}

void PlayerPowerups::StartShield() {
    Mission::AddProgressToMissions(MissionType::UseHelmet, 1.0f);
    // Set to the full time, not added to, so a second shield restarts the first.
    TempData::invincibilityTimeRemaining = GameConstants::GameplayConstants::invincibilityTime;
    GameAudioController::PlayShield();
    rainbowAlpha = 0.9f;
}

void PlayerPowerups::UpdatePowerUpCollisions(Vector3 p) {
    // A copy of the pointer, not a reference, keeps this cell and its list alive even if an effect
    // below changes the current cell.
    const std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    if (!cell) return;
    auto& list = cell->powerUps;
    // Walking from the end means an erase shifts only entries already visited. An empty list never
    // enters the loop.
    for (std::size_t i = list.size(); i-- > 0;) {
        // Effects call out to other code; should the list have shrunk meanwhile, the index is
        // skipped until it fits again.
        if (i >= list.size()) continue;
        PowerUpObject& pickup = *list[i];
        if (!EventData::EventActive && pickup.type == PowerUpType::SeasonalEvent) {
            // A token outlasting its event cannot be taken; its model goes back to the pool.
            pickup.Release();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        GameObject* model = pickup.model.Get();
        // An entry whose model is gone has no position to test, so it is dropped without effect or
        // count.
        if (!model) {
            pickup.Release();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Vector3 at = model->GetTransform().GetPosition();
        const float dx = std::fabs(p.x - at.x), dz = std::fabs(p.z - at.z);
        if (pickup.type == PowerUpType::Pinata) {
            // Taken whatever the lane, once the pet passes it along its heading.
            const enCellDir heading = player.playerDirection;
            // Only the distance along the heading counts: x when running east or west, z
            // otherwise. A pinata two units to the side is still taken once this falls below 0.5.
            const float along = heading == enCellDir::East || heading == enCellDir::West ? dx : dz;
            if (along >= 0.5f) continue;
            SaveData::SetPinatas(SaturatingInt::Add(SaveData::Pinatas(), 1));
            if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
                if (SaveData::CompletedPinataTutorial())
                    firebase->LogEvent("CrateCollected", std::vector<AnalyticsParameter>{});
                else
                    firebase->LogOnboardingEvent("PinataCollected", 8);
            }
            player.Host().PinataReady();
            if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->SetMusicVolume(0.6f);
            GameAudioController::PlayPinataPickUp();
            if (player.coinPickup) player.coinPickup->SetVolumeFull();
            TempData::currentTimeWithoutSpawningPinata = 0.0f;
            CsDashmere::waitingToReachPinata = false;
            // The pinata skips ApplyEffect and the challenge update, but still enters the run and
            // lifetime counts.
            CountPickup();
            pickup.Release();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // Ends the walk, so other pickups in the cell wait for the next call.
            break;
        }
        const bool boosting = player.currentPlayerState == PlayerState::SuperBoost;
        // The limits are inclusive: 0.5 on each ground axis and 1.0 in height. A pet 1.2 above a
        // pickup misses it, except in a super boost, where height is ignored.
        if (dx > 0.5f || dz > 0.5f || (std::fabs(p.y - at.y) > 1.0f && !boosting)) continue;
        // The type is read from the entry, so the effect has to be applied before the release and
        // erase.
        ApplyEffect(pickup.type);
        CountPickup();
        ChallengeManager::UpdateChallenge(ChallengeType::CollectPowerups, 1);
        pickup.Release();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PlayerPowerups::CountPickup() {
    ++TempData::powerupsCollected;
    // The run's count has already gone up; runs that don't add lifetime totals stop here and touch
    // neither save nor award.
    if (!player.AddsLifetimeTotals()) return;
    SaveData::SetTotalPowerupsCollected(SaturatingInt::Add(SaveData::TotalPowerupsCollected(), 1));
    if (AwardsPanel* awards = player.Host().AwardTable())
        awards->CheckCompletion(Awards::PowerupParadise, static_cast<float>(SaveData::TotalPowerupsCollected()));
}

// Matches exact totals, so it belongs after each single increment: going from 4 to 6 in one step
// would skip the event for 5.
void PlayerPowerups::CheckForTokenAnalytics() {
    const int total = SaveData::TotalTreasureHuntTokensCollected();
    if (total != 1 && total != 5 && total != 10 && total != 20 && total != 50) return;
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("Treasure Hunt", "Tokens Collected", std::to_string(total));
}

void PlayerPowerups::ApplyEffect(PowerUpType type) {
    RunHost& host = player.Host();
    switch (type) {
        case PowerUpType::Magnet:
            ++TempData::magnetsCollected;
            GameAudioController::PlayCurrentPetSound(-1);
            // Remaining and total time get the same full length, so a second magnet refills the
            // timer and does not stack. The multiplier and double jump work alike.
            TempData::magnetTimeRemaining = TempData::magnetTotalTimeRemaining = PowerUpLength(SaveData::Magnet());
            if (MagnetController* helmet = magnetController.Get()) helmet->ShowMagnetHelmet();
            GameAudioController::PlayMagnet();
            // Only the magnet, the score multiplier and the double jump advance this general
            // mission.
            Mission::AddProgressToMissions(MissionType::PickUpPowerup, 1.0f);
            Mission::AddProgressToMissions(MissionType::PickUpMagnet, 1.0f);
            break;
        case PowerUpType::ScoreMultiplier:
            GameAudioController::PlayCurrentPetSound(-1);
            TempData::scoreMultiplierTimeRemaining = TempData::scoreMultiplierTotalTimeRemaining =
                PowerUpLength(SaveData::DoubleScore());
            // Assigned, not multiplied, so overlapping pickups stay at 2.
            TempData::InnerScoreMultiplier = 2;
            host.MultiplierChanged();
            Mission::AddProgressToMissions(MissionType::PickUpPowerup, 1.0f);
            Mission::AddProgressToMissions(MissionType::PickupDoubleScore, 1.0f);
            break;
        case PowerUpType::MysteryBox:
            GameAudioController::PlayCurrentPetSound(-1);
            SaveData::SetUnopenedBoxes(SaturatingInt::Add(SaveData::UnopenedBoxes(), 1));
            host.Notify(std::string(GameConstants::LocalizationKeys::storeGiftBoxTitle), "NotificationGiftBox",
                        NotificationImage::GiftBox, "");
            Mission::AddProgressToMissions(MissionType::CollectMysteryBoxes, 1.0f);
            break;
        case PowerUpType::MegaMysteryBox:
            GameAudioController::PlayCurrentPetSound(-1);
            SaveData::SetUnopenedMegaBoxes(SaturatingInt::Add(SaveData::UnopenedMegaBoxes(), 1));
            host.Notify("NotificationMegaGiftBoxTitle", "NotificationMegaGiftBoxDesc", NotificationImage::GiftBox, "");
            break;
        case PowerUpType::DoubleJump:
            GameAudioController::PlayCurrentPetSound(-1);
            TempData::doubleJumpTimeRemaining = TempData::doubleJumpTotalTimeRemaining = PowerUpLength(SaveData::DoubleJump());
            // Stays set until UpdatePowerups finds the double jump timer run out.
            canDoubleJump = true;
            Mission::AddProgressToMissions(MissionType::PickUpPowerup, 1.0f);
            Mission::AddProgressToMissions(MissionType::PickupDoubleJump, 1.0f);
            break;
        case PowerUpType::TreasureHuntToken:
            GameAudioController::PlayCurrentPetSound(-1);
            // A token past the week's end is the new week's first.
            WeeklyHuntData::OnAwake();
            SaveData::SetTotalTreasureHuntTokensCollected(SaturatingInt::Add(SaveData::TotalTreasureHuntTokensCollected(), 1));
            // Both counts must be raised before the award check, the analytics and the notice
            // below, which read them back.
            SaveData::SetLadybirdTokensThisWeek(SaturatingInt::Add(SaveData::LadybirdTokensThisWeek(), 1));
            if (AwardsPanel* awards = player.Host().AwardTable())
                awards->CheckCompletion(Awards::TreasureHunter, static_cast<float>(SaveData::TotalTreasureHuntTokensCollected()));
            CheckForTokenAnalytics();
            WeeklyHuntData::UpdateTokensEarned();
            host.Notify("LadybirdHuntLadybirdbutton", "NotificationLadybirdHunt", NotificationImage::Ladybird,
                        std::to_string(SaveData::LadybirdTokensThisWeek()));
            CsDashmere::tokensSpawned = false;
            break;
        case PowerUpType::SeasonalEvent:
            GameAudioController::PlayPowerup();
            // Counted for the run only; SavePlayerData adds it to the save when the run ends.
            ++TempData::eventTokensCollectedThisRun;
            if (SeasonalEventEffect* effect = SeasonalEventEffect::Instance.Get()) effect->ShowEventEffect();
            break;
        case PowerUpType::CupContestPaw:
            ++TempData::currGallowinTokens;
            GameAudioController::PlayPetCareSound(PetCareSound::GallowinToken);
            host.DogShowTokensChanged();
            break;
        case PowerUpType::DailyTaskLetter:
            if (DailyTaskManager* task = DailyTaskManager::Manager.Get()) task->AwardLetter();
            GameAudioController::PlayPickupLetter();
            break;
        // Invincibility, a pinata reaching here and Random (resolved when placed) only count.
        default: break;
    }
}
