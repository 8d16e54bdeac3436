#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/AudioClipLibrary.h"
#include "engine/Log.h"

// Any text as a clip manifest: never crashes, every kept clip has a finite length of 0 or more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetSink([](const LogEntry&) {});
        return true;
    }();
    (void)quiet;
    AudioClipLibrary::ResetForTests();
    AudioClipLibrary::LoadManifestText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const auto& name : AudioClipLibrary::Names()) {
        const AudioClip* clip = AudioClipLibrary::Get(name);
        if (!clip || !std::isfinite(clip->length) || clip->length < 0.0f) __builtin_trap();
    }
    return 0;
}
