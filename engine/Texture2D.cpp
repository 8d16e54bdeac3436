/*
 * Stores, reads, scales and crops pixels held in one tightly packed byte array, where pixel (x, y)
 * begins at (y * w + x) * 4. The sizing constructor is the gate for dimensions: a refused size
 * leaves w, h and the array at zero, and Scaled relies on that to detect a bad target. Scaled and
 * Cropped leave the source untouched and build a new picture. Scaled goes through GetPixel and
 * SetPixel, while Cropped copies whole row pieces.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace {
bool ValidSize(int width, int height) {
    // At the upper limit a picture takes 16384 * 16384 * 4 bytes, which is 1 GiB.
    return width >= 1 && height >= 1 && width <= Texture2D::MaxSide && height <= Texture2D::MaxSide;
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color fill) {
    if (!ValidSize(width, height)) {
        Log::Warning("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    w = width;
    h = height;
    data.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    Fill(Pixel::From(fill));
}

Pixel Texture2D::GetPixel(int x, int y) const {
    // This check also covers the empty image: w and h are 0, so no coordinate reaches the array.
    if (x < 0 || y < 0 || x >= w || y >= h) return Pixel{0, 0, 0, 0};
    // With w = 4, pixel (1, 2) is number 2 * 4 + 1 = 9 and starts at byte 36.
    const std::uint8_t* p = &data[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Pixel px) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &data[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    p[0] = px.r;
    p[1] = px.g;
    p[2] = px.b;
    p[3] = px.a;
}

void Texture2D::Fill(Pixel px) {
    for (std::size_t i = 0; i < data.size(); i += 4) {
        data[i] = px.r;
        data[i + 1] = px.g;
        data[i + 2] = px.b;
        data[i + 3] = px.a;
    }
}

Texture2D Texture2D::Scaled(int newWidth, int newHeight, ScaleFilter filter) const {
    if (empty()) {
        Log::Warning("Texture2D: cannot scale an empty image");
        return {};
    }
    Texture2D out(newWidth, newHeight);
    // The constructor has already logged the refused size; leaving here keeps a zero size out of
    // the divisions below.
    if (out.empty()) return out;
    // Source pixels per target pixel along each axis: above 1 when shrinking, below 1 when
    // enlarging.
    const double sx = static_cast<double>(w) / newWidth;
    const double sy = static_cast<double>(h) / newHeight;
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            if (filter == ScaleFilter::Nearest) {
                // Adding 0.5 samples at the target pixel's centre. Going from 4 to 2 wide, sx is
                // 2, so targets 0 and 1 read source columns 1 and 3. The min keeps a product
                // rounded up to w inside the picture.
                int srcX = std::min(w - 1, static_cast<int>((x + 0.5) * sx));
                int srcY = std::min(h - 1, static_cast<int>((y + 0.5) * sy));
                out.SetPixel(x, y, GetPixel(srcX, srcY));
                continue;
            }
            // The target pixel covers [x0, x1) x [y0, y1) of the source; weigh each source pixel by overlap.
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            double sum[4] = {0, 0, 0, 0};
            double total = 0;
            // Rows run from the one holding y0 to the last one touched before y1; ceil takes in a
            // partly covered last row, and min stops rounding from going past the picture.
            for (int py = static_cast<int>(y0); py < std::min(h, static_cast<int>(std::ceil(y1))); ++py) {
                double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                if (wy <= 0) continue;
                for (int px = static_cast<int>(x0); px < std::min(w, static_cast<int>(std::ceil(x1))); ++px) {
                    // Length of the overlap along x. Going from 3 to 2 wide, sx is 1.5: target 0
                    // takes source 0 with weight 1 and source 1 with 0.5, and target 1 takes
                    // source 1 with 0.5 and source 2 with 1.
                    double wx = std::min<double>(px + 1, x1) - std::max<double>(px, x0);
                    if (wx <= 0) continue;
                    Pixel p = GetPixel(px, py);
                    double weight = wx * wy;
                    sum[0] += p.r * weight;
                    sum[1] += p.g * weight;
                    sum[2] += p.b * weight;
                    sum[3] += p.a * weight;
                    total += weight;
                }
            }
            auto channel = [&](int i) {
                // Dividing by the weight actually gathered keeps the average right where the
                // window was cut at an edge. Values 0 and 90 with weights 1 and 0.5 give 45 / 1.5
                // = 30.
                return static_cast<std::uint8_t>(std::clamp(std::lround(sum[i] / total), 0L, 255L));
            };
            out.SetPixel(x, y, Pixel{channel(0), channel(1), channel(2), channel(3)});
        }
    }
    return out;
}

Texture2D Texture2D::Cropped(int x, int y, int width, int height, int maxSide) const {
    // 64-bit edges: a rectangle computed from outside sizes may reach past the int range.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    // A negative x shortens the result instead of shifting it: x = -10 and width = 50 on a picture
    // 100 wide give x0 = 0 and x1 = 40. A negative width counts as 0.
    const long long x1 = std::min<long long>(static_cast<long long>(x) + std::max(width, 0), w);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + std::max(height, 0), h);
    const long long cap = std::clamp(maxSide, 0, MaxSide);
    // The cap cuts off the right and bottom and does not scale, so the top-left part is kept.
    const int cw = static_cast<int>(std::min(x1 - x0, cap)), ch = static_cast<int>(std::min(y1 - y0, cap));
    // Leaving before the constructor means a miss gives an empty picture without a log line.
    if (cw <= 0 || ch <= 0) return {};
    Texture2D out(cw, ch);
    const auto rowBytes = static_cast<std::size_t>(cw) * 4;
    for (int row = 0; row < ch; ++row) {
        // Byte offset of the row's first wanted pixel. With w = 100, x0 = 5, y0 = 2 and row = 1 it
        // is (3 * 100 + 5) * 4 = 1220.
        const std::size_t from = ((static_cast<std::size_t>(y0) + static_cast<std::size_t>(row)) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x0)) * 4;
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    out.data.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
    }
    return out;
}
