/*
 * Times batches of mixed-type preference writes, each batch ending in a save, against a store in a
 * temporary folder. One store stays open for all iterations and the keys repeat, so later rounds
 * overwrite the first round's entries.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/SqlitePreferenceStore.h"

namespace {
std::filesystem::path BenchFile(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / ("hoplark-bench-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    return SqlitePreferenceStore::FileIn(folder);
}

// n typed writes (ints, floats and text over n keys) followed by one durable Save.
void WritesThenSave(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    auto file = BenchFile(("writes" + std::to_string(writes)).c_str());
    {
        // The inner scope destroys the store before its folder is removed.
        SqlitePreferenceStore store(file);
        // Shifts the written values each iteration, so no save follows a batch identical to the
        // last.
        int round = 0;
        for (auto _ : state) {
            for (int i = 0; i < writes; ++i) {
                std::string key = "key" + std::to_string(i);
                // With 100 writes this makes 34 ints, 33 floats and 33 strings; a single write is
                // an int.
                switch (i % 3) {
                    case 0: store.SetInt(key, round + i); break;
                    case 1: store.SetFloat(key, static_cast<float>(round) * 0.5f); break;
                    default: store.SetString(key, "value " + std::to_string(round)); break;
                }
            }
            if (!store.Save()) state.SkipWithError("Save failed");
            ++round;
        }
    }
    std::filesystem::remove_all(file.parent_path());
    state.SetItemsProcessed(state.iterations() * writes);
}
}  // namespace

BENCHMARK(WritesThenSave)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
