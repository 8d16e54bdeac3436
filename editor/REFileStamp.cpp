/*
 * Takes a snapshot of a file's presence, size, change time and content hash, reading the bytes
 * only when the size is within the caller's limit.
 */
#include "editor/REFileStamp.h"

#include <fstream>
#include <system_error>

REFileStamp REFileStamp::Of(const std::filesystem::path& path, std::size_t maxBytes) {
    REFileStamp stamp;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // A folder or another non-file in the pair's place counts as present and changed.
        stamp.exists = std::filesystem::exists(path, ec);
        return stamp;
    }
    stamp.exists = true;
    stamp.size = std::filesystem::file_size(path, ec);
    stamp.changed = std::filesystem::last_write_time(path, ec);
    // A failed size query yields the largest possible value, so it normally ends here too and
    // leaves the hash at 0.
    if (stamp.size > maxBytes) return stamp;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(stamp.size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Hashes only what was really read, so a file that shrank meanwhile adds no zero padding.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    stamp.hash = Hash(bytes);
    return stamp;
}

std::uint64_t REFileStamp::Hash(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
