/*
 * Shows a splat with a random turn, size and fade time, then lowers its alpha until it is gone.
 * ActivateSplat clears ready, Update feeds Fade, and Fade sets ready again at the end, after which
 * it leaves the image alone.
 */
#include "minigames/Splat.h"

#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Transform.h"

void Splat::ActivateSplat(Color colour, Vector3 position) {
    color = colour;
    if (Image* image = splatImg.Get()) image->color = colour;
    Transform& t = transform();
    t.SetPosition(position);
    t.SetRotation(Quaternion::Euler(0.0f, 0.0f, static_cast<float>(Random::Range(0, 360))));
    const float scale = Random::Range(1.0f, 2.0f);
    t.localScale = Vector3{scale, scale, scale};
    ready = false;
    elapsed = 0.0f;
    fadeTime = Random::Range(3.0f, 6.0f);
}

void Splat::Fade(float seconds) {
    if (ready) return;
    if (elapsed < fadeTime) {
        elapsed += seconds;
        Color faded = color;
        // Replaces the colour's own alpha: 1 s into a 4 s fade gives 0.75. The last step can
        // overshoot, hence the clamp.
        faded.a = 1.0f - elapsed / fadeTime;
        if (faded.a < 0.0f) faded.a = 0.0f;
        if (Image* image = splatImg.Get()) image->color = faded;
        return;
    }
    if (Image* image = splatImg.Get()) image->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ready = true;
}

void Splat::Update() { Fade(TempData::deltaTime); }
