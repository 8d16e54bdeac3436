/*
 * Replaces an image's colours by their brightness, or copies it when no material is set.
 */
#include "frontend/BlackAndWhite.h"

#include <cmath>

#include "engine/Texture2D.h"

void BlackAndWhite::OnRenderImage(const Texture2D& source, Texture2D& destination) const {
    if (!BlackWhiteMaterial) {
        destination = source;
        return;
    }
    Texture2D grey = source;
    std::vector<std::uint8_t>& px = grey.bytes();
    // Four bytes make a pixel, and an incomplete one at the end is left alone. Pure red, 255,
    // becomes 76.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        float y = 0.299f * px[i] + 0.587f * px[i + 1] + 0.114f * px[i + 2];
        auto v = static_cast<std::uint8_t>(std::lround(y));
        px[i] = px[i + 1] = px[i + 2] = v;
    }
    destination = std::move(grey);
}
