/*
 * SQLite enters through Open, which loads the real file into a vector. Reads, writes, truncates
 * and size queries then touch only that vector, while locks and shared memory go straight to the
 * real file. Boundary() counts the calls that change or sync data and decides whether they fail,
 * and WriteThrough copies the vector out at a sync or close. Every open file shares the one State
 * behind g_state, so a power cut hits them all together. The callbacks use g_state unchecked, so
 * files must be opened and closed within the lifetime of the FaultInjectingVfs object.
 */
#include "FaultInjectingVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {
// SQLite keeps a pointer to vfs after registration, so a State must stay at one address until it
// is unregistered.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::size_t boundaries = 0;
    std::size_t failAt = std::numeric_limits<std::size_t>::max();
    bool dead = false;
};
State* g_state = nullptr;

// SQLite allocates this as raw memory and hands it back as sqlite3_file*. Hence base must stay the
// first member for the cast in Of, and the others are plain pointers that Open sets, since no
// constructor runs.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::vector<char>* bytes;
};

FaultFile* Of(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }

// Counts one write boundary; false once the disk is gone.
bool Boundary() {
    State& s = *g_state;
    // With failAt 2, the calls that see counts 0 and 1 pass and the third sees 2 >= 2 and sets
    // dead. Nothing clears dead afterwards, so a cut lasts as long as the State.
    if (s.boundaries++ >= s.failAt) s.dead = true;
    return !s.dead;
}

// Writes the cached bytes through to the real file and syncs it.
int WriteThrough(FaultFile* file, int flags) {
    const auto& bytes = *file->bytes;
    sqlite3_file* real = file->real;
    // Truncating first drops an old tail: if the real file has 8192 bytes and the cache 4096,
    // writing alone would leave the last 4096 stale bytes in place.
    int rc = real->pMethods->xTruncate(real, static_cast<sqlite3_int64>(bytes.size()));
    if (rc == SQLITE_OK && !bytes.empty()) rc = real->pMethods->xWrite(real, bytes.data(), static_cast<int>(bytes.size()), 0);
    if (rc == SQLITE_OK) rc = real->pMethods->xSync(real, flags);
    return rc;
}

int Close(sqlite3_file* f) {
    FaultFile* file = Of(f);
    // A closed file's cache still reaches the disk unless the power is already gone.
    if (!g_state->dead) WriteThrough(file, SQLITE_SYNC_NORMAL);
    int rc = file->real->pMethods->xClose(file->real);
    // The real handle came from calloc and the vector from new in Open. The FaultFile itself
    // belongs to SQLite and is not freed here.
    std::free(file->real);
    delete file->bytes;
    return rc;
}

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    const auto& bytes = *Of(f)->bytes;
    const auto at = static_cast<std::size_t>(offset);
    const auto want = static_cast<std::size_t>(amount);
    const std::size_t have = at < bytes.size() ? std::min(want, bytes.size() - at) : 0;
    if (have > 0) std::memcpy(out, bytes.data() + at, have);
    // SQLite expects the unread part of a short read to be zeroed. Reading 16 bytes at offset 90
    // of a 100-byte file copies 10, clears 6 and reports the short read.
    if (have < want) {
        std::memset(static_cast<char*>(out) + have, 0, want - have);
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (!Boundary()) return SQLITE_IOERR_WRITE;
    auto& bytes = *Of(f)->bytes;
    const auto at = static_cast<std::size_t>(offset);
    // A write past the end grows the file and resize zero-fills the gap: 10 bytes at offset 20 of
    // an empty file give 30 bytes, the first 20 zero.
    if (bytes.size() < at + static_cast<std::size_t>(amount)) bytes.resize(at + static_cast<std::size_t>(amount));
    std::memcpy(bytes.data() + at, data, static_cast<std::size_t>(amount));
    return SQLITE_OK;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!Boundary()) return SQLITE_IOERR_TRUNCATE;
    Of(f)->bytes->resize(static_cast<std::size_t>(size));
    return SQLITE_OK;
}

int Sync(sqlite3_file* f, int flags) {
    // When this boundary fails, the real file keeps what the last successful write-through left
    // there.
    if (!Boundary()) return SQLITE_IOERR_FSYNC;
    return WriteThrough(Of(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(Of(f)->bytes->size());
    return SQLITE_OK;
}

int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
// Size hints and the like would touch the real file behind the cache: none are offered.
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
// No flags means no promise of atomic or ordered writes, so SQLite does not leave out syncs on the
// strength of one.
int DeviceCharacteristics(sqlite3_file*) { return 0; }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: shared memory for the write-ahead log, no memory-mapped reads past the cache.
const sqlite3_io_methods kMethods = {
    2,         Close,      Read,       Write,          Truncate,  Sync,      FileSize,   Lock,
    Unlock,    CheckReservedLock,      FileControl,    SectorSize, DeviceCharacteristics, ShmMap,
    ShmLock,   ShmBarrier, ShmUnmap,   nullptr,        nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    FaultFile* file = Of(f);
    // SQLite calls xClose only if pMethods is set, so a failed Open must leave it null and release
    // its own memory.
    file->base.pMethods = nullptr;
    sqlite3_vfs* real = g_state->real;
    // Zeroed memory lets the failure path below tell whether xOpen got as far as setting pMethods.
    auto* realFile = static_cast<sqlite3_file*>(std::calloc(1, static_cast<std::size_t>(real->szOsFile)));
    if (!realFile) return SQLITE_NOMEM;
    int rc = real->xOpen(real, name, realFile, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A VFS may set pMethods even when its open fails, and the handle must then still be
        // closed.
        if (realFile->pMethods) realFile->pMethods->xClose(realFile);
        std::free(realFile);
        return rc;
    }
    auto* bytes = new std::vector<char>();
    sqlite3_int64 size = 0;
    if (realFile->pMethods->xFileSize(realFile, &size) == SQLITE_OK && size > 0) {
        bytes->resize(static_cast<std::size_t>(size));
        realFile->pMethods->xRead(realFile, bytes->data(), static_cast<int>(size), 0);
    }
    file->real = realFile;
    file->bytes = bytes;
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // A delete is not cached or counted as a boundary, but it fails after the cut, so a journal
    // present at that moment stays on disk.
    if (g_state->dead) return SQLITE_IOERR_DELETE;
    return g_state->real->xDelete(g_state->real, name, syncDir);
}
}  // namespace

FaultInjectingVfs::FaultInjectingVfs() {
    g_state = new State();
    g_state->real = sqlite3_vfs_find(nullptr);
    // The copy inherits the path, access, time and randomness callbacks along with their settings;
    // only opening and deleting are replaced below.
    g_state->vfs = *g_state->real;
    g_state->vfs.iVersion = 1;
    // SQLite allocates this many bytes per file, so it must be the size of the wrapper and not of
    // the real handle.
    g_state->vfs.szOsFile = static_cast<int>(sizeof(FaultFile));
    g_state->vfs.zName = "hoplark-fault";
    g_state->vfs.pNext = nullptr;
    g_state->vfs.xOpen = Open;
    g_state->vfs.xDelete = Delete;
    sqlite3_vfs_register(&g_state->vfs, 1);
}

FaultInjectingVfs::~FaultInjectingVfs() {
    // This must come before the delete, because SQLite's list links to the vfs inside the State.
    sqlite3_vfs_unregister(&g_state->vfs);
    delete g_state;
    g_state = nullptr;
}

void FaultInjectingVfs::FailAt(std::size_t boundary) {
    g_state->boundaries = 0;
    g_state->failAt = boundary;
}

void FaultInjectingVfs::PowerCut() { g_state->dead = true; }
bool FaultInjectingVfs::Dead() const { return g_state->dead; }
std::size_t FaultInjectingVfs::Boundaries() const { return g_state->boundaries; }
