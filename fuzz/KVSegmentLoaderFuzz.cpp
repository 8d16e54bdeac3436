#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

// Any text as a segment document, in the game and in test play, against a small tile table:
// never crashes; a success publishes every location but Anywhere and only known tiles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const KVTileTable tiles = [] {
        Log::SetSink([](const LogEntry&) {});
        return KVTileLoader::LoadNonStatic(
                   R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"B","Type":"CrossRoad"},{"Name":"","Type":"Portal"}]})")
            .tiles;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool testing : {false, true}) {
        KVSegmentParseResult result = KVSegmentLoader::LoadNonStatic(text, tiles, testing);
        if (result.error) {
            if (!result.segments.empty()) __builtin_trap();
            continue;
        }
        if (result.segments.size() != 18 || result.segments.count(SegmentSpawnLoc::Anywhere)) __builtin_trap();
        for (const auto& [loc, list] : result.segments)
            for (const auto& segment : list)
                for (const auto& tile : segment->definitions)
                    if (!tiles.count(tile->name)) __builtin_trap();
    }
    return 0;
}
