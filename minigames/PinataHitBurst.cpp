/*
 * Spreads a ring of images outward from one centre and fades them over a fixed time. Play shows
 * the pieces at the start position, Update turns elapsed time into progress, and the burst ends
 * hidden, by timeout or on disable.
 */
#include "minigames/PinataHitBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace {
constexpr float TwoPi = 6.2831853f;
}  // namespace

void PinataHitBurst::Play() {
    elapsed = 0.0f;
    playing = true;
    for (const Ref<Image>& piece : pieces)
        if (Image* image = piece.Get()) image->gameObject().SetActive(true);
    Place(0.0f);
}

void PinataHitBurst::Update() {
    if (!playing) return;
    elapsed += Time::deltaTime();
    // Leaving here at the end also keeps a zero duration away from the division below.
    if (elapsed >= duration) {
        HidePieces();
        return;
    }
    Place(elapsed / duration);
}

void PinataHitBurst::OnDisable() { HidePieces(); }

// Out fast, then slowing, fading as they go; every other piece flies a little shorter.
void PinataHitBurst::Place(float progress) {
    // Halfway through, this is 1 - 0.25 = 0.75, so with a reach of 260 even pieces are 195 units
    // out and odd ones 136.5.
    const float out = 1.0f - (1.0f - progress) * (1.0f - progress);
    const std::size_t count = pieces.size();
    for (std::size_t i = 0; i < count; ++i) {
        Image* image = pieces[i].Get();
        RectTransform* rect = image ? image->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(count);
        const float distance = reach * out * (i % 2 == 0 ? 1.0f : 0.7f);
        rect->SetAnchoredPosition({std::cos(angle) * distance, std::sin(angle) * distance});
        image->color.a = std::clamp(1.0f - progress, 0.0f, 1.0f);
    }
}

void PinataHitBurst::HidePieces() {
    playing = false;
    for (const Ref<Image>& piece : pieces)
        if (Image* image = piece.Get()) image->gameObject().SetActive(false);
}
