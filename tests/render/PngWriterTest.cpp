/*
 * Checks the PNG encoder by undoing its work: a small decoder inflates the stream with zlib,
 * reverses the row filters and must return the original bytes. It expects a single IDAT chunk
 * straight after IHDR, and returns an empty vector for any other layout, which then fails the
 * comparison. One picture mixes kinds of rows, and a larger flat one also limits the encoded size.
 */
#include "render/PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

namespace {

// The IDAT payload of an encoded picture, inflated, and its rows unfiltered.
std::vector<uint8_t> DecodedPixels(const std::vector<uint8_t>& png, int width, int height) {
    // IHDR takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of checksum.
    const size_t idat = 8 + 25;  // the signature and the IHDR chunk
    if (png.size() < idat + 12 ||
        std::string(png.begin() + idat + 4, png.begin() + idat + 8) != "IDAT")
        return {};
    const uint32_t length =
        (png[idat] << 24) | (png[idat + 1] << 16) | (png[idat + 2] << 8) | png[idat + 3];
    const size_t stride = static_cast<size_t>(width) * 4;
    // Each row carries one filter type byte ahead of its pixels, so 37 x 5 pixels inflate to (148
    // + 1) * 5 = 745 bytes.
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf size = static_cast<uLongf>(raw.size());
    // The size goes in as the buffer's capacity and comes back as the bytes written, so a stream
    // that is too short is rejected too.
    if (uncompress(raw.data(), &size, &png[idat + 8], length) != Z_OK || size != raw.size())
        return {};
    std::vector<uint8_t> pixels(stride * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t type = raw[y * (stride + 1)];
        const uint8_t* f = &raw[y * (stride + 1) + 1];
        uint8_t* row = &pixels[y * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The neighbours left, above and above left come from bytes already decoded, so rows
            // must run top down and bytes left to right. Outside the picture they count as 0.
            const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0,
                      c = up && i >= 4 ? up[i - 4] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                      pc = std::abs(p - c);
            // Ties go to left, then above, then above left. With a = 10, b = 20, c = 10, p is 20
            // and b is chosen.
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int predicted = type == 1   ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                  : type == 4 ? paeth
                                              : 0;
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<uint8_t>(f[i] + predicted);
        }
    }
    return pixels;
}

}  // namespace

TEST(PngWriter, EveryPixelComesBackFromTheStreamAndFlatPicturesStaySmall) {
    // Rows that suit different filters: a ramp, a copy of the row above, noise.
    const int w = 37, h = 5;
    RgbaImage image{w, h, {}};
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) {
            // The fixed seed gives the same noise on every run.
            noise = noise * 1103515245u + 12345u;
            image.pixels.push_back(y == 2   ? image.pixels[(y - 1) * w * 4 + x]
                                   : y == 4 ? static_cast<uint8_t>(noise >> 16)
                                            : static_cast<uint8_t>(x * 7 + y));
        }
    const std::vector<uint8_t> png = PngWriter::Encode(image);
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 57 is 8 + 25 + 12 + 12, the size with an empty IDAT; stopping here keeps the reads below in
    // range.
    ASSERT_GT(png.size(), 57u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    EXPECT_EQ(png[19], w);  // width, big-endian
    EXPECT_EQ(png[23], h);  // height
    EXPECT_EQ(DecodedPixels(png, w, h), image.pixels);
    // The file ends with the fixed IEND chunk.
    const std::vector<uint8_t> iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_TRUE(std::equal(iend.begin(), iend.end(), png.end() - 12));

    // A screen of flat panels, as the menu is: a few tens of kilobytes, not its 2 MB of
    // pixels.
    RgbaImage screen{960, 540, std::vector<uint8_t>(960 * 540 * 4)};
    // i / 4 is the pixel number, so the left half holds bytes 40 to 43 and the right half 200.
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        screen.pixels[i] = static_cast<uint8_t>((i / 4) % 960 < 480 ? 40 + i % 4 : 200);
    const std::vector<uint8_t> flat = PngWriter::Encode(screen);
    EXPECT_LT(flat.size(), 32000u);
    EXPECT_EQ(DecodedPixels(flat, 960, 540), screen.pixels);
}
