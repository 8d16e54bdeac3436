#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/AssetManifest.h"
#include "engine/Log.h"

// Any text as an asset manifest: never crashes, every kept entry builds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetSink([](const LogEntry&) {});
        return true;
    }();
    (void)quiet;
    AssetManifest manifest = AssetManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& address : manifest.Addresses()) {
        if (!manifest.Find(address)) __builtin_trap();
    }
    return 0;
}
