#include "app/KeySwipes.h"

#include <utility>

namespace {
// Each direction with its two keys.
constexpr std::pair<KeyCode, KeyCode> Keys[] = {
    {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}, {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}};
const Vector2 Directions[] = {Vector2::left(), Vector2::right(), Vector2::up(), Vector2::down()};
}  // namespace

void KeySwipes::AfterStep(bool inRun, Vector2 screenSize) {
    if (!inRun || !pending.empty() || Input::touchCount() > 0) return;
    for (std::size_t i = 0; i < std::size(Keys); ++i) {
        if (!Input::GetKeyDown(Keys[i].first) && !Input::GetKeyDown(Keys[i].second)) continue;
        // A fifth of the screen's height: well past the run's swipe threshold on any window.
        const Vector2 start = screenSize * 0.5f, end = start + Directions[i] * (screenSize.y * 0.2f);
        pending.push_back({TouchPhase::Began, start});
        pending.push_back({TouchPhase::Moved, end});
        pending.push_back({TouchPhase::Ended, end});
        return;
    }
}

void KeySwipes::BeforeStep() {
    if (pending.empty()) return;
    Input::QueueTouch(0, pending.front().phase, pending.front().at);
    pending.pop_front();
}
