#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TestResets.h"
#include "engine/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // When this touch's latest event happened, on the real clock (Time::realtimeSinceStartupAsDouble).
    double timestamp = 0.0;
};

// Escape is the phone's back key.
enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Comma, Period,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadEnter,
    LeftCommand, RightCommand
};

// Touches, keys and mouse for the current frame, in screen pixels with the origin at the bottom left.
// Events are queued by the headless script or the desktop front end and applied at the start of
// the next Engine::Step; a finger held across frames reads as Stationary. Each event keeps the real
// time it happened at (the queuer's timestamp, else the real clock when queued), finer than a frame.
class Input {
public:
    static int touchCount() { return static_cast<int>(current.size()); }
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return current; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // When this frame's press of the key happened (real clock); negative when it was not pressed.
    static double GetKeyDownTime(KeyCode key);
    // When this frame's release of the key happened (real clock); negative when it was not released.
    static double GetKeyUpTime(KeyCode key);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return mouse; }
    // Wheel notches turned this frame; positive away from the user.
    static float mouseWheel() { return wheel; }
    // When this frame's press of the button happened (real clock); negative when it was not pressed.
    static double GetMouseButtonDownTime(int button);
    // A key or mouse button held or pressed, or a finger down, in this frame.
    static bool anyKey() {
        return !held.empty() || !pressed.empty() || !current.empty() || mouseHeld[0] || mouseHeld[1] || mouseHeld[2] ||
               mousePressed[0] || mousePressed[1] || mousePressed[2];
    }

    // timestamp: real-clock seconds of the event; negative takes the real clock as it reads now.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position, double timestamp = -1.0);
    static void QueueKey(KeyCode key, bool down, double timestamp = -1.0);
    static void QueueMouseButton(int button, bool down, Vector2 position, double timestamp = -1.0);
    static void QueueMouseMove(Vector2 position, double timestamp = -1.0);
    static void QueueMouseWheel(float notches) { queuedWheel += notches; }

    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string KeyName(KeyCode key);

    static void ResetForTests();

private:
    friend class Engine;
    static void BeginFrame();

    struct TouchEvent {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
        double timestamp;
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
        double timestamp;
    };
    struct MouseEvent {
        int button;  // -1: move only
        bool down;
        Vector2 position;
        double timestamp;
    };

    static inline std::vector<Touch> current;
    static inline std::vector<TouchEvent> queuedTouches;
    static inline std::vector<KeyEvent> queuedKeys;
    static inline std::vector<MouseEvent> queuedMouse;
    static inline std::vector<TouchEvent> scratchTouches;
    static inline std::vector<int> scratchFingers;
    static inline std::vector<KeyCode> held, pressed, released;
    static inline std::vector<double> pressedAt;  // by the index in pressed
    static inline std::vector<double> releasedAt;  // by the index in released
    static inline bool mouseHeld[3] = {false, false, false};
    static inline bool mousePressed[3] = {false, false, false};
    static inline bool mouseReleased[3] = {false, false, false};
    static inline double mousePressedAt[3] = {-1.0, -1.0, -1.0};
    static inline Vector2 mouse;
    static inline float wheel = 0.0f;
    static inline float queuedWheel = 0.0f;
};
HOPLARK_TEST_RESET(Engine, Input, &Input::ResetForTests);
