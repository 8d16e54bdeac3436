#pragma once
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

class CoinCircleGenerator;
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
    static constexpr float RingInterval = 0.9f;    // seconds between coin rings in a sprint
    static constexpr int RingCoins = 5;
    // Rings made at a run's start: more than a sprint keeps on the live cells at once.
    static constexpr int RingsMadeAhead = 12;
    // Units ahead of the pet a ring is placed: at or below the middle of the speed range, above it.
    static constexpr float RingAhead[2] = {55.0f, 75.0f};

    explicit CoinPickup(GamePlayer& player) : player(player) {}

    bool canPlayCoinBoost = true;
    Ref<ParticleSystem> coinParticles;
    int coinSoundsPlayed = 0;
    // Seconds since the last ring; lateral offset of the last ring (-1.5, 0 or 1.5), kept across
    // sprints.
    float timeSinceLastCoin = 0.0f;
    float prevLane = 0.0f;

    // Previous, current and next cell, in that order.
    void UpdateCoins(Vector3 p);
    void UpdateCoinsForCell(const std::shared_ptr<stCell>& cell, Vector3 p);
    // Current cell, the next and the one after: rings within reach are pulled by the magnet or
    // collected.
    void UpdateCoinRings(Vector3 p);
    // Once per frame of a coin sprint: a ring every RingInterval on the cell two ahead, at most one
    // lane from the last. Without that cell the ring is skipped and the interval starts again.
    void CreateCoinRings();
    // Makes the rings ahead, with their holders, once; a sprint then only reuses them.
    void PrepareRings();
    // The music, ducked for the pinata pickup sound, returns to full volume once that sound has
    // played (real time).
    void SetVolumeFull();

private:
    // A ring no cell holds any more (made anew only when every ring is on a cell).
    std::shared_ptr<CoinCircleGenerator> FreeRing();
    void PlayCoinSound(Vector3 p);
    Routine CoolDown(float seconds);
    Routine RestoreMusic(float seconds);
    GamePlayer& player;
    // Every ring made this run; one no cell holds is started again, holder and storage kept.
    std::vector<std::shared_ptr<CoinCircleGenerator>> rings;
};
