#pragma once
#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

class GamePlayer;
class ParticleSystem;
class stCell;

// The pet's coin step of every sub-step: picks up the coins it touches on the cells around it,
// pulls coins in while the magnet runs, and plays the coin sound with a cool-down. Main thread.
class CoinPickup {
public:
    static constexpr float ShortCoolDown = 0.05f;  // seconds between ordinary coin sounds
    static constexpr float LongCoolDown = 0.5f;    // seconds between coin-sprint coin sounds
    static constexpr float MagnetReach = 10.0f;    // per-axis units
    static constexpr float MagnetSpeed = 10.0f;    // units per second

    explicit CoinPickup(GamePlayer& player) : player(player) {}

    bool canPlayCoinBoost = true;
    Ref<ParticleSystem> coinParticles;
    int coinSoundsPlayed = 0;

    // Previous, current and next cell, in that order.
    void UpdateCoins(Vector3 p);
    void UpdateCoinsForCell(const std::shared_ptr<stCell>& cell, Vector3 p);

private:
    void PlayCoinSound(Vector3 p);
    Routine CoolDown(float seconds);
    GamePlayer& player;
};
