#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// What a file looked like when the editor last read or wrote it: present or not, size, change
// time and a hash of its bytes. Two stamps that differ mean someone else changed the file.
struct REFileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    std::uint64_t hash = 0;

    // Reads the file (at most `maxBytes`; a larger or unreadable file gets a hash of 0).
    static REFileStamp Of(const std::filesystem::path& path, std::size_t maxBytes);
    // FNV-1a, 64 bits.
    static std::uint64_t Hash(std::string_view bytes);

    bool operator==(const REFileStamp& other) const {
        return exists == other.exists && size == other.size && changed == other.changed && hash == other.hash;
    }
};
