#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "runner/Coin.h"
#include "runner/CoinQueue.h"

// The run's coin pool: coins are made on demand, never destroyed, and parked below the course
// when free. Free lists hand out their oldest coin first; returns are O(1). Main thread.
class GameCoinManager : public Component {
public:
    enum class CoinRecycleReason { Default = 0, RecylingTile = 1, PlayerPickup = 2, DeleteAll = 3 };
    static constexpr float RotationSpeed = 180.0f;  // degrees per second
    // The coins' looks; a coin is made bare when its template is missing.
    static constexpr const char* CoinAddress = "Assets/AdressableResources/Coins/Coin.prefab";
    static constexpr const char* ShinyCoinAddress = "Assets/AdressableResources/Coins/ShinyCoin.prefab";
    static inline Ref<GameCoinManager> Instance;
    // Shiny coins made when the pool starts: the coin sprint's rings come every 0.9 s in the middle
    // of a run, where making coins would allocate in the frame; a sprint seldom holds more at once.
    static constexpr int ShinyCoinsMadeAhead = 96;

    float rot = 0.0f;
    Quaternion rotation = Quaternion::identity();
    std::vector<Coin*> coins;
    CoinQueue inactiveCoins;
    std::vector<Coin*> specialCoins;
    CoinQueue inactiveSpecialCoins;

    static GameCoinManager* GetInstance() { return Instance.Get(); }
    bool HasActiveSpecialCoins() const { return !specialCoins.empty(); }
    void CreateCoins(int count) { Make(count, false); }
    void CreateSpecialCoins(int count) { Make(count, true); }
    Coin* SpawnCoin(Vector3 position, GameObject* carrier = nullptr);
    Coin* SpawnSpecialCoin(Vector3 position);
    void DestroyCoin(Coin* coin, CoinRecycleReason reason);
    // Returns the coin to the living pool; nothing without one.
    static void RecycleCoin(Coin* coin, CoinRecycleReason reason);
    // Spins the coins of the pet's cell, the one before and the two after it.
    void OnUpdate();

protected:
    void Awake() override { Instance = this; }
    void Start() override { Make(ShinyCoinsMadeAhead - static_cast<int>(inactiveSpecialCoins.size()), true); }

private:
    void Make(int count, bool shiny);
    Coin* Take(bool shiny, Vector3 position, GameObject* carrier);
};
