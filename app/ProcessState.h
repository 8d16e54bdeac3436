#pragma once

// Every process-wide store and singleton of the engine, the game and the services stand-ins, back to
// a fresh process's state: the scene registry, script hooks, clocks, random source, device, preferences,
// texts (no data folder), assets, the game's static stores and the services. Tests and benchmarks call
// it before they boot the game again in the same process. Main thread only, with no engine running.
class ProcessState {
public:
    static void ResetForTests();
};
