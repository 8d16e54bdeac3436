/*
 * Hands out raw memory for coroutine frames from per-thread stacks of freed blocks, one stack for
 * each size class, and falls back to the global heap. Blocks carry no header, so Allocate and Free
 * both work out the class from the size, which has to be the same in both calls. While a block is
 * kept, its first bytes link it to the next one, and under AddressSanitizer it is poisoned so that
 * a late access to a dead frame is reported.
 */
#include "engine/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HOPLARK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HOPLARK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HOPLARK_POISON(p, n) ((void)(p), (void)(n))
#define HOPLARK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
constexpr std::size_t Classes = RoutineFramePool::MaxPooledSize / RoutineFramePool::ClassSize;

// A free frame holds the link to the next one in its first bytes.
struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, Classes> heads{};
    std::array<std::size_t, Classes> counts{};

    ~FreeLists() {
        for (std::size_t c = 0; c < Classes; ++c) {
            while (FreeFrame* f = heads[c]) {
                HOPLARK_UNPOISON(f, sizeof(FreeFrame));
                heads[c] = f->next;
                ::operator delete(f);
            }
        }
    }
};

thread_local FreeLists lists;

// 0-based class of a pooled size; Classes for sizes the pool does not keep.
std::size_t ClassOf(std::size_t size) {
    if (size == 0 || size > RoutineFramePool::MaxPooledSize) return Classes;
    // Subtracting one keeps exact multiples in their own class: 64 gives 0, 65 gives 1 and 2048
    // gives 31.
    return (size - 1) / RoutineFramePool::ClassSize;
}
}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == Classes) return ::operator new(size);
    if (FreeFrame* f = lists.heads[c]) {
        // Unpoisoned before the link is read from it.
        HOPLARK_UNPOISON(f, (c + 1) * ClassSize);
        lists.heads[c] = f->next;
        --lists.counts[c];
        return f;
    }
    // Rounded up so the block can later serve any size of its class: a request for 70 gets 128
    // bytes.
    return ::operator new((c + 1) * ClassSize);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c == Classes || lists.counts[c] >= MaxKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.counts[c];
    HOPLARK_POISON(f, (c + 1) * ClassSize);
}

std::size_t RoutineFramePool::KeptFrames() {
    std::size_t total = 0;
    for (std::size_t n : lists.counts) total += n;
    return total;
}
