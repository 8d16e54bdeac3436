/*
 * Encodes an image to PNG bytes in memory through an stb callback, then optionally hands the
 * finished bytes to WholeFile. An empty vector is the one failure signal between the two steps.
 */
#include "engine/Png.h"

#include <string_view>

#include "engine/Log.h"
#include "engine/WholeFile.h"

// The one translation unit that compiles the PNG writer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
// Appends instead of assigning, so the output stays right however many chunks stb passes; context
// is the vector given to the encoder.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> Png::Encode(const Texture2D& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) {
        Log::Warning("Png: cannot encode an empty image");
        return out;
    }
    // Four channels and unpadded rows: a 100-pixel-wide image has a stride of 400 bytes.
    int ok = stbi_write_png_to_func(Append, &out, image.width(), image.height(), 4, image.bytes().data(),
                                    image.width() * 4);
    if (!ok) {
        Log::Error("Png: encoding failed");
        // Partial output would look like success to WriteFile.
        out.clear();
    }
    return out;
}

bool Png::WriteFile(const Texture2D& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) return false;
    return WholeFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
