#pragma once
#include <functional>

#include "engine/Color.h"
#include "engine/TestResets.h"
#include "engine/Texture2D.h"

// Pictures of the screen, Device::ScreenWidth() x ScreenHeight() or scaled to a size asked for.
// Headless, the picture is the clear colour; the desktop front end installs a provider that reads back
// the real pixels at the size asked for. Main thread only.
class ScreenCapture {
public:
    // Gets the wanted width and height; an image of another size is refused (logged) and the clear
    // fill is used instead.
    using Provider = std::function<Texture2D(int width, int height)>;

    static Texture2D Capture();
    // The screen drawn straight into a width x height picture (a thumbnail without the full-size copy).
    static Texture2D Capture(int width, int height);
    static void SetProvider(Provider provider);
    // The headless fill; default opaque black.
    static Color ClearColor();
    static void SetClearColor(Color color);

    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, ScreenCapture, &ScreenCapture::ResetForTests);
