#include "services/ServiceAnswer.h"

#include "engine/Engine.h"

void ServiceAnswer::After(int frames, std::function<void()> answer) {
    // Work posted while the queue drains waits for the next frame, so each hop is one frame.
    if (frames <= 1) {
        Engine::PostToMainThread(std::move(answer));
        return;
    }
    Engine::PostToMainThread([frames, answer = std::move(answer)]() mutable { After(frames - 1, std::move(answer)); });
}
