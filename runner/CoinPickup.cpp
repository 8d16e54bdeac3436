/*
 * Collects the coins and coin rings near the pet, pulls them in under the magnet and lays new
 * rings during a coin sprint. A collected coin leaves its cell, adds to the run's coins and score,
 * and goes back to the coin pool. Rings are shared between the pool kept here and the cells they
 * stand on, and a ring's reference count tells when it is free again. The coin sound closes a gate
 * that a timed routine opens again.
 */
#include "runner/CoinPickup.h"

#include <cmath>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "frontend/GameAudioController.h"
#include "runner/CoinCircleGenerator.h"
#include "runner/CsDashmere.h"
#include "runner/GameCoinManager.h"
#include "runner/GamePlayer.h"
#include "runner/stCell.h"

void CoinPickup::UpdateCoins(Vector3 p) {
    std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    if (!current) return;
    UpdateCoinsForCell(current->Previous(), p);
    UpdateCoinsForCell(current, p);
    UpdateCoinsForCell(current->Next(), p);
}

void CoinPickup::UpdateCoinsForCell(const std::shared_ptr<stCell>& cell, Vector3 p) {
    if (!cell) return;
    const bool onGround = player.IsOnGround();
    const bool boosting = player.currentPlayerState == PlayerState::SuperBoost;
    // Walking backwards lets an erase shift only coins already visited. The index is tested again
    // because the calls made for a pickup may shorten the list.
    for (std::size_t i = cell->coins.size(); i-- > 0;) {
        if (i >= cell->coins.size()) continue;
        Coin* coin = cell->coins[i].Get();
        if (!coin || !coin->isActive) continue;
        const Vector3 d{std::fabs(coin->position.x - p.x), std::fabs(coin->position.y - p.y), std::fabs(coin->position.z - p.z)};
        // A super boost drops the height test, so coins above or below the pet are collected as
        // well.
        const bool touching = d.x <= 1.0f && d.z <= 1.0f && (d.y <= 1.0f || boosting);
        // On the ground only coins at or above the pet's feet count.
        if (touching && (!onGround || p.y <= coin->position.y)) {
            TempData::AddCoinsToRun(1, coin->isShiny);
            player.Host().CoinsChanged();
            TempData::AddScoreToRun(static_cast<float>(TempData::ScoreMultiplier() * 10));
            // The coin leaves the cell's list before it returns to the pool, so the cell no longer
            // refers to a coin that may be handed out again.
            cell->coins.erase(cell->coins.begin() + static_cast<std::ptrdiff_t>(i));
            PlayCoinSound(p);
            if (GameCoinManager* pool = GameCoinManager::GetInstance())
                pool->DestroyCoin(coin, GameCoinManager::CoinRecycleReason::PlayerPickup);
            if (TempData::coinSprintTime <= -5.0f)
                if (ParticleSystem* particles = coinParticles.Get()) particles->Emit(1);
            continue;
        }
        if (TempData::magnetTimeRemaining > 0.0f && d.x <= MagnetReach && d.y <= MagnetReach && d.z <= MagnetReach) {
            const Vector3 toPet = p - coin->position;
            const float gap = toPet.Magnitude();
            // The division by gap below needs a distance clearly above zero.
            if (gap <= 0.00001f) continue;
            // The step is capped at the gap so the coin cannot overshoot: at a deltaTime of 0.02
            // it moves 0.2 units, but with 0.1 left it moves 0.1 and lands on the pet.
            const float step = std::fmin(TempData::deltaTime * MagnetSpeed, gap);
            coin->UpdatePosition(coin->position + toPet * (step / gap), true);
        }
    }
}

void CoinPickup::UpdateCoinRings(Vector3 p) {
    std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    for (int k = 0; k < 3 && cell; ++k) {
        for (std::size_t i = 0; i < cell->coinCircles.size(); ++i) {
            CoinCircleGenerator* ring = cell->coinCircles[i].get();
            if (!ring || !ring->active) continue;
            const Vector3 at = ring->GetRingPos();
            const Vector3 d{std::fabs(at.x - p.x), std::fabs(at.y - p.y), std::fabs(at.z - p.z)};
            // While the magnet runs, a ring within reach is pulled and the touch test is skipped
            // for it.
            if (TempData::magnetTimeRemaining > 0.0f && d.x <= MagnetReach && d.y <= MagnetReach && d.z <= MagnetReach)
                ring->ApplyMagnet(p);
            else if (d.y <= 1.0f && d.x <= 1.4f && d.z <= 1.4f)
                ring->CollectAllCoins();
        }
        cell = cell->Next();
    }
}

void CoinPickup::CreateCoinRings() {
    timeSinceLastCoin += TempData::deltaTime;
    if (timeSinceLastCoin <= RingInterval) return;
    timeSinceLastCoin = 0.0f;
    const std::shared_ptr<stCell> current = TempData::playerCurrentCell;
    if (!current) return;
    const std::shared_ptr<stCell> next = current->Next();
    const std::shared_ptr<stCell> target = next ? next->Next() : nullptr;
    if (!target) return;
    const float r = Random::Range(-1.5f, 1.5f);
    // The draw splits into three equal parts: one lane left, the same lane, one lane right.
    const float step = r < -0.5f ? -1.0f : (r > 0.5f ? 1.0f : 0.0f);
    // Adding the step to the last offset keeps a ring from crossing two lanes. From 1.5, a step of
    // -1 gives 0.5, which becomes lane 0; a step of 1 gives 2.5, which stays at 1.5.
    const float s = step + prevLane;
    const float lane = s >= 1.0f ? 1.5f : (s <= -1.0f ? -1.5f : 0.0f);
    // One ring in three, on average, is placed high.
    const float height = Random::Range(0.0f, 3.0f) < 1.0f ? 1.5f : 0.7f;
    using GC = GameConstants::GameplayConstants;
    const bool fast = TempData::playerRunSpeed > (GC::MinSpeed() + GC::MaxSpeed()) / 2.0f;
    const float tilt = player.playerMovement ? player.playerMovement->tilt : 0.0f;
    const Vector3 centre = Vector3{player.position.x, height, player.position.z} +
                           player.Vec3Right() * (lane - Mathf::Clamp(tilt, -1.5f, 1.5f)) +
                           player.Vec3Forward() * RingAhead[fast ? 1 : 0];
    std::shared_ptr<CoinCircleGenerator> ring = FreeRing();
    ring->OnStart(*target, RingCoins, centre);
    target->coinCircles.push_back(std::move(ring));
    prevLane = lane;
}

void CoinPickup::PrepareRings() {
    if (!rings.empty()) return;
    rings.reserve(RingsMadeAhead * 2);
    for (int i = 0; i < RingsMadeAhead; ++i) {
        auto ring = std::make_shared<CoinCircleGenerator>();
        ring->PrepareHolder(RingCoins);
        rings.push_back(std::move(ring));
    }
}

std::shared_ptr<CoinCircleGenerator> CoinPickup::FreeRing() {
    for (const std::shared_ptr<CoinCircleGenerator>& ring : rings) {
        // A count of 1 means only this list holds the ring. The loop must go by reference, since a
        // copied pointer would raise the count to 2 and no ring would look free.
        if (ring.use_count() != 1) continue;
        // A cell that went without releasing it left its coins on the holder.
        if (ring->coinHolder) ring->Release();
        return ring;
    }
    return rings.emplace_back(std::make_shared<CoinCircleGenerator>());
}

void CoinPickup::PlayCoinSound(Vector3 p) {
    if (!canPlayCoinBoost) return;
    // During a sprint the stretch starts past the first boost cell; after it, the stretch lasts
    // until the pet reaches the last one.
    const bool inSprintStretch = TempData::coinSprintEnabled ? p.z > TempData::firstCoinBoostCellPos.z
                                                             : p.z < TempData::lastCoinBoostCellPos.z;
    canPlayCoinBoost = false;
    ++coinSoundsPlayed;
    Component* host = player.dashmereClass ? static_cast<Component*>(player.dashmereClass.Get()) : &player;
    if (inSprintStretch) {
        host->StartRoutine(CoolDown(LongCoolDown));
        GameAudioController::PlayCoinBoostCoin();
    } else {
        host->StartRoutine(CoolDown(ShortCoolDown));
        if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayCoin(true);
    }
}

// Holds the sound gate shut for the given time, not counting paused frames. The player is tested
// after each wait because it may be gone by then.
Routine CoinPickup::CoolDown(float seconds) {
    Ref<GamePlayer> self(&player);
    float waited = 0.0f;
    while (waited < seconds) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
        if (TempData::gameState != GameState::Pause) waited += TempData::deltaTime;
    }
    self->coinPickup->canPlayCoinBoost = true;
}

void CoinPickup::SetVolumeFull() {
    Component* host = player.dashmereClass ? static_cast<Component*>(player.dashmereClass.Get()) : &player;
    host->StartRoutine(RestoreMusic(GameAudioController::PinataPickUpLength()));
}

Routine CoinPickup::RestoreMusic(float seconds) {
    co_await RealSeconds(seconds);
    // The controller is looked up after the wait, as it may have changed or gone meanwhile.
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->SetMusicVolume(1.0f);
}
