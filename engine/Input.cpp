/*
 * Turns queued touch, key and mouse events into the state that is polled for one frame. The Queue
 * functions only store events; BeginFrame applies them, rebuilding the one-frame press and release
 * records and updating the held state that outlasts a frame. The getters read that result, so an
 * event queued after BeginFrame stays invisible until the next one. All of it is static and shared
 * without a lock, so queueing, BeginFrame and polling must not overlap across threads.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/Time.h"

namespace {
// The clock is read when the event is queued, not when BeginFrame applies it. 0.0 counts as a
// given time; only negative values are replaced.
double Stamp(double timestamp) { return timestamp < 0.0 ? Time::realtimeSinceStartupAsDouble() : timestamp; }

bool Has(const std::vector<KeyCode>& list, KeyCode key) { return std::find(list.begin(), list.end(), key) != list.end(); }

// Serves both lookup directions, and its order matters: KeyName returns the first match, so Escape
// reads "escape", not "back", and Return reads "return", not "enter". Names must be lower case,
// because KeyFromName lowers its input before comparing.
const std::vector<std::pair<std::string, KeyCode>>& Names() {
    static const std::vector<std::pair<std::string, KeyCode>> names = [] {
        std::vector<std::pair<std::string, KeyCode>> v = {
            {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},   {"space", KeyCode::Space},
            {"return", KeyCode::Return}, {"enter", KeyCode::Return},  {"backspace", KeyCode::Backspace},
            {"tab", KeyCode::Tab},       {"delete", KeyCode::Delete}, {"left", KeyCode::LeftArrow},
            {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
            {"leftshift", KeyCode::LeftShift}, {"rightshift", KeyCode::RightShift},
            {"leftcontrol", KeyCode::LeftControl}, {"rightcontrol", KeyCode::RightControl},
            {"leftalt", KeyCode::LeftAlt}, {"rightalt", KeyCode::RightAlt},
            {"minus", KeyCode::Minus}, {"equals", KeyCode::Equals}, {"leftbracket", KeyCode::LeftBracket},
            {"rightbracket", KeyCode::RightBracket}, {"comma", KeyCode::Comma}, {"period", KeyCode::Period},
            {"keypadenter", KeyCode::KeypadEnter}, {"leftcommand", KeyCode::LeftCommand},
            {"rightcommand", KeyCode::RightCommand}};
        // This loop and the three below add an offset to a first enumerator, so the keypad digits,
        // letters, digits and F keys must each stay contiguous and ascending in KeyCode. For i = 3
        // they give "keypad3", "d", "3" and "f4".
        for (int i = 0; i < 10; ++i) {
            v.emplace_back("keypad" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i));
        }
        for (int i = 0; i < 26; ++i) {
            v.emplace_back(std::string(1, static_cast<char>('a' + i)),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
        }
        for (int i = 0; i < 10; ++i) {
            v.emplace_back(std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
        }
        for (int i = 0; i < 12; ++i) {
            v.emplace_back("f" + std::to_string(i + 1), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
        }
        return v;
    }();
    return names;
}
}  // namespace

// A bad index yields a default Touch, which reads as finger 0 in phase Began, so the result means
// something only for an index below touchCount().
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return Touch{};
    return current[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) { return Has(held, key); }
bool Input::GetKeyDown(KeyCode key) { return Has(pressed, key); }
bool Input::GetKeyUp(KeyCode key) { return Has(released, key); }

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && mousePressed[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && mouseReleased[b]; }

// pressed and pressedAt grow together, so one index fits both. A key pressed twice in a frame is
// listed twice, and the earlier time is returned.
double Input::GetKeyDownTime(KeyCode key) {
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        if (pressed[i] == key) return pressedAt[i];
    }
    return -1.0;
}

double Input::GetKeyUpTime(KeyCode key) {
    for (std::size_t i = 0; i < released.size(); ++i) {
        if (released[i] == key) return releasedAt[i];
    }
    return -1.0;
}

double Input::GetMouseButtonDownTime(int b) { return b >= 0 && b < 3 && mousePressed[b] ? mousePressedAt[b] : -1.0; }

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position, double timestamp) {
    queuedTouches.push_back({fingerId, phase, position, Stamp(timestamp)});
}
void Input::QueueKey(KeyCode key, bool down, double timestamp) { queuedKeys.push_back({key, down, Stamp(timestamp)}); }
void Input::QueueMouseButton(int button, bool down, Vector2 position, double timestamp) {
    queuedMouse.push_back({button, down, position, Stamp(timestamp)});
}
// Moves share the button queue, with button -1, so positions and clicks are applied in the order
// they happened.
void Input::QueueMouseMove(Vector2 position, double timestamp) {
    queuedMouse.push_back({-1, false, position, Stamp(timestamp)});
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, hence the cast for bytes above
    // 127.
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& [n, key] : Names()) {
        if (n == lower) return key;
    }
    return std::nullopt;
}

std::string Input::KeyName(KeyCode key) {
    for (const auto& [n, k] : Names()) {
        if (k == key) return n;
    }
    return "none";
}

// The scratch lists need no reset, since BeginFrame empties them before use.
void Input::ResetForTests() {
    wheel = 0.0f;
    queuedWheel = 0.0f;
    current.clear();
    queuedTouches.clear();
    queuedKeys.clear();
    queuedMouse.clear();
    held.clear();
    pressed.clear();
    pressedAt.clear();
    released.clear();
    releasedAt.clear();
    for (int i = 0; i < 3; ++i) {
        mouseHeld[i] = mousePressed[i] = mouseReleased[i] = false;
        mousePressedAt[i] = -1.0;
    }
    mouse = {};
}

void Input::BeginFrame() {
    wheel = queuedWheel;
    queuedWheel = 0.0f;
    // Fingers lifted last frame are gone; those still down become Stationary until they move.
    std::erase_if(current, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : current) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // One event per finger per frame; later events for the same finger wait for the next frame.
    // Scratch lists kept between frames, so a frame with touches allocates nothing once warm.
    std::vector<TouchEvent>& waiting = scratchTouches;
    std::vector<int>& seen = scratchFingers;
    waiting.clear();
    seen.clear();
    for (const auto& e : queuedTouches) {
        // Began, Moved and Ended queued together for one finger take three frames. Applied at
        // once, Ended would overwrite Began and a quick tap would never be seen to start.
        if (std::find(seen.begin(), seen.end(), e.fingerId) != seen.end()) {
            waiting.push_back(e);
            continue;
        }
        // The finger's turn is used up even if the event is dropped below, so a Began queued
        // behind a stray Moved waits a frame.
        seen.push_back(e.fingerId);
        auto it = std::find_if(current.begin(), current.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (it == current.end()) {
            if (e.phase != TouchPhase::Began) continue;  // no finger to move or lift
            current.push_back(Touch{e.fingerId, e.position, {}, TouchPhase::Began, e.timestamp});
        } else {
            // Must come before the position is overwritten: from (10, 5) to (14, 5) gives (4, 0).
            it->deltaPosition = e.position - it->position;
            it->position = e.position;
            // A second Began for a finger already down counts as a move, so a touch starts once.
            it->phase = e.phase == TouchPhase::Began ? TouchPhase::Moved : e.phase;
            it->timestamp = e.timestamp;
        }
    }
    // The postponed events become the next frame's queue in their old order, and the used list
    // becomes scratch.
    queuedTouches.swap(waiting);

    pressed.clear();
    pressedAt.clear();
    released.clear();
    releasedAt.clear();
    // Unlike touches, all key events apply in one frame: down then up leaves GetKeyDown and
    // GetKeyUp true but GetKey false.
    for (const auto& e : queuedKeys) {
        if (e.down) {
            // A repeated down without an up counts as a new press but is held only once.
            if (!Has(held, e.key)) held.push_back(e.key);
            pressed.push_back(e.key);
            pressedAt.push_back(e.timestamp);
        } else {
            std::erase(held, e.key);
            released.push_back(e.key);
            releasedAt.push_back(e.timestamp);
        }
    }
    queuedKeys.clear();

    for (int i = 0; i < 3; ++i) {
        mousePressed[i] = mouseReleased[i] = false;
        mousePressedAt[i] = -1.0;
    }
    for (const auto& e : queuedMouse) {
        mouse = e.position;
        if (e.button < 0 || e.button > 2) continue;
        if (e.down) {
            mouseHeld[e.button] = true;
            // Two presses in one frame keep the time of the first.
            if (!mousePressed[e.button]) mousePressedAt[e.button] = e.timestamp;
            mousePressed[e.button] = true;
        } else {
            mouseHeld[e.button] = false;
            mouseReleased[e.button] = true;
        }
    }
    queuedMouse.clear();
}
