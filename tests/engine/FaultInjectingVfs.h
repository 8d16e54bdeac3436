#pragma once
#include <cstddef>
#include <string>

// A SQLite VFS over the default one that models a disk cache: every file's bytes live in memory and
// reach the real file only at an xSync. Each xWrite, xTruncate and xSync is one write boundary; armed
// at boundary N, the N-th one and every later one fail and the unsynced bytes never reach the disk,
// as when the power fails there. PowerCut() does the same at once. While installed it is the default
// VFS, so code under test opens files through it unchanged. One instance at a time; main thread.
class FaultInjectingVfs {
public:
    FaultInjectingVfs();
    ~FaultInjectingVfs();
    FaultInjectingVfs(const FaultInjectingVfs&) = delete;
    FaultInjectingVfs& operator=(const FaultInjectingVfs&) = delete;

    // Fail from the boundary numbered `boundary` (0 = the first one counted after this call).
    void FailAt(std::size_t boundary);
    void PowerCut();
    bool Dead() const;
    // Boundaries passed since construction or the last FailAt.
    std::size_t Boundaries() const;
};
