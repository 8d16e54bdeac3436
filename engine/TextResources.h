#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TestResets.h"

// Read-only text files of the game data folder by relative path, "JSON/LevelData/ServerData_tiles".
// Load tries the path as given, then with ".json", then with ".txt". A path that is empty, absolute,
// contains ".." or a backslash (or a zero byte) is refused; so is a file above the maximum size. Every
// refusal and every missing file is one log line and an empty result. Any thread, once the data folder
// is set at start-up.
class TextResources {
public:
    static std::optional<std::string> Load(std::string_view path);
    // The file Load would read, or empty when there is none (not logged).
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static bool IsSafePath(std::string_view path);

    // Default: $HOPLARK_DATA when set, else "data" (relative to the working folder).
    static const std::filesystem::path& DataDirectory();
    static void SetDataDirectory(std::filesystem::path folder);
    // Bytes; default 16 MiB.
    static std::size_t MaximumSize();
    static void SetMaximumSize(std::size_t bytes);

    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, TextResources, &TextResources::ResetForTests);
