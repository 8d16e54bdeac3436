/*
 * Holds a colour as four floats and converts it to and from 8-bit channels. The constructor and
 * FromBytes store values as given; range is enforced only where Lerp clamps its factor and Byte
 * clamps the channel.
 */
#pragma once
#include <cstdint>

#include "engine/Mathf.h"

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color x, Color y, float t) {
        // A factor of 1.5 acts as 1, so blending never runs past y.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 8-bit channels, as colours are written in data files.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    std::uint8_t Byte(float channel) const {
        // Adding 0.5 rounds to nearest, since the cast truncates: 0.5 gives 127.5 + 0.5 = 128.
        // Clamping first keeps finite values within what a byte can hold.
        return static_cast<std::uint8_t>(Mathf::Clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    bool operator==(const Color& o) const {
        return Mathf::Approximately(r, o.r) && Mathf::Approximately(g, o.g) && Mathf::Approximately(b, o.b) &&
               Mathf::Approximately(a, o.a);
    }
};
