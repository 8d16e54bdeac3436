/*
 * Serves text files from one data folder, with the folder and size limit kept in a single shared
 * Settings object. Load checks the path, has Resolve pick a file on disk, then passes that file
 * and the current limit to WholeFile. Set the folder before other threads load, since nothing here
 * locks the settings.
 */
#include "engine/TextResources.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"
#include "engine/WholeFile.h"

namespace {
constexpr std::size_t kDefaultMaximum = 16u * 1024u * 1024u;

std::filesystem::path DefaultDataDirectory() {
    const char* env = std::getenv("HOPLARK_DATA");
    return (env && env[0]) ? std::filesystem::path(env) : std::filesystem::path("data");
}

struct Settings {
    std::filesystem::path folder = DefaultDataDirectory();
    std::size_t maximum = kDefaultMaximum;
};

Settings& Current() {
    // Built on first use, so HOPLARK_DATA is read then; a later change to it is seen only after
    // ResetForTests builds new Settings.
    static Settings settings;
    return settings;
}
}  // namespace

bool TextResources::IsSafePath(std::string_view path) {
    // A leading slash must go because joining an absolute path with operator/ would drop the data
    // folder. The ".." test is a plain substring match, so "a..b" is refused too.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos &&
           path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> TextResources::Resolve(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    std::filesystem::path base = DataDirectory() / std::filesystem::path(std::string(path));
    for (const char* suffix : {"", ".json", ".txt"}) {
        std::filesystem::path candidate = base;
        // Appends and does not replace an extension: "map.v2" becomes "map.v2.json".
        candidate += suffix;
        std::error_code ec;
        // The error_code form reports a failed lookup as false instead of throwing. A folder does
        // not match, so with a folder "tiles" beside "tiles.json" the path "tiles" gives the json
        // file.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> TextResources::Load(std::string_view path) {
    // Resolve makes the same check, but its empty result could not tell a refused path (error)
    // from a missing file (warning).
    if (!IsSafePath(path)) {
        Log::Error("TextResources: refused path '" + std::string(path) + "'");
        return std::nullopt;
    }
    auto file = Resolve(path);
    if (!file) {
        Log::Warning("TextResources: '" + std::string(path) + "' not found in " + DataDirectory().string());
        return std::nullopt;
    }
    return WholeFile::Read(*file, MaximumSize());
}

const std::filesystem::path& TextResources::DataDirectory() { return Current().folder; }
void TextResources::SetDataDirectory(std::filesystem::path folder) { Current().folder = std::move(folder); }
std::size_t TextResources::MaximumSize() { return Current().maximum; }
void TextResources::SetMaximumSize(std::size_t bytes) { Current().maximum = bytes; }
void TextResources::ResetForTests() { Current() = Settings{}; }
