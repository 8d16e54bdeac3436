/*
 * Times two pieces of editor window work without drawing: a directory read and a tile search. Each
 * benchmark builds its input before the timed loop, so only the repeated call is measured.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "editor/FileBrowser.h"
#include "editor/RETileData.h"
#include "editor/TileExplorerWindow.h"

namespace fs = std::filesystem;

namespace {

// The file browser reading a folder of 10,000 level files (listing, status of each, sorting).
void BM_FileBrowserRead10000Files(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "hoplark-bench-browser";
    std::error_code ec;
    // Clears leftovers of an interrupted run, which would otherwise add to the file count.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    // Indexes divisible by 4 get .txt, so 2,500 of the 10,000 files fall outside the *.json
    // pattern.
    for (int i = 0; i < 10000; ++i) std::ofstream(folder / ("level" + std::to_string(i) + (i % 4 ? ".json" : ".txt")));
    FileBrowser browser(Rect(0, 0, 600, 500), "Browse", folder.string(), {});
    browser.SelectionPattern("*.json");
    for (auto _ : state) {
        browser.ReadDirectoryContents();
        benchmark::DoNotOptimize(browser.m_files.size());
    }
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_FileBrowserRead10000Files)->Unit(benchmark::kMillisecond);

// One keystroke of the tile explorer's search over 5,000 tiles.
void BM_TileExplorerSearch5000Tiles(benchmark::State& state) {
    std::vector<std::shared_ptr<RETileData>> tiles;
    for (int i = 0; i < 5000; ++i) {
        auto tile = std::make_shared<RETileData>();
        // Indexes divisible by 3 become City tiles: 0, 3, 6 up to 4998, or 1,667 of 5,000.
        tile->Name = (i % 3 ? "Park Tile " : "City Tile ") + std::to_string(i);
        tiles.push_back(std::move(tile));
    }
    for (auto _ : state) {
        auto found = RovOziv::TileExplorerWindow::Search(tiles, "city t");
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(BM_TileExplorerSearch5000Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace
