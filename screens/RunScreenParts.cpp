/*
 * Answers whether the loading cover is visible and fades images in for the run screens.
 */
#include "screens/RunScreenParts.h"

#include <algorithm>

#include "core/GameLoadingScreen.h"
#include "core/TempData.h"
#include "engine/Image.h"

namespace RunScreenParts {

bool LoadingCoverShowing() {
    GameLoadingScreen* loading = GameLoadingScreen::instance.Get();
    Image* cover = loading ? loading->fauxLoadingPanel.Get() : nullptr;
    return cover && cover->gameObject().activeInHierarchy();
}

Routine RaiseAlpha(Ref<Image> image, float to, float seconds) {
    if (Image* i = image.Get()) i->color.a = 0.0f;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += TempData::deltaTime;
        // Fetched anew each frame, as the image may be gone; the cap stops a long last frame
        // overshooting `to`.
        if (Image* i = image.Get()) i->color.a = to * std::min(elapsed / seconds, 1.0f);
    }
}

}  // namespace RunScreenParts
