#pragma once
#include <functional>

// How a stand-in answers: on the main thread, a number of frames after the call, as an outside
// service would. Needs a running engine; without one the answer is dropped with a warning.
class ServiceAnswer {
public:
    // Runs the answer during the main-thread drain of the frames-th Engine::Step from now (at least 1).
    static void After(int frames, std::function<void()> answer);
};
