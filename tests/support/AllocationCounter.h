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
