#include "platform/image/PngWriter.h"

#include <gtest/gtest.h>

#include "PngPixels.h"

namespace {

std::vector<uint8_t> DecodedPixels(const std::vector<uint8_t>& png, int width, int height) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = PngPixels(png, 4, w, h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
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
            noise = noise * 1103515245u + 12345u;
            image.pixels.push_back(y == 2   ? image.pixels[(y - 1) * w * 4 + x]
                                   : y == 4 ? static_cast<uint8_t>(noise >> 16)
                                            : static_cast<uint8_t>(x * 7 + y));
        }
    const std::vector<uint8_t> png = PngWriter::Encode(image);
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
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
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        screen.pixels[i] = static_cast<uint8_t>((i / 4) % 960 < 480 ? 40 + i % 4 : 200);
    const std::vector<uint8_t> flat = PngWriter::Encode(screen);
    EXPECT_LT(flat.size(), 32000u);
    EXPECT_EQ(DecodedPixels(flat, 960, 540), screen.pixels);
}
