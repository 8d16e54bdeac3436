/*
 * Steps an image through a list of sprites in a routine started on enable.
 */
#include "frontend/ImageLooper.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void ImageLooper::OnEnable() {
    if (Image* own = gameObject().GetComponent<Image>()) image = own;
    StartRoutine(Loop());
}

Routine ImageLooper::Loop() {
    for (;;) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (image) image->sprite = sprites[i];
            co_await RealSeconds(waitTime);
        }
        // With no sprites this is the loop's only wait; without it the routine would never yield.
        co_await NextFrame();
    }
}
