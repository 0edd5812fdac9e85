/*
 * Checks Color arithmetic with exact comparisons, so the inputs are chosen to give results without
 * rounding error. Alpha is blended, scaled, added and subtracted like the other channels.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

TEST(ColorTest, LerpBlendsAllChannelsAndClampsT) {
    const Color from(0, 0.5f, 1, 0), to(1, 0.5f, 0, 1);
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(from, to, 3), to);
    EXPECT_EQ(Color::Lerp(from, to, -3), from);
}

TEST(ColorTest, OperatorsWorkPerChannel) {
    // Dyadic values keep every result exact.
    const Color c(0.25f, 0.5f, 0.75f, 0.5f);
    EXPECT_EQ(c * 0.5f, Color(0.125f, 0.25f, 0.375f, 0.25f));
    EXPECT_EQ(0.5f * c, Color(0.125f, 0.25f, 0.375f, 0.25f));
    EXPECT_EQ(c * Color(1, 0, 0.5f, 2), Color(0.25f, 0, 0.375f, 1));
    EXPECT_EQ(c + Color(0.5f, 0.25f, 0.125f, 0.5f), Color(0.75f, 0.75f, 0.875f, 1));
    EXPECT_EQ(c - Color(0.25f, 0.5f, 0.5f, 0.5f), Color(0, 0, 0.25f, 0));
    // The three-argument constructor sets alpha to 1, so these colours differ only in alpha, 0.5
    // against 1.
    EXPECT_NE(c, Color(0.25f, 0.5f, 0.75f));
}

TEST(ColorTest, NamedColours) {
    EXPECT_EQ(Color(1, 0, 0), Color::red());
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    // Blue's alpha is multiplied by 0 first; otherwise the sum would have alpha 2.
    EXPECT_EQ(Color::magenta(), Color::red() + Color::blue() * Color(1, 1, 1, 0));
    EXPECT_EQ(Color::white() * Color::cyan(), Color::cyan());
}
