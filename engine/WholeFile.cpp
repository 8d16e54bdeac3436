/*
 * Replaces or loads a file as a whole through POSIX calls and the standard library. Write runs in
 * a fixed order: fill a temporary file, flush it, close it, rename it over the target, then flush
 * the folder. A failure before the rename completes removes the temporary file and leaves the
 * target alone. Read checks type and size before it allocates.
 */
#include "engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace {
// Reads errno, so call it straight after the failing step, before another call can overwrite the
// value.
void LogFailure(const std::filesystem::path& path, const char* step) {
    Log::Error(std::string("WholeFile: ") + step + " failed for " + path.string() + ": " + std::strerror(errno));
}

// One write may take only part of the bytes: if 4 of 10 are taken, data moves on by 4 and 6 are
// left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported: the new file is already in place by now, so Write still succeeds.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool WholeFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Log::Error("WholeFile: cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    // Beside the target because a rename cannot cross file systems. mkstemp replaces the X's in
    // place, so temp then holds the real name.
    std::string temp = path.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        LogFailure(path, "creating the temporary file");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) LogFailure(path, "writing");
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        LogFailure(path, "flushing");
        ok = false;
    }
    // mkstemp makes the file 0600; give it the usual permissions for a user file.
    ::fchmod(fd, 0644);
    // Closes the descriptor after a failure too; testing ok keeps that to one log line.
    if (::close(fd) != 0 && ok) {
        LogFailure(path, "closing");
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        LogFailure(path, "renaming");
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> WholeFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           bool quietWhenMissing) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        if (!quietWhenMissing) Log::Warning("WholeFile: " + path.string() + " not found");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::Warning("WholeFile: " + path.string() + " is not a regular file");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so maxBytes also bounds the memory; a file of
    // exactly maxBytes passes.
    if (ec || size > maxBytes) {
        Log::Warning("WholeFile: " + path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("WholeFile: cannot open " + path.string());
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The file may have changed size since it was measured; keep what was read, within the limit.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A short read sets only the end and fail bits, so a file that shrank is still returned; bad
    // means a real input error.
    if (in.bad()) {
        Log::Warning("WholeFile: cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}
