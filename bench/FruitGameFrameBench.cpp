#include <benchmark/benchmark.h>

#include "bench/FrameRecorder.h"
#include "tests/support/BootedProgram.h"
#include "core/GameLoadingScreen.h"
#include "engine/GameObject.h"
#include "minigames/Blade.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MenuFruitHUD.h"
#include "minigames/PooledSliceableManager.h"
#include "minigames/Splat.h"
#include "minigames/TutorialFruit.h"

namespace {
// A steady frame of the fruit game: start-up to "Main", the fruit scene loaded, the start fruit cut,
// then patterns that keep about ten fruit and bombs in the air (one launch every 0.25 s over 2.5 s
// flights) while every splat fades. The display has no lives left, so a fruit that comes down uncut
// changes nothing and the game goes on. Reports the time and heap allocations of one frame.
FruitGameShot Dense(const char* name) {
    using T = FruitMinigameShotType;
    FruitGameShot shot{name, {}, false};
    for (int i = 0; i < 12; ++i) shot.shotData.push_back({0.25f, 0.0f, 0.0f, i % 4 == 3 ? T::Bomb : T::AnyFruit});
    return shot;
}

void BM_FruitGameFrame(benchmark::State& state) {
    BootedProgram program("hoplark-bench-fruit");
    if (!program.InMain()) {
        state.SkipWithError("start-up did not reach the house");
        return;
    }
    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    for (int i = 0; i < 900 && !FruitMinigameManager::manager; ++i) program.Step(1);
    FruitMinigameManager* game = FruitMinigameManager::manager.Get();
    if (!game || !game->tutorialFruit || !game->menuFruitHUD) {
        state.SkipWithError("the fruit scene did not load");
        return;
    }
    program.Step(60);
    FruitShotLibrary lib;
    lib.tutorialShot = lib.firstShot = Dense("dense");
    lib.easy = lib.medium = {Dense("dense-a"), Dense("dense-b")};
    game->SetPatterns(lib);
    game->tutorialFruit->Cut(game->blade->transform());
    MenuFruitHUD* hud = game->menuFruitHUD.Get();
    program.Step(180);
    hud->lives = 0;
    // Fill the pool: ten seconds of launches.
    program.Step(600);
    for (const Ref<Splat>& splat : hud->splats) {
        splat->ActivateSplat(Color(1.0f, 0.0f, 0.0f, 1.0f), {0.0f, 0.0f, 0.0f});
        splat->fadeTime = 1e9f;
    }
    FrameRecorder::MeasureSteps(program.GetEngine(), state);
    int flying = 0;
    if (PooledSliceableManager* pool = PooledSliceableManager::Instance.Get())
        for (const auto& [kind, list] : pool->pooledSliceableList)
            for (const Ref<SliceableObject>& o : list) flying += o->gameObject().activeSelf() ? 1 : 0;
    state.counters["in-air"] = flying;
    if (game->ended) state.SkipWithError("the game ended while measured");
}
BENCHMARK(BM_FruitGameFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
