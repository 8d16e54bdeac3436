#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The level editor's file helper. It works only inside the folders the game owns, the data folder
// (TextResources::DataDirectory) and the persistent data folder (Device::PersistentDataPath); a path
// outside them, or reached through ".." or a link that leaves them, is refused with one log line.
// Main thread.
class KVFile {
public:
    // Replaces the file with the whole text (temporary file, flush, rename). False when refused
    // or when the write failed; the old file is then left as it was.
    static bool WriteAllText(const std::filesystem::path& path, const std::string& contents);
    // Creates the folder and its parents when missing; true when it exists afterwards.
    static bool CreateDirectory(const std::filesystem::path& path);
    // The whole file; none when refused or unreadable.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // The path made absolute and normal, when it lies inside a game folder.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path);
};
