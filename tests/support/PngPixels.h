#pragma once
// Reads back the pixels of a PNG the game wrote, with a decoder of its own (stb_image).
#include <cstdint>
#include <vector>

// The pixels, `channels` bytes each (3: RGB, 4: RGBA), rows top to bottom; empty when the
// bytes are not a PNG the decoder can read.
std::vector<uint8_t> PngPixels(const std::vector<uint8_t>& png, int channels, int& width,
                               int& height);
