#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Rect.h"

// The phone's own facts from the services profile section "device" (a bad field logs and keeps the
// default): "apiLevel" (a whole number from 1, default 34), "language" (the system language by its
// English name, default "English"), "share" ("works" (default) or "fails": the share sheet cannot be
// started) and "safeArea", the part of the screen clear of the notch and rounded corners, as
// [x, y, width, height] in pixels from the bottom left. Main thread.
class DeviceProfile {
public:
    // The safe area the section asks for; none when it asks for nothing. A field that is not four
    // numbers inside the screen, with a width and height above 0, is left out with a warning.
    static std::optional<Rect> SafeArea(const nlohmann::json& section, int screenWidth, int screenHeight);
    // Puts the API level, the language and the safe area on the engine's Device; called once the
    // screen's size is known (a new size resets the safe area).
    static void Apply();
    static bool ShareFails();
};
