#pragma once

// Every process-wide store and singleton of the engine, the game and the services stand-ins, back to
// a fresh process's state: each registers its own reset next to its state (engine/TestResets.h).
// Tests and benchmarks call it before they boot the game again in the same process. Main thread only,
// with no engine running.
class ProcessState {
public:
    static void ResetForTests();
};
