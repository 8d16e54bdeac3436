/*
 * Reads, writes, tests and creates files and folders for paths inside the game's two folders. The
 * other methods first send their path through Resolve and then work on the path it returns, with
 * links and ".." already worked out. When nothing comes back they give false or none before
 * opening or creating anything. No state is kept between calls.
 */
#include "core/KVFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/KVDebug.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/WholeFile.h"

namespace fs = std::filesystem;

namespace {
// True when `path` is `folder` or lies beneath it; both already normal and absolute.
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Compared part by part, not as text: "/data/game2" starts with the letters of "/data/game"
    // but is not inside it. A path equal to the folder counts as inside.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}
}  // namespace

std::optional<fs::path> KVFile::Resolve(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical follows the links of the part that exists, so a link out of a game folder
    // resolves to where it points.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (!ec) {
        resolved = resolved.lexically_normal();
        for (const fs::path& folder : {TextResources::DataDirectory(), Device::PersistentDataPath()}) {
            if (folder.empty()) continue;
            // Each folder has its own error code, so one that cannot be resolved does not keep the
            // other from being tried.
            std::error_code folderError;
            fs::path owned = fs::weakly_canonical(fs::absolute(folder, folderError), folderError);
            if (!folderError && IsInside(resolved, owned.lexically_normal())) return resolved;
        }
    }
    Log::Warning("KVFile:: refused a path outside the game folders: " + path.string());
    return std::nullopt;
}

bool KVFile::WriteAllText(const fs::path& path, const std::string& contents) {
    KVDebug::Log("WriteAllText");
    std::optional<fs::path> target = Resolve(path);
    if (!target) return false;
    return WholeFile::Write(*target, contents);
}

bool KVFile::CreateDirectory(const fs::path& path) {
    std::optional<fs::path> target = Resolve(path);
    if (!target) return false;
    std::error_code ec;
    fs::create_directories(*target, ec);
    // The answer is what is on the disk now, so a folder that already existed counts as success.
    return fs::is_directory(*target, ec);
}

std::optional<std::string> KVFile::ReadAllText(const fs::path& path) {
    KVDebug::Log("ReadAllText");
    std::optional<fs::path> target = Resolve(path);
    if (!target) return std::nullopt;
    std::ifstream in(*target, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty text, not none.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

bool KVFile::Exists(const fs::path& path) {
    KVDebug::Log("Exists");
    std::optional<fs::path> target = Resolve(path);
    if (!target) return false;
    std::error_code ec;
    return fs::is_regular_file(*target, ec);
}
