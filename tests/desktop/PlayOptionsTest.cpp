#include <gtest/gtest.h>

#include "desktop/IconPainter.h"
#include "desktop/PlayOptions.h"
#include "desktop/PngWriter.h"

TEST(PlayOptions, ReadsTheWindowAndScreenshotWords) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(PlayOptions::Parse({"--fullscreen", "--size", "800x600", "--seed", "9", "--script",
                                    "a.txt", "--screenshot", "a.png"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.common.seed, 9u);
    EXPECT_EQ(o.script->string(), "a.txt");
    EXPECT_EQ(o.screenshot->string(), "a.png");
}

TEST(PlayOptions, RefusesBadWordsNamingThem) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--size", "800"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "not '10x10'"},
        {{"--size", "800x600x2"}, "--size takes"},
        {{"--windowed", "--fullscreen"}, "exclude each other"},
        {{"--script", "a.txt"}, "go together"},
        {{"--screenshot", "a.png"}, "go together"},
        {{"extra"}, "unexpected word 'extra'"},
    };
    for (const auto& [args, message] : cases) {
        PlayOptions o;
        std::string error;
        EXPECT_FALSE(PlayOptions::Parse(args, o, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(IconPainter, SpriteNamesPickIconsWithoutCatchingLookalikeWords) {
    const std::pair<const char*, IconShape> cases[] = {
        {"Crosshair", IconShape::Crosshair},    {"cross_Btn", IconShape::Cross},
        {"StartBtn", IconShape::Panel},         {"star_full", IconShape::Star},
        {"menu_background", IconShape::Panel},  {"back_arrow", IconShape::Arrow},
        {"CoinIcon", IconShape::Coin},          {"lock", IconShape::Lock},
        {"ScopeOverlay", IconShape::ScopeRing}, {"", IconShape::Panel},
    };
    for (const auto& [name, shape] : cases) EXPECT_EQ(IconPainter::ShapeFor(name), shape) << name;
}

TEST(PngWriter, StoresEveryPixelInAValidStream) {
    RgbaImage image{3, 2, {}};
    for (int i = 0; i < 3 * 2 * 4; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 10));
    const std::vector<uint8_t> png = PngWriter::Encode(image);
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 57u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    EXPECT_EQ(png[19], 3);  // width, big-endian
    EXPECT_EQ(png[23], 2);  // height
    // IDAT: zlib header, one final stored block of 2 rows x (1 filter byte + 12 bytes).
    const size_t idat = 8 + 25;
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    const uint8_t* z = &png[idat + 8];
    EXPECT_EQ(z[2], 1);   // the last block
    EXPECT_EQ(z[3], 26);  // its length
    EXPECT_EQ(z[7], 0);   // row 0's filter byte, then its pixels
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.begin() + 12, z + 8));
    EXPECT_TRUE(std::equal(image.pixels.begin() + 12, image.pixels.end(), z + 21));
    // The file ends with the fixed IEND chunk.
    const std::vector<uint8_t> iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_TRUE(std::equal(iend.begin(), iend.end(), png.end() - 12));
}
