/*
 * Times the high-score save and load against a scratch folder. Songs are built in memory with
 * filled-in scores, a save component in an empty scene is pointed at them, and the loop saves,
 * loads or does both as the argument selects.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/SaveManager.h"
#include "minigames/rhythm/Toolbox.h"

namespace {

// Saving (arg 0), loading (1) or both (2) the high-score file of 100 songs with 1,000-note
// histograms, the atomic write included.
void BM_HighScoreSaveLoad(benchmark::State& state) {
    const auto mode = state.range(0);
    Engine engine;
    SceneManager::ClearRegistry();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(1.0f / 60);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hoplark-highscore-bench";
    std::filesystem::create_directories(folder);
    Device::SetPersistentDataPath(folder);

    std::vector<std::unique_ptr<BeatscrollAsset>> songs;
    std::vector<BeatscrollAsset*> list;
    for (int i = 0; i < 100; ++i) {
        auto song = std::make_unique<BeatscrollAsset>();
        song->m_FullName = "Song " + std::to_string(i);
        song->m_HighScore.m_FullScore = 1000.0f + static_cast<float>(i);
        song->m_HighScore.m_MaxChain = i;
        // IDs cycle 0, 1, 2, 3, so each appears 250 times in a song.
        for (int n = 0; n < 1000; ++n) song->m_HighScore.m_NoteAccuracyIDHistogram.push_back(n % 4);
        // The list borrows the pointers; songs owns the objects, whose addresses stay put when
        // that vector grows.
        list.push_back(song.get());
        songs.push_back(std::move(song));
    }
    auto* saves = GameObject::Create("Save")->AddComponent<Scoring::SaveManager>();
    saves->m_Songs = &list;
    // Written once untimed, so load-only mode has a file to read.
    saves->SaveAllSongsToFile();
    for (auto _ : state) {
        bool ok = true;
        if (mode != 1) ok = saves->SaveAllSongsToFile();
        // The load stands first so that it runs even after a failed save.
        if (mode != 0) ok = saves->LoadSaveData() && ok;
        benchmark::DoNotOptimize(ok);
    }
    Toolbox::Clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HighScoreSaveLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
