/*
 * Moves an interface object vertically by the banner's size. Update decides whether a frame needs
 * placing, Place picks the target height and SetY writes it. The recorded banner height is static,
 * so one recording serves the adjusters together.
 */
#include "services/AdAdjuster.h"

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "platform/KVAdMobManager.h"

void AdAdjuster::Awake() {
    rt = gameObject().GetComponent<RectTransform>();
    // Read before Place can move the object: later placements start from this height, and reading
    // it after a move would add up the shifts.
    if (RectTransform* own = rt.Get()) newHeightInGame = own->anchoredPosition().y;
}

float AdAdjuster::BannerHeightMulitplier() const {
    // A canvas 1920 units high on a 960-pixel screen gives 2 units per pixel.
    const RectTransform* canvas = canvasRect.Get();
    // The device refuses screen sizes below 1 pixel.
    return canvas ? canvas->size().y / static_cast<float>(Device::ScreenHeight()) : 0.0f;
}

float AdAdjuster::BannerHeight() const { return BannerHeightMulitplier() * bannerHeight.value_or(0.0f); }

float AdAdjuster::PaddedBannerHeightBottom() const {
    const float height = BannerHeight();
    // At 2 units per pixel, a 100-pixel banner with a padding of -4 gives 200 - 8 = 192.
    return height <= 0.0f ? 0.0f : height + BannerHeightMulitplier() * bannerPaddingBottom;
}

float AdAdjuster::PaddedBannerHeightTop() const {
    const float height = BannerHeight();
    return height <= 0.0f ? 0.0f : height + BannerHeightMulitplier() * bannerPaddingTop;
}

void AdAdjuster::Update() {
    if (!bannerHeight || (!KVAdMobManager::Banner::IsBannerShowing && setPosition)) return;
    Place();
    setPosition = true;
}

void AdAdjuster::Place() {
    if (!KVAdMobManager::Banner::IsLoaded) return;
    if (!KVAdMobManager::Banner::IsBannerShowing || SaveData::PurchasedIAP() || !TempData::NotPlayPassOrPcUser() ||
        !RemoteConfigData::KillSwitchBanner()) {
        SetY(newHeightInGame);
        return;
    }
    switch (objectType) {
        case ObjectType::BannerBottom:
            SetY(PaddedBannerHeightBottom() + static_cast<float>(addedHeight));
            break;
        case ObjectType::BannerTop:
        case ObjectType::InGameObjects:
            // A built height of 500, a padded height of 208 and an addedHeight of 10 give 500 -
            // (208 - 10) = 302.
            SetY(newHeightInGame - (PaddedBannerHeightTop() - static_cast<float>(addedHeight)));
            break;
    }
}

void AdAdjuster::SetY(float y) {
    RectTransform* own = rt.Get();
    if (!own) return;
    if (useOffsets) own->SetOffsetMin({own->offsetMin().x, y});
    else own->SetAnchoredPosition({own->anchoredPosition().x, y});
}
