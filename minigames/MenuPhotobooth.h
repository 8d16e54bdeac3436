#pragma once
#include "engine/Object.h"
#include "frontend/IMenu.h"

class PhotoBooth;

// The photo booth; the interstitial timer runs while its panel shows. Other screens reach the sticker
// collection through photoBoothData, set by the booth's walk.
class MenuPhotobooth : public IMenu {
public:
    Ref<PhotoBooth> photoBoothData;

    // Ends the booth as the house's activity before leaving, so later activities may start.
    void OnBackButtonPressed() override;
};
