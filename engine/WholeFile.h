#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes. A write goes to a temporary file beside the target, is flushed to disk
// and then renamed over it, so a reader sees the old file or the new one, never a part. Any thread.
class WholeFile {
public:
    // Creates missing parent folders. False (with one log line) when any step fails; the target is
    // then left as it was.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // The file's bytes; empty when it is missing, not a regular file, larger than maxBytes or unreadable
    // (logged, except for a missing file when quietWhenMissing).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           bool quietWhenMissing = false);
};
