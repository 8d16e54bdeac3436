#include "platform/ServiceAnswer.h"

#include "engine/Engine.h"

void ServiceAnswer::After(int frames, std::function<void()> answer) {
    // The queue moves the answer on one drain a frame, keeping its place among work posted meanwhile.
    Engine::PostToMainThreadAfter(frames, std::move(answer));
}
