#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "editor/REMain.h"
#include "engine/Device.h"
#include "engine/Log.h"

// Any text merged as an import into a small level, as tiles and as segments, with and without
// overwrite: the editor never crashes, names stay unique and no segment names a missing tile.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        Log::SetSink([](const LogEntry&) {});
        Device::SetPersistentDataPath(std::filesystem::temp_directory_path() /
                                      ("hoplark-import-fuzz-" + std::to_string(::getpid())));
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool overwrite = size > 0 && (data[0] & 1) != 0;
    REMain main;
    main.LoadDocuments(R"({"Segments":[{"Name":"S","location":"City","Tiles":["A","B"]}]})",
                       R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"B","Type":"Run"}]})", "seed");
    main.ImportTiles(text, overwrite);
    main.ImportSegments(text, overwrite);
    std::set<std::string> tiles;
    for (const auto& tile : main.masterTiles)
        if (!tiles.insert(tile->Name).second) __builtin_trap();
    std::set<std::string> segments;
    for (const auto& segment : main.masterSegments) {
        if (!segments.insert(segment->Name).second) __builtin_trap();
        for (const auto& tile : segment->tiles)
            if (!tile || !tiles.count(tile->Name)) __builtin_trap();
    }
    return 0;
}
