#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Texture2D.h"

// PNG encoding of RGBA8 images. Any thread.
class Png {
public:
    // The PNG file's bytes; empty for an empty image or when encoding fails (logged).
    static std::vector<std::uint8_t> Encode(const Texture2D& image);
    // Written whole (temporary file, flush, rename); false (logged) when anything failed.
    static bool WriteFile(const Texture2D& image, const std::filesystem::path& path);
};
