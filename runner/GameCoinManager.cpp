/*
 * Runs two separate pools, ordinary and shiny coins, each with a queue of free coins and a list of
 * coins in use. Taking a coin moves it from queue to list, and returning it moves it back. Each
 * coin remembers its slot in the list, which must stay correct for returns to work without a
 * search. The frame update advances one shared angle and hands it to the coins near the pet.
 */
#include "runner/GameCoinManager.h"

#include "core/KVDebug.h"
#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "runner/stCell.h"

// A count of zero or less makes nothing, which covers a pool start that already finds enough free
// shiny coins.
void GameCoinManager::Make(int count, bool shiny) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create(shiny ? "ShinyCoin" : "Coin", &gameObject());
        if (auto look = Assets::Manifest().Find(shiny ? ShinyCoinAddress : CoinAddress)) look->Build(*go);
        Coin* coin = go->AddComponent<Coin>();
        coin->isShiny = shiny;
        coin->transform().SetPosition(Coin::offset);
        (shiny ? inactiveSpecialCoins : inactiveCoins).push_back(coin);
    }
    // Every coin made fits in both lists: taking and returning them never grows either.
    const std::size_t made = (shiny ? specialCoins.size() + inactiveSpecialCoins.size() : coins.size() + inactiveCoins.size());
    (shiny ? specialCoins : coins).reserve(made);
    (shiny ? inactiveSpecialCoins : inactiveCoins).reserve(made);
}

Coin* GameCoinManager::Take(bool shiny, Vector3 position, GameObject* carrier) {
    CoinQueue& free = shiny ? inactiveSpecialCoins : inactiveCoins;
    std::vector<Coin*>& used = shiny ? specialCoins : coins;
    // An empty queue is refilled with one coin first, so front() below has an element to return.
    if (free.empty()) Make(1, shiny);
    Coin* coin = free.front();
    free.pop_front();
    coin->Activate(position, carrier, static_cast<int>(used.size()));
    coin->fromCurve = false;
    // Read before the push, so it is the slot the coin is about to occupy.
    coin->poolIndex = used.size();
    used.push_back(coin);
    return coin;
}

Coin* GameCoinManager::SpawnCoin(Vector3 position, GameObject* carrier) { return Take(false, position, carrier); }
Coin* GameCoinManager::SpawnSpecialCoin(Vector3 position) { return Take(true, position, nullptr); }

void GameCoinManager::DestroyCoin(Coin* coin, CoinRecycleReason /*reason*/) {
    // Stops a second return of the same coin, which would otherwise put it in the free queue
    // twice.
    if (!coin || !coin->isActive) {
        KVDebug::Log("Inactive coins already has this coin!");
        return;
    }
    std::vector<Coin*>& used = coin->isShiny ? specialCoins : coins;
    const std::size_t at = coin->poolIndex;
    // A coin whose remembered slot does not hold it is left untouched.
    if (at >= used.size() || used[at] != coin) return;
    // The last coin fills the gap, so the list's order changes. Returning slot 1 of A, B, C, D
    // leaves A, D, C, with D's index now 1. For the last slot this is a harmless self-assignment.
    used[at] = used.back();
    used[at]->poolIndex = at;
    used.pop_back();
    coin->Deactivate();
    (coin->isShiny ? inactiveSpecialCoins : inactiveCoins).push_back(coin);
}

void GameCoinManager::RecycleCoin(Coin* coin, CoinRecycleReason reason) {
    if (GameCoinManager* pool = GetInstance(); pool && coin && coin->IsAlive()) pool->DestroyCoin(coin, reason);
}

void GameCoinManager::OnUpdate() {
    // The angle advances even when the pet has no cell; a 0.02 s frame adds 3.6 degrees.
    rot += TempData::deltaTime * RotationSpeed;
    rotation = Quaternion::Euler(0.0f, 0.0f, -rot);
    std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    if (!cell) return;
    const Transform& under = transform();
    // Built once per frame, so the inverse rotation is not worked out again for each coin.
    const Coin::Spin frame{rotation, Coin::rotaionDefault(), &under, under.GetRotation().Inverse(),
                           under.PoseVersion(Transform::NewPosePass())};
    std::shared_ptr<stCell> chain[4] = {cell, cell->Previous(), cell->Next(), nullptr};
    if (chain[2]) chain[3] = chain[2]->Next();
    for (const std::shared_ptr<stCell>& c : chain) {
        if (!c) return;
        // Walks backwards, so a coin that leaves the list during its own update shifts only
        // entries already visited.
        for (std::size_t i = c->coins.size(); i-- > 0;)
            if (Coin* coin = c->coins[i].Get()) coin->UpdateCoin(frame);
    }
}
