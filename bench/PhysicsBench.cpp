#include <benchmark/benchmark.h>

#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"

namespace {
// N obstacle-sized boxes scattered over a course strip 40 wide and 4 units of length per box, with
// the middle lane (|x| < 1) left clear.
struct Course {
    Engine engine;
    std::vector<Collider*> boxes;
    float length = 0.0f;

    explicit Course(int count) {
        SceneManager::Register("Bench", [](Scene&) {});
        SceneManager::LoadScene("Bench");
        engine.Step(1.0f / 60);
        Random::Seed(3);
        length = 4.0f * static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            float x = Random::Range(1.5f, 20.0f) * (i % 2 ? 1.0f : -1.0f);
            GameObject* go = GameObject::Create("Box");
            go->GetTransform().localPosition = {x, Random::Range(0.0f, 2.0f), Random::Range(0.0f, length)};
            auto* box = go->AddComponent<BoxCollider>();
            box->size = {1.3f, 1.0f, 1.0f};
            boxes.push_back(box);
        }
        Physics::SyncTransforms();
    }
};

// The pet's forward ray, 1000 long, down the clear lane: it meets nothing, the worst case for the walk.
void BM_RaycastForwardMiss(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    RayHit hit;
    for (auto _ : state) {
        bool got = Physics::Raycast({0, 0.5f, -1}, {0, 0, 1}, hit, 1000.0f);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_RaycastForwardMiss)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kNanosecond);

// The ground ray, 1000 straight down beside the boxes.
void BM_RaycastDown(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    RayHit hit;
    for (auto _ : state) {
        bool got = Physics::Raycast({1.5f, 0.55f, course.length / 2}, {0, -1, 0}, hit, 1000.0f);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_RaycastDown)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kNanosecond);

// The forward ray tested against every box in turn: what it costs without the grid.
void BM_RaycastForwardEveryBox(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    std::vector<ColliderShape> shapes;
    for (Collider* c : course.boxes) shapes.push_back(c->WorldShape());
    for (auto _ : state) {
        float t;
        Vector3 n;
        bool got = false;
        for (const ColliderShape& s : shapes) got |= s.Raycast({0, 0.5f, -1}, {0, 0, 1}, 1000.0f, t, n);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_RaycastForwardEveryBox)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kNanosecond);

// A pet-sized sphere and box overlap in the middle of the course.
void BM_OverlapSphere(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    std::vector<Collider*> results;
    for (auto _ : state) {
        std::size_t n = Physics::OverlapSphere({1.5f, 0.5f, course.length / 2}, 1.0f, results);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OverlapSphere)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kNanosecond);

void BM_OverlapBox(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    std::vector<Collider*> results;
    for (auto _ : state) {
        std::size_t n = Physics::OverlapBox({1.5f, 0.5f, course.length / 2}, {0.5f, 0.5f, 0.5f},
                                            Quaternion::identity(), results);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OverlapBox)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kNanosecond);

// One frame's trigger pass with nothing moving: the cost of reading every pose and finding no pair.
void BM_TriggerPassAtRest(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    for (auto _ : state) course.engine.Step(1.0f / 60);
}
BENCHMARK(BM_TriggerPassAtRest)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
// Reading every pose again, the part of the frame that grows with the colliders.
void BM_SyncTransforms(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    for (auto _ : state) Physics::SyncTransforms();
}
BENCHMARK(BM_SyncTransforms)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
