#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.h"

// One 8-bit RGBA pixel.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Pixel&) const = default;
    static Pixel From(Color c) { return {c.Byte(c.r), c.Byte(c.g), c.Byte(c.b), c.Byte(c.a)}; }
};

enum class ScaleFilter { Nearest, Box };

// An RGBA8 picture, rows top to bottom, 4 bytes a pixel. Sizes run 1 .. MaxSide a side; a request
// outside that gives the empty image (0 x 0, logged).
class Texture2D {
public:
    static constexpr int MaxSide = 16384;

    Texture2D() = default;
    Texture2D(int width, int height, Color fill = Color::clear());

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }
    const std::vector<std::uint8_t>& bytes() const { return data; }
    std::vector<std::uint8_t>& bytes() { return data; }

    // Out-of-range reads give a transparent black pixel; out-of-range writes are ignored.
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel p);
    void Fill(Pixel p);

    // A copy of newWidth x newHeight. Nearest takes the source pixel under each target pixel's centre;
    // Box averages the source pixels each target pixel covers (by area), for smooth thumbnails.
    Texture2D Scaled(int newWidth, int newHeight, ScaleFilter filter = ScaleFilter::Box) const;

    // The part of this picture under the rectangle (x, y: its first pixel), clamped to the
    // picture and capped at maxSide per side; empty when nothing of it lies on the picture.
    Texture2D Cropped(int x, int y, int width, int height, int maxSide = MaxSide) const;

private:
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> data;
};
