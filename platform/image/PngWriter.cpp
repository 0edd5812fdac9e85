/*
 * Encodes RGBA pixels to PNG bytes in memory and writes those bytes to disk as a separate step.
 * Write goes through Encode, so a picture that cannot be encoded is reported before the target
 * file is opened and truncated.
 */
#include "platform/image/PngWriter.h"

#include <fstream>

// The library's writer, compiled here only and kept to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Called by the encoder with its output; context is the vector Encode passed in, and the bytes are
// copied onto its end.
void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const RgbaImage& image) {
    // Flat UI pictures: the strongest deflate keeps them a few tens of kilobytes.
    stbi_write_png_compression_level = 9;
    std::vector<uint8_t> out;
    // Four channels and a row stride of width * 4: pixels must hold width * height * 4 bytes
    // without row padding.
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4,
                                image.pixels.data(), image.width * 4))
        return {};
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, const RgbaImage& image,
                      std::string& error) {
    const std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        error = "cannot encode the picture for " + file.string();
        return false;
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (stream)
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // A failed open skips the write above and ends up here too.
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
