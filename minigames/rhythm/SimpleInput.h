#pragma once
#include "engine/Input.h"

// One input: a key (None = no key).
struct SimpleInput {
    KeyCode key = KeyCode::None;

    bool Down() const { return key != KeyCode::None && Input::GetKeyDown(key); }
    bool Up() const { return key != KeyCode::None && Input::GetKeyUp(key); }
    bool Held() const { return key != KeyCode::None && Input::GetKey(key); }
    // When this frame's press happened (real clock); negative when it was not pressed.
    double DownTime() const { return key != KeyCode::None ? Input::GetKeyDownTime(key) : -1.0; }
    double UpTime() const { return key != KeyCode::None ? Input::GetKeyUpTime(key) : -1.0; }
};
