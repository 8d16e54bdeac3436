#pragma once
#include <cstddef>

// Storage for routine frames. A frame is taken from a free list of its size class (64-byte steps up
// to MaxPooledSize) and handed back to it when the routine ends, so a routine started in a steady
// frame reuses the storage of one that ended before and allocates nothing. Larger frames, and frees
// beyond MaxKeptPerClass of one class, go to the heap. Each thread has its own lists.
class RoutineFramePool {
public:
    static constexpr std::size_t ClassSize = 64;
    static constexpr std::size_t MaxPooledSize = 2048;
    static constexpr std::size_t MaxKeptPerClass = 256;

    static void* Allocate(std::size_t size);
    // size: the one given to Allocate.
    static void Free(void* frame, std::size_t size) noexcept;

    // Free frames this thread keeps, over all classes.
    static std::size_t KeptFrames();
};
