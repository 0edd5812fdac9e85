/*
 * Decodes a PNG from memory with stb_image, compiled in here as static functions, and copies the
 * pixels into a vector.
 */
#include "PngPixels.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

std::vector<uint8_t> PngPixels(const std::vector<uint8_t>& png, int channels, int& width,
                               int& height) {
    // Receives the channel count of the PNG itself; the pixels come back converted to `channels`,
    // which therefore sizes the copy.
    int stored = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &stored, channels);
    if (!pixels) return {};
    std::vector<uint8_t> out(pixels, pixels + static_cast<size_t>(width) * height * channels);
    stbi_image_free(pixels);
    return out;
}
