/*
 * Maps a tween's linear progress to eased progress with one closed formula per curve and no state
 * between calls. The piecewise InOut curves join two halves at t = 0.5, the second mirroring the
 * first and ending at 1.
 */
#include "engine/Easing.h"

#include <cmath>

#include "engine/Mathf.h"

float Easing::Evaluate(Ease ease, float t) {
    // Input outside 0..1 is pinned to the ends, so a tween that overruns its duration stays at its
    // final value.
    t = Mathf::Clamp01(t);
    // Sets how far the Back curves overshoot: EaseOutBack at t = 0.5 has u = -0.5 and gives about
    // 1.088, already past 1.
    constexpr float back = 1.70158f;
    constexpr float backInOut = back * 1.525f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return t * (2.0f - t);
        // t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
        case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::EaseInOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::EaseInQuart: return t * t * t * t;
        case Ease::EaseOutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::EaseInOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::EaseOutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::EaseInSine: return 1.0f - std::cos(t * Mathf::PI / 2.0f);
        case Ease::EaseOutSine: return std::sin(t * Mathf::PI / 2.0f);
        case Ease::EaseInOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
        // The power alone gives 2^-10, about 0.001, at t = 0, so the end is set exactly; the other
        // Expo curves pin their ends likewise.
        case Ease::EaseInExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::EaseOutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::EaseInOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::EaseInBack: return (back + 1.0f) * t * t * t - back * t * t;
        case Ease::EaseOutBack: {
            float u = t - 1.0f;
            return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
        }
        case Ease::EaseInOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((backInOut + 1.0f) * 2.0f * t - backInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((backInOut + 1.0f) * (t * 2.0f - 2.0f) + backInOut) +
                          2.0f) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}
