// hoplark_screenshot_check FILE [--top-bar]: exit 0 when the PNG is a drawn screen, not a blank one:
// at least three colours that each cover 0.1% of it, and with --top-bar something drawn in the top
// bar's band (the top 8%).
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hoplark_screenshot_check FILE [--top-bar]\n");
        return 2;
    }
    const bool topBar = argc > 2 && std::strcmp(argv[2], "--top-bar") == 0;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
    if (!pixels) {
        std::fprintf(stderr, "%s: not a PNG (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    auto key = [&](int x, int y) {
        const unsigned char* p = pixels + 3 * (static_cast<long>(y) * w + x);
        return (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);  // 5 bits a channel
    };
    // Colours that cover at least 0.1% of the picture: anti-aliasing alone does not count.
    std::map<int, long> counts;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) ++counts[key(x, y)];
    }
    int distinct = 0;
    for (const auto& [colour, count] : counts) distinct += count * 1000 >= static_cast<long>(w) * h;
    // The band's own most common colour is its background; drawn pixels differ from it.
    long drawn = 0;
    const int band = h * 8 / 100;
    std::map<int, long> bandCounts;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < w; ++x) ++bandCounts[key(x, y)];
    }
    long background = 0;
    for (const auto& [colour, count] : bandCounts) background = std::max(background, count);
    drawn = static_cast<long>(w) * band - background;
    stbi_image_free(pixels);

    std::printf("%s: %d x %d, %d colours, %ld drawn pixels in the top band\n", argv[1], w, h, distinct, drawn);
    if (distinct < 3) {
        std::fprintf(stderr, "%s: looks blank (%d colours)\n", argv[1], distinct);
        return 1;
    }
    if (topBar && drawn < 60) {
        std::fprintf(stderr, "%s: nothing drawn where the top bar belongs\n", argv[1]);
        return 1;
    }
    return 0;
}
