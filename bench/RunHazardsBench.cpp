#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "runner/CoinCircleGenerator.h"
#include "runner/CollisionLayers.h"
#include "runner/CsDashmere.h"
#include "runner/GameCoinManager.h"
#include "runner/HXObstacle.h"
#include "runner/PowerUpObject.h"
#include "runner/stCell.h"

namespace {
void LoadBenchScene(Engine& engine) {
    SceneManager::Register("HazardsBench", [](Scene&) {});
    SceneManager::LoadScene("HazardsBench");
    engine.Step(1.0f / 60);
}

// N obstacle boxes over a strip 4 units of course per box, the middle lane left clear.
struct Boxes {
    Engine engine;
    float length = 0.0f;

    explicit Boxes(int count) {
        LoadBenchScene(engine);
        Random::Seed(5);
        length = 4.0f * static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Obstacle");
            go->GetTransform().localPosition = {Random::Range(1.5f, 20.0f) * (i % 2 ? 1.0f : -1.0f), Random::Range(0.0f, 2.0f),
                                                Random::Range(0.0f, length)};
            go->AddComponent<BoxCollider>()->size = {1.3f, 1.0f, 1.0f};
        }
        Physics::SyncTransforms();
    }
};

// What one sub-step of the pet's collision test asks of the physics in the open: the probe and
// lane-change overlaps, the forward ray, the pipe ray while sliding and the two side rays.
void BM_CollisionRaysPerSubStep(benchmark::State& state) {
    Boxes course(static_cast<int>(state.range(0)));
    const Vector3 pet{0.0f, 0.0f, course.length / 2};
    RayHit hit;
    for (auto _ : state) {
        bool got = Physics::CheckSphere(pet + Vector3{0.0f, 0.1f, 0.05f}, 0.001f);
        got |= Physics::CheckSphere(pet + Vector3{-1.5f, 0.1f, 0.95f}, 0.001f);
        got |= Physics::Raycast(pet + Vector3{0.0f, 0.1f, -0.2f}, {0, 0, 1}, hit, 1000.0f, CollisionLayers::ForwardCollisionMask);
        got |= Physics::Raycast(pet + Vector3{0.0f, 0.1f, -0.2f}, {0, 0, 1}, hit, 1000.0f, CollisionLayers::ForwardCollisionMask);
        got |= Physics::Raycast(pet + Vector3{0.0f, 0.1f, 0.85f}, {-1, 0, 0}, hit, 100.0f, CollisionLayers::SideCheckCollisionMask);
        got |= Physics::Raycast(pet + Vector3{0.0f, 0.1f, -0.1f}, {-1, 0, 0}, hit, 100.0f, CollisionLayers::SideCheckCollisionMask);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_CollisionRaysPerSubStep)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kNanosecond);

// A full course of 13 live cells, each with 4 obstacles, a pickup, 30 coins and a coin ring.
struct Course {
    Engine engine;
    CsDashmere* controller = nullptr;
    GameCoinManager* pool = nullptr;

    Course() {
        LoadBenchScene(engine);
        controller = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        pool = GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        std::shared_ptr<stCell> previous;
        for (int i = 0; i < 13; ++i) {
            auto cell = std::make_shared<stCell>(Vector3{0.0f, 0.0f, 39.99f * static_cast<float>(i)}, enCellDir::North,
                                                 EnCellType::Run, previous);
            if (previous) {
                previous->neighbourN = cell;
                cell->neighbourS = previous;
            }
            controller->cells.push_back(cell);
            previous = cell;
        }
        TempData::playerCurrentCell = controller->cells.front();
    }
    ~Course() { TempData::playerCurrentCell.reset(); }
    // The models stand in for pooled instances: made once, activated by each fill and deactivated by
    // the release, so the world stays the same size however many iterations run.
    std::vector<GameObject*> obstacleModels, pickupModels;

    GameObject* Model(std::vector<GameObject*>& models, std::size_t index, const char* name, bool collider) {
        if (index == models.size()) {
            GameObject* model = GameObject::Create(name);
            if (collider) model->AddComponent<BoxCollider>();
            models.push_back(model);
        }
        models[index]->SetActive(true);
        return models[index];
    }

    void Fill() {
        std::size_t obstacles = 0, pickups = 0;
        for (const std::shared_ptr<stCell>& cell : controller->cells) {
            for (int k = 0; k < 4; ++k) {
                GameObject* model = Model(obstacleModels, obstacles++, "Obstacle", true);
                cell->obstacleList.push_back(std::make_shared<HXObstacle>(model, HXObstacleDefinition{}, cell));
            }
            cell->powerUps.push_back(std::make_shared<PowerUpObject>(Model(pickupModels, pickups++, "Pickup", false), PowerUpType::Magnet));
            for (int c = 0; c < 30; ++c) cell->coins.emplace_back(pool->SpawnCoin(cell->cellPosition + Vector3{0, 1, static_cast<float>(c)}));
            auto ring = std::make_shared<CoinCircleGenerator>();
            ring->OnStart(*cell, 5, cell->cellPosition + Vector3{0, 1, 10});
            cell->coinCircles.push_back(std::move(ring));
        }
    }
    void Empty() {
        for (const std::shared_ptr<stCell>& cell : controller->cells) cell->RemoveObstacles();
        engine.Step(1.0f / 60);  // destroyed objects go
    }
};

// The frame the rainbow wall has passed: every live cell drops its obstacles and pickups, and all
// but the pet's cell and the next their coins.
void BM_RainbowClearFrame(benchmark::State& state) {
    Course course;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        course.Fill();
        state.ResumeTiming();
        AllocationCounter::Scope scope;
        course.controller->RemoveObstaclesPastRainbow();
        allocations += scope.Allocations();
        ++frames;
        state.PauseTiming();
        course.Empty();
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1));
}
BENCHMARK(BM_RainbowClearFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
