#pragma once
#include "engine/GameObject.h"
#include "runner/Coin.h"

// The run's coin pool. Only the return of a cell's coins is here so far; the coin code fills in
// spawning and pickups. Main thread.
class GameCoinManager {
public:
    enum class CoinRecycleReason { RecylingTile, PickedUp, CoinSprint };

    // Takes the coin off the course: its object is deactivated and free for the next spawn.
    static void RecycleCoin(Coin* coin, CoinRecycleReason /*reason*/) {
        if (coin && coin->IsAlive()) coin->gameObject().SetActive(false);
    }
};
