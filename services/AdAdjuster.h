#pragma once
#include <optional>

#include "engine/TestResets.h"

// Places its object clear of the banner advert.
class AdAdjuster {
public:
    // The banner's height once known, in canvas units.
    static inline std::optional<float> bannerHeight;
    static std::optional<float> GetBannerHeight() { return bannerHeight; }

    // The banner height with its padding, in canvas units.
    float PaddedBannerHeightBottom = 0.0f;

    // Re-places the object on its next update.
    void ResetPos() { needsReposition = true; }
    bool needsReposition = false;
};
HOPLARK_TEST_RESET(Services, AdAdjuster, [] { AdAdjuster::bannerHeight.reset(); });
