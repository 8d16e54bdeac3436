#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "runner/GameCoinManager.h"

namespace {
// A coin pool with 1,000 coins in use spread over the course, and one cell's 100 coins.
struct Pool {
    Engine engine;
    GameCoinManager* pool = nullptr;
    std::vector<Coin*> cell;

    Pool() {
        SceneManager::Register("CoinBench", [](Scene&) {});
        SceneManager::LoadScene("CoinBench");
        engine.Step(1.0f / 60);
        pool = GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        for (int i = 0; i < 1000; ++i) pool->SpawnCoin({0.0f, 1.0f, static_cast<float>(i)});
    }
    void FillCell() {
        cell.clear();
        for (int i = 0; i < 100; ++i) cell.push_back(pool->SpawnCoin({1.5f, 1.0f, static_cast<float>(i)}));
    }
};

// Releasing a cell's 100 coins (last to first, as a cell does) with the pool's indexed return.
void BM_ReleaseCellCoins(benchmark::State& state) {
    Pool p;
    for (auto _ : state) {
        state.PauseTiming();
        p.FillCell();
        state.ResumeTiming();
        for (std::size_t i = p.cell.size(); i-- > 0;)
            GameCoinManager::RecycleCoin(p.cell[i], GameCoinManager::CoinRecycleReason::RecylingTile);
    }
}
BENCHMARK(BM_ReleaseCellCoins)->Unit(benchmark::kMicrosecond);

// The same release with a search of the in-use list for each coin: the cost the index removes.
void BM_ReleaseCellCoinsLinearSearch(benchmark::State& state) {
    Pool p;
    for (auto _ : state) {
        state.PauseTiming();
        p.FillCell();
        std::vector<Coin*> used = p.pool->coins;
        state.ResumeTiming();
        for (std::size_t i = p.cell.size(); i-- > 0;) {
            auto it = std::find(used.begin(), used.end(), p.cell[i]);
            if (it != used.end()) used.erase(it);
        }
        benchmark::DoNotOptimize(used.data());
        state.PauseTiming();
        for (std::size_t i = p.cell.size(); i-- > 0;)
            GameCoinManager::RecycleCoin(p.cell[i], GameCoinManager::CoinRecycleReason::RecylingTile);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReleaseCellCoinsLinearSearch)->Unit(benchmark::kMicrosecond);
}  // namespace
