#pragma once
#include <cstddef>
#include <cstdint>

// Counts heap allocations made through operator new on every thread. The counting operators live in
// AllocationCounter.cpp; a program that links it counts from its first allocation on.
//
//   AllocationCounter::Scope scope;
//   engine.Step(dt);
//   std::uint64_t made = scope.Allocations();
class AllocationCounter {
public:
    static std::uint64_t Allocations();
    static std::uint64_t Bytes();
    // Allocations made on the calling thread only (the frame's, without the workers').
    static std::uint64_t ThreadAllocations();

    // Called on the thread that set it for each allocation that thread makes, with the size asked for;
    // allocations the hook itself makes are neither counted again nor passed to it. nullptr stops it.
    using Hook = void (*)(std::size_t size);
    static void SetThreadHook(Hook hook);

    // Allocations and bytes since the scope began.
    class Scope {
    public:
        Scope() : allocations(AllocationCounter::Allocations()), bytes(AllocationCounter::Bytes()) {}
        std::uint64_t Allocations() const { return AllocationCounter::Allocations() - allocations; }
        std::uint64_t Bytes() const { return AllocationCounter::Bytes() - bytes; }

    private:
        std::uint64_t allocations;
        std::uint64_t bytes;
    };
};
