/*
 * Checks pixel images from creation through scaling and cropping to PNG bytes, files and screen
 * captures. Images hold four bytes per pixel, row by row, and an empty image stands for failure in
 * creation, scaling and encoding. PNG output is read back with stb_image, a separate decoder, so a
 * mistake in the encoder cannot cancel itself out. The screen size, clear colour and capture
 * provider are static, so the capture test resets them at both ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Device.h"
#include "engine/Texture2D.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/ScreenCapture.h"

// The reader only checks what the writer made.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include "tests/support/TestFolder.h"
#pragma GCC diagnostic pop

namespace {
// Asks stb_image for four channels whatever the file holds, so the buffer has w * h * 4 bytes and
// matches the image's layout. Undecodable data gives an empty image, whose width then fails the
// caller's check.
Texture2D Decode(const std::vector<std::uint8_t>& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (!pixels) return {};
    Texture2D image(w, h);
    // The cast comes first so that the product is computed in size_t and not in int.
    std::copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4, image.bytes().begin());
    // stb_image allocated the buffer, so its own function frees it, after the copy.
    stbi_image_free(pixels);
    return image;
}

// Pixels with an even x + y are black, the others white, and all are opaque.
Texture2D Checker(int w, int h) {
    Texture2D image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetPixel(x, y, (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255});
        }
    }
    return image;
}
}  // namespace

TEST(Texture2DTest, PixelsAndBounds) {
    Texture2D image(3, 2, Color::red());
    EXPECT_EQ(image.bytes().size(), 3u * 2u * 4u);
    EXPECT_EQ(image.GetPixel(2, 1), (Pixel{255, 0, 0, 255}));
    image.SetPixel(1, 0, Pixel{1, 2, 3, 4});
    EXPECT_EQ(image.GetPixel(1, 0), (Pixel{1, 2, 3, 4}));
    // A write outside the image must not reach a neighbour: in a 3 wide image, x = 3 in row 0
    // would otherwise land on (0, 1).
    image.SetPixel(3, 0, Pixel{9, 9, 9, 9});  // ignored
    image.SetPixel(-1, 0, Pixel{9, 9, 9, 9});
    EXPECT_EQ(image.GetPixel(3, 0), (Pixel{0, 0, 0, 0}));
    // Byte 4 is the red of pixel (1, 0): (0 * 3 + 1) * 4 = 4, set to 1 above.
    EXPECT_EQ(image.bytes()[4], 1);  // row-major, RGBA

    // A zero side, a negative side and a side one above the maximum each give an empty image and
    // exactly one warning.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {Texture2D::MaxSide + 1, 1}}) {
        LogCapture log;
        EXPECT_TRUE(Texture2D(w, h).empty());
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
    }
}

TEST(Texture2DTest, NearestAndBoxScaling) {
    Texture2D checker = Checker(4, 4);
    // Each target pixel covers a 2 by 2 block with two black and two white pixels: 2 * 255 / 4 =
    // 127.5, rounded up to 128. Alpha is 255 throughout and stays so.
    Texture2D half = checker.Scaled(2, 2, ScaleFilter::Box);
    ASSERT_EQ(half.width(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_EQ(half.GetPixel(x, y), (Pixel{128, 128, 128, 255})) << x << "," << y;
    }
    Texture2D nearest = checker.Scaled(2, 2, ScaleFilter::Nearest);
    // Centres of the target pixels fall on source pixels (1,1), (3,1), (1,3), (3,3): all even sums.
    EXPECT_EQ(nearest.GetPixel(0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(nearest.GetPixel(1, 1), (Pixel{0, 0, 0, 255}));

    // Enlarging keeps the pixels as blocks, with either filter.
    Texture2D two(2, 1);
    two.SetPixel(0, 0, Pixel{10, 20, 30, 255});
    // Alpha 0 with a visible colour: the box filter must keep the colour of a fully transparent
    // pixel.
    two.SetPixel(1, 0, Pixel{200, 100, 50, 0});
    for (ScaleFilter filter : {ScaleFilter::Nearest, ScaleFilter::Box}) {
        // At twice the size, target columns 0 and 1 come from source column 0, and columns 2 and 3
        // from source column 1.
        Texture2D big = two.Scaled(4, 2, filter);
        EXPECT_EQ(big.GetPixel(1, 1), (Pixel{10, 20, 30, 255}));
        EXPECT_EQ(big.GetPixel(2, 0), (Pixel{200, 100, 50, 0}));
    }
    // Non-integer ratio: 3 -> 2 weighs the middle source pixel half to each side.
    Texture2D row(3, 1);
    row.SetPixel(0, 0, Pixel{0, 0, 0, 255});
    row.SetPixel(1, 0, Pixel{90, 90, 90, 255});
    row.SetPixel(2, 0, Pixel{180, 180, 180, 255});
    Texture2D two3 = row.Scaled(2, 1, ScaleFilter::Box);
    EXPECT_EQ(two3.GetPixel(0, 0).r, 30);   // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(two3.GetPixel(1, 0).r, 150);  // (90 * 0.5 + 180 * 1) / 1.5

    LogCapture log;
    // A zero target size and an empty source both give an empty image.
    EXPECT_TRUE(checker.Scaled(0, 2).empty());
    EXPECT_TRUE(Texture2D().Scaled(2, 2).empty());
}

TEST(PngTest, EncodesAndRoundTrips) {
    // Unequal sides would show swapped dimensions, and alphas of 0, 128 and 255 show that
    // transparency survives the round trip.
    Texture2D image(5, 3, Color::clear());
    image.SetPixel(0, 0, Pixel{255, 0, 0, 255});
    image.SetPixel(4, 2, Pixel{0, 0, 255, 128});
    std::vector<std::uint8_t> png = Png::Encode(image);
    ASSERT_GT(png.size(), 8u);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    Texture2D back = Decode(png);
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    EXPECT_EQ(back.bytes(), image.bytes());

    LogCapture log;
    EXPECT_TRUE(Png::Encode(Texture2D()).empty());
}

TEST(PngTest, WritesTheFileWhole) {
    auto folder = TestFolder::NewPath("png");
    std::filesystem::remove_all(folder);
    // The "shots" folder does not exist yet, so WriteFile has to create it.
    auto file = folder / "shots" / "cover.png";
    Texture2D image = Checker(8, 8);
    ASSERT_TRUE(Png::WriteFile(image, file));
    // The second picture is 4 wide against 8, so the decoded width tells which write the file
    // holds.
    ASSERT_TRUE(Png::WriteFile(image.Scaled(4, 4), file));  // replaces
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Decode(bytes).width(), 4);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / "shots")) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind

    LogCapture log;
    // Here cover.png is a file used as a folder, so the path cannot be created: the write returns
    // false and logs an error.
    EXPECT_FALSE(Png::WriteFile(image, folder / "shots" / "cover.png" / "inside-a-file.png"));
    EXPECT_GE(log.CountLevel(LogLevel::Error), 1u);
    std::filesystem::remove_all(folder);
}

TEST(ScreenCaptureTest, HeadlessFillAndProvider) {
    Device::ResetForTests();
    ScreenCapture::ResetForTests();
    Device::SetScreenSize(90, 160);
    ScreenCapture::SetClearColor(Color::FromBytes(10, 20, 30));
    Texture2D shot = ScreenCapture::Capture();
    ASSERT_EQ(shot.width(), 90);
    ASSERT_EQ(shot.height(), 160);
    // Without a provider the capture is the screen size filled with the clear colour.
    EXPECT_EQ(shot.GetPixel(45, 80), (Pixel{10, 20, 30, 255}));

    ScreenCapture::SetProvider([](int w, int h) { return Texture2D(w, h, Color::red()); });
    EXPECT_EQ(ScreenCapture::Capture().GetPixel(0, 0), (Pixel{255, 0, 0, 255}));
    // A provider that returns 2 by 2 for a 90 by 160 screen is not used: the capture falls back to
    // the clear colour and warns once.
    ScreenCapture::SetProvider([](int, int) { return Texture2D(2, 2, Color::red()); });
    LogCapture log;
    shot = ScreenCapture::Capture();
    EXPECT_EQ(shot.width(), 90);
    EXPECT_EQ(shot.GetPixel(0, 0), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
    ScreenCapture::ResetForTests();
    Device::ResetForTests();
}

// Red holds a pixel's x and green its y, so the first pixel of a crop tells where in the source it
// began. Width and height are cut to the picture before the cap applies. From (-3, -2) with size 6
// by 5, only columns 0 to 2 and rows 0 to 2 lie inside, which gives 3 by 3 from (0, 0). In the
// capped case 8 by 6 becomes 4 by 4.
TEST(Texture2DCropTest, TheRectangleIsClampedToThePictureAndCapped) {
    Texture2D image(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) image.SetPixel(x, y, Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    struct Case {
        int x, y, w, h, cap;
        int outW, outH;
        Pixel first;
    };
    const Case cases[] = {
        {2, 1, 3, 2, Texture2D::MaxSide, 3, 2, Pixel{2, 1, 0, 255}},  // inside
        {-3, -2, 6, 5, Texture2D::MaxSide, 3, 3, Pixel{0, 0, 0, 255}},  // past the bottom left
        {5, 4, 100, 100, Texture2D::MaxSide, 3, 2, Pixel{5, 4, 0, 255}},  // past the top right
        {0, 0, 8, 6, 4, 4, 4, Pixel{0, 0, 0, 255}},  // capped
        {0, 0, 2147483647, 2147483647, Texture2D::MaxSide, 8, 6, Pixel{0, 0, 0, 255}},  // no overflow
        {9, 0, 3, 3, Texture2D::MaxSide, 0, 0, Pixel{}},  // off the picture
        {0, 0, -4, 3, Texture2D::MaxSide, 0, 0, Pixel{}},  // negative size
    };
    for (const Case& c : cases) {
        const Texture2D crop = image.Cropped(c.x, c.y, c.w, c.h, c.cap);
        EXPECT_EQ(crop.width(), c.outW) << c.x << "," << c.y;
        EXPECT_EQ(crop.height(), c.outH) << c.x << "," << c.y;
        if (!crop.empty()) {
            EXPECT_EQ(crop.GetPixel(0, 0), c.first) << c.x << "," << c.y;
        }
    }
    const Texture2D inside = image.Cropped(2, 1, 3, 2);
    // Crop pixel (2, 1) is source pixel (2 + 2, 1 + 1) = (4, 2), so rows advance by the source's
    // width and not the crop's.
    EXPECT_EQ(inside.GetPixel(2, 1), (Pixel{4, 2, 0, 255}));
}
