#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

// Any text as a tile document: never crashes; a failure keeps no tiles, a success names every
// tile by its key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetSink([](const LogEntry&) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    KVTileParseResult result = KVTileLoader::LoadNonStatic(text);
    if (result.error && !result.tiles.empty()) __builtin_trap();
    for (const auto& [name, tile] : result.tiles)
        if (!tile || tile->name != name) __builtin_trap();
    return 0;
}
