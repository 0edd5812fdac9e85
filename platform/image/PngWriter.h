#pragma once
// PngWriter: writes RGBA pixels as a PNG file (8-bit RGBA) through stb_image_write, each
// row with the filter that suits it, so flat UI pictures stay a few tens of kilobytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel
    // The pixel at (x, y) with y counted from the bottom, as screen points are.
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    }
};

class PngWriter {
public:
    // False with `error` when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const RgbaImage& image,
                      std::string& error);
    // The file's bytes; empty only when the encoder cannot get the memory it needs.
    static std::vector<uint8_t> Encode(const RgbaImage& image);
};
