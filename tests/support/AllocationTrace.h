#pragma once
#include <cstddef>
#include <iosfwd>
#include <map>
#include <vector>

// Where a played stretch's frames allocate: while on, every allocation of the calling thread records its
// call stack; EndFrame keeps the frame's stacks (counted by stack) or drops them. Report prints the most
// frequent stacks, symbolised by addr2line. Benchmarks turn it on with HOPLARK_ALLOC_TRACE=1 (the
// steady frames' stacks) or HOPLARK_ALLOC_TRACE=others (the other frames': cells streamed, saves).
//
//   AllocationTrace trace;  trace.Start();
//   engine.Step(dt);  trace.EndFrame(steady);
//   trace.Report(std::cerr, 20);
class AllocationTrace {
public:
    static bool Requested();
    static bool SteadyFrames();
    static bool OtherFrames();

    // Keeps the stacks of steady frames, or of the others.
    explicit AllocationTrace(bool keepSteady = true);
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

    void Start();
    void Stop();
    // Keeps the frame's stacks when the frame is of the kind kept.
    void EndFrame(bool steady);
    void Report(std::ostream& out, std::size_t stacks) const;

private:
    using Stack = std::vector<void*>;
    bool keepSteady;
    std::map<Stack, std::size_t> kept;
};
