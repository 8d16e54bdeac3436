/*
 * Answers named button and axis queries by testing lists of keys against Input's state for the
 * frame. The button queries share AnyKey and differ only in the Input test they pass; GetAxisRaw
 * walks its own table.
 */
#include "engine/InputAxes.h"

#include <initializer_list>

#include "engine/Input.h"

namespace {
struct ButtonKeys {
    std::string_view name;
    std::initializer_list<KeyCode> keys;
};
struct AxisKeys {
    std::string_view name;
    std::initializer_list<KeyCode> positive, negative;
};

const ButtonKeys Buttons[] = {
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}},
    {"Cancel", {KeyCode::Escape}},
};
const AxisKeys Axes[] = {
    {"Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}},
    {"Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}},
};

// One matching key is enough, whatever the others do: pressing Space while Return is held makes
// GetButtonDown("Submit") true again.
template <typename Test>
bool AnyKey(std::string_view name, Test test) {
    for (const ButtonKeys& button : Buttons) {
        if (button.name != name) continue;
        for (KeyCode key : button.keys)
            if (test(key)) return true;
        return false;
    }
    return false;
}
}  // namespace

float InputAxes::GetAxisRaw(std::string_view name) {
    for (const AxisKeys& axis : Axes) {
        if (axis.name != name) continue;
        float value = 0.0f;
        for (KeyCode key : axis.positive)
            if (Input::GetKey(key)) {
                value += 1.0f;
                // A direction counts once, so Up and W together read 1, not 2; with S held as
                // well, 1 - 1 gives 0.
                break;
            }
        for (KeyCode key : axis.negative)
            if (Input::GetKey(key)) {
                value -= 1.0f;
                break;
            }
        return value;
    }
    return 0.0f;
}

bool InputAxes::GetButton(std::string_view name) { return AnyKey(name, [](KeyCode k) { return Input::GetKey(k); }); }
bool InputAxes::GetButtonDown(std::string_view name) {
    return AnyKey(name, [](KeyCode k) { return Input::GetKeyDown(k); });
}
bool InputAxes::GetButtonUp(std::string_view name) { return AnyKey(name, [](KeyCode k) { return Input::GetKeyUp(k); }); }
