#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/TestResets.h"

// The clips of the game, read from the manifest "audio/clips.json" in the data folder: an object
// from clip name to either a length in seconds or {"length": seconds, "file": "path"}. A bad entry is
// skipped with one log line naming the file and the entry. Main thread only.
class AudioClipLibrary {
public:
    // Reads a manifest file; entries add to (or update) the clips already known. False when the file
    // cannot be read or is not a JSON object.
    static bool LoadManifest(const std::string& path);
    // Same, from text; `source` names the file in log lines.
    static bool LoadManifestText(std::string_view text, std::string_view source);
    // Adds or updates one clip; returns it.
    static const AudioClip* Add(std::string name, float length, std::string file = {});
    // The clip of that name, or null.
    static const AudioClip* Get(std::string_view name);
    static std::vector<std::string> Names();
    static std::size_t Count();

    // A clip the front end renders whole from a song file is large, so it keeps one only while a scene
    // wants it. Wants are counted per name (Unwant without a Want does nothing).
    static void Want(std::string_view name);
    static void Unwant(std::string_view name);
    static bool Wanted(std::string_view name);
    // Changes whenever a clip is added or updated, or a clip's first want starts or last want ends.
    static std::uint64_t Version();

    // Forgets the names and the wants. Clip objects stay allocated so that pointers held elsewhere stay valid.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, AudioClipLibrary, &AudioClipLibrary::ResetForTests);
