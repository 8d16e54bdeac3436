/*
 * Times three operations on the save record: turning a full record into JSON, parsing that JSON
 * back, and saving after a number of changed properties to an SQLite store in a temporary folder.
 * Record, preferences and run data are process-wide, so each benchmark first calls FillRecord to
 * reset and refill them, outside its timed loop.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqlitePreferenceStore.h"
#include "services/FirebaseManager.h"

namespace {
// The live record with every property in it, as uploaded.
void FillRecord() {
    PlayerPrefs::ResetForTests();
    TempData::ResetForTests();
    SaveData::ResetForTests();
    TempData::loadedCloudSave = true;
    SaveData::SetCustomNames(std::vector<std::string>(25, "Biscuit"));
    SaveData::ReadAllProperties();
}

void SerialiseFullRecord(benchmark::State& state) {
    Engine engine;
    FillRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = SaveData::cloudSaveData.Serialise();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["members"] = static_cast<double>(SaveData::cloudSaveData.Data.size());
}
BENCHMARK(SerialiseFullRecord);

void ParseFullRecord(benchmark::State& state) {
    Engine engine;
    FillRecord();
    const std::string text = SaveData::cloudSaveData.Serialise();
    for (auto _ : state) {
        // A new record each round puts building its map and freeing it again inside the measured
        // time.
        CloudSaveData record;
        std::string error;
        benchmark::DoNotOptimize(CloudSaveData::Parse(text, record, error));
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(ParseFullRecord);

// SaveAll after a run's worth of writes (n properties changed), on the device's SQLite store.
void SaveAllAfterWrites(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    Engine engine;
    const auto folder = std::filesystem::temp_directory_path() / ("hoplark-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    FillRecord();
    // Installed after FillRecord, which resets PlayerPrefs, so the fill runs before the SQLite
    // store is in place.
    PlayerPrefs::SetStore(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(folder)));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Adding the round makes each write a real change: bench0 gets 1 in the first round and 2
        // in the second, bench1 gets 2 and then 3.
        for (int i = 0; i < writes; ++i) SaveData::SetInt("bench" + std::to_string(i), round + i);
        SaveData::SaveAll();
    }
    PlayerPrefs::ResetForTests();
    FirebaseManager::ResetForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAllAfterWrites)->Arg(1)->Arg(20)->Arg(240)->Unit(benchmark::kMicrosecond);
}  // namespace
