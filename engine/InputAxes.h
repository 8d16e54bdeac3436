#pragma once
#include <string_view>

// Named buttons and axes over the keyboard, for menus that a pad or keys can drive:
//   "Submit"     Return, keypad Enter or Space
//   "Cancel"     Escape
//   "Vertical"   up (Up arrow, W) +1, down (Down arrow, S) -1
//   "Horizontal" right (Right arrow, D) +1, left (Left arrow, A) -1
// Raw axes read -1, 0 or 1 (both directions held cancel out). An unknown name reads 0 / false.
// Reads Input's current frame; main thread only.
class InputAxes {
public:
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};
