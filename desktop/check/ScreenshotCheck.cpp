// hoplark_screenshot_check FILE [--top-bar] [--editor] [--test-play] [--view LOG [--pet-height MIN MAX]]: exit 0 when the PNG is a
// drawn screen a player can read, 1 when it is not:
// - at least four colours that each cover 0.5% of it (more than a sky, one floor and a shade);
// - no one colour covering over 85% of it (a flat fill);
// - with --top-bar, something drawn in the top bar's band (the top 8%);
// - with --view, the last "view:" line of the program's transcript LOG (the script's `print view`) must
//   show the pet on screen, its box (screen fractions) must hold colours of its own rather than the
//   picture's background, and with --pet-height its height must lie in MIN..MAX (fractions);
// - with --editor, the editor's toolbox column (the left 100 of 1280) and hierarchy column (the right
//   240) each drawn: several colours of their own, none covering almost all of it. --view is then not
//   needed (the editor shows no pet).
// - with --test-play, a test run's display: something drawn in the top band (its score panel), as
//   --top-bar; with --view the pet is checked as in a run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {
struct PetBox {
    bool found = false;
    float left = 0, right = 0, bottom = 0, top = 0;
};

// From "... pet NAME x L-R y B-T (height H); ...": the box, or not found ("no pet", "off screen").
PetBox ReadView(const char* path, std::string& line) {
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text))
        if (text.rfind("view:", 0) == 0) line = text;
    PetBox box;
    const std::size_t at = line.find(" x ");
    if (line.find("; pet ") == std::string::npos || at == std::string::npos) return box;
    box.found = std::sscanf(line.c_str() + at, " x %f-%f y %f-%f", &box.left, &box.right, &box.bottom, &box.top) == 4;
    return box;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hoplark_screenshot_check FILE [--top-bar] [--editor] [--test-play] [--view LOG [--pet-height MIN MAX]]\n");
        return 2;
    }
    bool topBar = false;
    bool editor = false;
    const char* viewLog = nullptr;
    float minHeight = 0.0f, maxHeight = 1.0f;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--top-bar") == 0) {
            topBar = true;
        } else if (std::strcmp(argv[i], "--editor") == 0) {
            editor = true;
        } else if (std::strcmp(argv[i], "--test-play") == 0) {
            topBar = true;
        } else if (std::strcmp(argv[i], "--view") == 0 && i + 1 < argc) {
            viewLog = argv[++i];
        } else if (std::strcmp(argv[i], "--pet-height") == 0 && i + 2 < argc) {
            minHeight = std::strtof(argv[i + 1], nullptr);
            maxHeight = std::strtof(argv[i + 2], nullptr);
            i += 2;
        } else {
            std::fprintf(stderr, "hoplark_screenshot_check: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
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
    const long area = static_cast<long>(w) * h;
    std::map<int, long> counts;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) ++counts[key(x, y)];
    }
    // Colours that cover at least 0.5% of the picture: anti-aliasing and specks do not count.
    int distinct = 0;
    long commonest = 0;
    std::vector<std::pair<long, int>> byCount;
    for (const auto& [colour, count] : counts) {
        distinct += count * 200 >= area;
        commonest = std::max(commonest, count);
        byCount.emplace_back(count, colour);
    }
    std::sort(byCount.rbegin(), byCount.rend());
    // The band's own most common colour is its background; drawn pixels differ from it.
    const int band = h * 8 / 100;
    std::map<int, long> bandCounts;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < w; ++x) ++bandCounts[key(x, y)];
    }
    long background = 0;
    for (const auto& [colour, count] : bandCounts) background = std::max(background, count);
    const long drawn = static_cast<long>(w) * band - background;

    int failed = 0;
    std::printf("%s: %d x %d, %d colours, the commonest %.0f%%, %ld drawn pixels in the top band\n", argv[1], w, h,
                distinct, 100.0 * static_cast<double>(commonest) / static_cast<double>(area), drawn);
    if (distinct < 4) {
        std::fprintf(stderr, "%s: looks blank (%d colours)\n", argv[1], distinct);
        failed = 1;
    }
    if (commonest * 100 > area * 85) {
        std::fprintf(stderr, "%s: looks flat (one colour covers most of it)\n", argv[1]);
        failed = 1;
    }
    if (topBar && drawn < 60) {
        std::fprintf(stderr, "%s: nothing drawn where the top bar belongs\n", argv[1]);
        failed = 1;
    }
    if (editor) {
        // A column is drawn when at least three colours each cover 1% of it and none covers 99%
        // (text is thin: a panel of labels is mostly its background).
        auto column = [&](const char* name, int x0, int x1) {
            std::map<int, long> columnCounts;
            for (int y = 0; y < h; ++y) {
                for (int x = x0; x < x1; ++x) ++columnCounts[key(x, y)];
            }
            const long columnArea = static_cast<long>(x1 - x0) * h;
            int colours = 0;
            long top = 0;
            for (const auto& [colour, count] : columnCounts) {
                colours += count * 100 >= columnArea;
                top = std::max(top, count);
            }
            std::printf("%s: %s column %d colours, the commonest %.0f%%\n", argv[1], name, colours,
                        100.0 * static_cast<double>(top) / static_cast<double>(std::max(1L, columnArea)));
            if (colours < 3 || top * 100 > columnArea * 99) {
                std::fprintf(stderr, "%s: the %s column looks undrawn\n", argv[1], name);
                failed = 1;
            }
        };
        column("toolbox", 0, std::max(1, w * 100 / 1280));
        column("hierarchy", w - std::max(1, w * 240 / 1280), w);
    } else if (viewLog) {
        std::string line;
        const PetBox pet = ReadView(viewLog, line);
        if (line.empty()) {
            std::fprintf(stderr, "%s: no `print view` line in %s\n", argv[1], viewLog);
            failed = 1;
        } else if (!pet.found) {
            std::fprintf(stderr, "%s: no pet on screen (%s)\n", argv[1], line.c_str());
            failed = 1;
        } else {
            const float height = pet.top - pet.bottom;
            // The box's pixels (rows run top down) against the picture's two commonest colours.
            const int x0 = std::clamp(static_cast<int>(pet.left * w), 0, w), x1 = std::clamp(static_cast<int>(pet.right * w), 0, w);
            const int y0 = std::clamp(static_cast<int>((1.0f - pet.top) * h), 0, h);
            const int y1 = std::clamp(static_cast<int>((1.0f - pet.bottom) * h), 0, h);
            long inBox = 0, own = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const int k = key(x, y);
                    ++inBox;
                    own += (byCount.empty() || k != byCount[0].second) && (byCount.size() < 2 || k != byCount[1].second);
                }
            }
            const double share = inBox ? static_cast<double>(own) / static_cast<double>(inBox) : 0.0;
            std::printf("%s: pet box %.2f of the height, %.0f%% of it in colours of its own\n", argv[1], height, 100.0 * share);
            if (height < minHeight || height > maxHeight) {
                std::fprintf(stderr, "%s: the pet is %.2f of the screen's height, not %.2f-%.2f\n", argv[1], height, minHeight,
                             maxHeight);
                failed = 1;
            }
            if (share < 0.25) {
                std::fprintf(stderr, "%s: the pet's box shows only the background\n", argv[1]);
                failed = 1;
            }
        }
    }
    stbi_image_free(pixels);
    return failed;
}
