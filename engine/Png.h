#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Image.h"

// PNG encoding of RGBA8 images. Any thread.
class Png {
public:
    // The PNG file's bytes; empty for an empty image or when encoding fails (logged).
    static std::vector<std::uint8_t> Encode(const Image& image);
    // Written whole (temporary file, flush, rename); false (logged) when anything failed.
    static bool WriteFile(const Image& image, const std::filesystem::path& path);
};
