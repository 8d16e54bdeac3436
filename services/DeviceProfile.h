#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Rect.h"

// The phone's screen as the services profile describes it: its "device" section's "safeArea", the
// part of the screen clear of the notch and rounded corners, as [x, y, width, height] in pixels from
// the bottom left. Read once at start-up, after the screen's size is known (a new size resets it).
class DeviceProfile {
public:
    // The safe area the section asks for; none when it asks for nothing. A field that is not four
    // numbers inside the screen, with a width and height above 0, is left out with a warning.
    static std::optional<Rect> SafeArea(const nlohmann::json& section, int screenWidth, int screenHeight);
    // Sets the device's safe area from the loaded profile, when it gives one.
    static void Apply();
};
