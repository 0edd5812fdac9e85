#include "render/TextRasterizer.h"

#include <gtest/gtest.h>

namespace {

// The Hindi and Arabic fonts have no Latin letters; a key name in such a label must still
// be drawn, not left as the font's empty box (the same box for every missing letter, so
// two lines that differ in one Latin letter would draw alike).
TEST(TextRasterizer, LatinLettersInAHindiOrArabicLineAreDrawn) {
    const auto raster = TextRasterizer::Create();
    std::string error;
    ASSERT_TRUE(raster->Open(error)) << error;
    struct Case {
        TextScript script;
        const char *one, *other;
    };
    const Case cases[] = {
        {TextScript::Devanagari, "पैड a", "पैड b"},
        {TextScript::Devanagari, "'w' पहले से आगे बढ़ें के लिए है", "'q' पहले से आगे बढ़ें के लिए है"},
        {TextScript::Arabic, "وحدة التحكم a", "وحدة التحكم b"},
    };
    for (const Case& c : cases) {
        TextImage one, other;
        ASSERT_TRUE(raster->Draw(c.one, c.script, TextFace::Regular, 20, 0, TextAlign::Left, one));
        ASSERT_TRUE(
            raster->Draw(c.other, c.script, TextFace::Regular, 20, 0, TextAlign::Left, other));
        EXPECT_NE(one.pixels, other.pixels) << c.one;
        // Measured as drawn, so a label that fits is not cut.
        EXPECT_NEAR(raster->Width(c.one, c.script, TextFace::Regular, 20), one.width, 1) << c.one;
    }
}

}  // namespace
