#include "tests/support/AllocationTrace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/AllocationCounter.h"

namespace {
// The current frame's stacks; written only from inside the allocation hook, whose own allocations the
// counter neither counts nor passes on.
thread_local std::vector<std::vector<void*>>* frameStacks = nullptr;
constexpr int TraceDepth = 24;

void Record(std::size_t) {
    if (!frameStacks) return;
    void* frames[TraceDepth + 2];
    const int n = backtrace(frames, TraceDepth + 2);
    // The first two are this hook and the counter's Allocate.
    frameStacks->emplace_back(frames + std::min(n, 2), frames + n);
}

std::string Symbolise(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "?";
    // Return addresses point past the call: step back one byte to name the calling line.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1200];
    std::snprintf(command, sizeof command, "addr2line -f -C -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                  static_cast<unsigned long>(offset));
    std::string text;
    if (FILE* pipe = popen(command, "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string s(line);
            if (!s.empty() && s.back() == '\n') s.pop_back();
            text += text.empty() ? s : "  " + s;
        }
        pclose(pipe);
    }
    return text.empty() ? "?" : text;
}
}  // namespace

bool AllocationTrace::Requested() { return SteadyFrames() || OtherFrames(); }

bool AllocationTrace::SteadyFrames() {
    const char* value = std::getenv("HOPLARK_ALLOC_TRACE");
    return value && std::strcmp(value, "1") == 0;
}

bool AllocationTrace::OtherFrames() {
    const char* value = std::getenv("HOPLARK_ALLOC_TRACE");
    return value && std::strcmp(value, "others") == 0;
}

AllocationTrace::AllocationTrace(bool keepSteady) : keepSteady(keepSteady) {
    // backtrace loads its unwinder on first use: do it before any frame is watched.
    void* warm[2];
    backtrace(warm, 2);
}

AllocationTrace::~AllocationTrace() { Stop(); }

void AllocationTrace::Start() {
    static thread_local std::vector<std::vector<void*>> stacks;
    stacks.clear();
    frameStacks = &stacks;
    AllocationCounter::SetThreadHook(Record);
}

void AllocationTrace::Stop() {
    AllocationCounter::SetThreadHook(nullptr);
    frameStacks = nullptr;
}

void AllocationTrace::EndFrame(bool steady) {
    if (!frameStacks) return;
    // The map's inserts allocate: the hook records nothing meanwhile.
    std::vector<Stack>* stacks = std::exchange(frameStacks, nullptr);
    if (steady == keepSteady)
        for (const Stack& s : *stacks) ++kept[s];
    stacks->clear();
    frameStacks = stacks;
}

void AllocationTrace::Report(std::ostream& out, std::size_t stacks) const {
    std::vector<std::pair<std::size_t, const Stack*>> order;
    for (const auto& [stack, count] : kept) order.emplace_back(count, &stack);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (order.size() > stacks) order.resize(stacks);
    for (const auto& [count, stack] : order) {
        out << count << " allocations at\n";
        for (void* frame : *stack) {
            const std::string line = Symbolise(frame);
            out << "    " << line << '\n';
            // What calls the engine's step is the test's or the benchmark's own.
            if (line.rfind("Engine::Step", 0) == 0) break;
        }
    }
}
