/*
 * Produces a picture of the requested size, taken from an installed provider or else filled with
 * the clear colour. Both settings live in one process-wide state, which ResetForTests puts back to
 * its defaults.
 */
#include "engine/ScreenCapture.h"

#include <string>

#include "engine/Device.h"
#include "engine/Log.h"

namespace {
struct CaptureState {
    ScreenCapture::Provider provider;
    Color clear = Color::black();
};

CaptureState& State() {
    static CaptureState state;
    return state;
}
}  // namespace

Texture2D ScreenCapture::Capture() { return Capture(Device::ScreenWidth(), Device::ScreenHeight()); }

Texture2D ScreenCapture::Capture(int width, int height) {
    if (State().provider) {
        Texture2D image = State().provider(width, height);
        // An image of another size is dropped with a warning rather than scaled, so the result has
        // the width and height asked for.
        if (image.width() == width && image.height() == height) return image;
        Log::Warning("ScreenCapture: the provider gave " + std::to_string(image.width()) + "x" +
                     std::to_string(image.height()) + " for a " + std::to_string(width) + "x" +
                     std::to_string(height) + " picture, using the clear colour");
    }
    return Texture2D(width, height, State().clear);
}

void ScreenCapture::SetProvider(Provider provider) { State().provider = std::move(provider); }
Color ScreenCapture::ClearColor() { return State().clear; }
void ScreenCapture::SetClearColor(Color color) { State().clear = color; }
void ScreenCapture::ResetForTests() { State() = CaptureState{}; }
