#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

class Coin;
class stCell;

// A ring of shiny coins around a centre coin, placed on a course cell. The ring opens out to its
// radius while it turns a degree a frame about the pet's heading; reached by the pet it shrinks
// onto its centre, taken by the magnet it stops turning and its coins fly to the pet. The coins
// are the cell's (it returns them with its other coins); the ring only holds them. Main thread.
class CoinCircleGenerator {
public:
    CoinCircleGenerator() = default;
    CoinCircleGenerator(const CoinCircleGenerator&) = delete;
    CoinCircleGenerator& operator=(const CoinCircleGenerator&) = delete;
    ~CoinCircleGenerator();

    static constexpr float MagnetSpeed = 10.0f;  // units per second

    Ref<GameObject> coinHolder;
    // The holder a release left inactive, taken up again by the next OnStart.
    Ref<GameObject> spareHolder;
    // The ring coins, the centre coin aside.
    std::vector<Ref<Coin>> coins;
    int coinsInCircle = 30;
    float ringSpeed = 5.0f;
    float radius = 0.5f;
    float moveTarget = 0.0f;
    float currentMoveAmount = 0.0f;
    bool collected = false;
    bool active = false;
    bool onMagnet = false;

    // A centre coin and `amount` ring coins at `centre`, all added to the cell's coins.
    void OnStart(stCell& cell, int amount, Vector3 centre);
    // Makes the inactive holder and the room for `amount` ring coins ahead of the first OnStart.
    void PrepareHolder(int amount);
    void OnUpdate();
    // The holder's world position; (0, 1000, 0) once it is gone.
    Vector3 GetRingPos() const;
    // Shrinks the ring onto its centre; once.
    void CollectAllCoins();
    // Stops the turning for good and moves each ring coin toward the pet by deltaTime x 10.
    void ApplyMagnet(Vector3 pet);
    // Gives the coin models back to the pool object and puts the holder away inactive.
    void Release();
};
