#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/TestResets.h"
#include "engine/RectTransform.h"

// Keeps its interface object clear of the banner advert: above a bottom banner or below a top one. The
// object is placed once after each enable or ResetPos, and every frame while the banner is visible;
// without a banner it stands where it was built. Main thread.
class AdAdjuster : public Component {
public:
    enum class ObjectType {
        BannerBottom = 0,   // sits above a bottom banner, anchored at the bottom
        BannerTop = 1,      // sits below a top banner
        InGameObjects = 2,  // in-run objects, placed as BannerTop
    };

    ObjectType objectType = ObjectType::BannerBottom;
    // The root canvas's rectangle: converts screen pixels into canvas units.
    Ref<RectTransform> canvasRect;
    // Moves the rectangle's lower offset instead of its anchored position.
    bool useOffsets = false;
    // Extra distance, canvas units.
    int addedHeight = 0;
    // Placed since the last enable or ResetPos.
    bool setPosition = false;
    // Gaps, screen pixels.
    float bannerPaddingBottom = -4.0f;
    float bannerPaddingTop = 4.0f;
    // The vertical anchored position the object was built with: its place without a banner.
    float newHeightInGame = 0.0f;
    Ref<RectTransform> rt;

    // The banner's height in screen pixels, recorded when the banner last became visible; none before
    // the banner has ever been visible. It stays for the rest of the process.
    static inline std::optional<float> bannerHeight;
    static std::optional<float> GetBannerHeight() { return bannerHeight; }

    // Canvas units per screen pixel; 0 without a canvas rectangle.
    float BannerHeightMulitplier() const;
    // Canvas units; 0 before a height is recorded.
    float BannerHeight() const;
    float PaddedBannerHeightBottom() const;
    float PaddedBannerHeightTop() const;

    // The object is placed again at the next frame.
    void ResetPos() { setPosition = false; }

    static void ResetForTests() { bannerHeight.reset(); }

protected:
    void Awake() override;
    void OnEnable() override { setPosition = false; }
    void Update() override;

private:
    void Place();
    void SetY(float y);
};
HOPLARK_TEST_RESET(Services, AdAdjuster, [] { AdAdjuster::ResetForTests(); });
