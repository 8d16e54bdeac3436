/*
 * Replaces the program's global operator new and delete so that heap requests are counted. The
 * forms of new defined here go through Allocate, which adds to the process-wide and per-thread
 * counts, calls the thread's hook if one is set, and then takes the memory from the C heap.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocationCount{0};
std::atomic<std::uint64_t> byteCount{0};
thread_local std::uint64_t threadCount = 0;
thread_local AllocationCounter::Hook threadHook = nullptr;
// True while this thread's hook runs, so that an allocation made by the hook skips both the counts
// and the hook; otherwise the hook would call itself without end.
thread_local bool inHook = false;

void* Allocate(std::size_t size, std::size_t alignment) {
    if (!inHook) {
        // Relaxed order is enough because the totals guard no other data. Bytes are added as asked
        // for, before the adjustments for zero size and alignment below.
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        byteCount.fetch_add(size, std::memory_order_relaxed);
        ++threadCount;
        if (threadHook) {
            inHook = true;
            threadHook(size);
            inHook = false;
        }
    }
    // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
    // null, which would be taken for a failure.
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        // aligned_alloc wants the size to be a multiple of the alignment.
        p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

std::uint64_t AllocationCounter::Allocations() { return allocationCount.load(std::memory_order_relaxed); }
std::uint64_t AllocationCounter::Bytes() { return byteCount.load(std::memory_order_relaxed); }
std::uint64_t AllocationCounter::ThreadAllocations() { return threadCount; }
void AllocationCounter::SetThreadHook(Hook hook) { threadHook = hook; }

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
// free releases memory from both malloc and aligned_alloc, so the forms below can ignore the size
// and alignment they are given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
