#pragma once
#include <string>
#include <vector>

// The resets of process-wide state (stores, singletons, mutable statics), each registered next to the
// state it resets, so the test main and the benchmarks put a process back to a fresh start without a
// list kept by hand. Resets run engine first, then the game, then the services stand-ins; within a
// layer by name. Registration happens during static initialisation; RunAll on the main thread with no
// engine running.
class TestResets {
public:
    enum class Layer { Engine, Game, Services };

    // Adds a reset under a unique name (a second registration of a name is ignored); returns true so
    // the registration can initialise a variable.
    static bool Add(Layer layer, const char* name, void (*reset)());
    static void RunAll();
    // Registered names in the order RunAll runs them.
    static std::vector<std::string> Names();
};

// One line next to the state: HOPLARK_TEST_RESET(Game, SaveData, &SaveData::ResetForTests); or with a
// captureless lambda. NAME is an identifier unique across the program (usually the class).
#define HOPLARK_TEST_RESET(LAYER, NAME, RESET) \
    inline const bool hoplarkTestReset_##NAME = TestResets::Add(TestResets::Layer::LAYER, #NAME, RESET)
