#pragma once
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"

class Scene;

// What the local advert layer draws for its banner: a full-width strip at the bottom or the top of the
// screen, its raw height converted to canvas units, shown exactly while the layer shows the banner,
// labelled as the stand-in advert it is.
// It catches no touches. Main thread, each frame.
class LocalBannerView : public Component {
public:
    // The view on a canvas of its own in the scene, over the game's screens.
    static LocalBannerView* Create(Scene& scene);

    Ref<RectTransform> canvasRect;
    Ref<Image> strip;
    Ref<Label> caption;

protected:
    void Update() override;
};
