// The pictures made in code, checked by their pixels.
#include "render/ArtPainter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) {
    return pixels[static_cast<size_t>(y) * width + x];
}

int Alpha(uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}

// Distinct opaque colours, to the nearest sixteenth per channel.
size_t Colours(const std::vector<uint32_t>& pixels) {
    std::set<uint32_t> seen;
    for (uint32_t p : pixels)
        if (Alpha(p) == 255) seen.insert(p & 0x00F0F0F0u);
    return seen.size();
}

TEST(ArtPainter, BadgesAreColouredArtAndTheHitMarkerLeavesTheAimPointClear) {
    for (Art badge : {Art::HeadShot, Art::KillShot, Art::Logo, Art::Title, Art::DoubleBadge})
        EXPECT_GE(Colours(ArtPainter::Paint(badge, 0, 140, 40)), 3u) << static_cast<int>(badge);
    const std::vector<uint32_t> marker = ArtPainter::Paint(Art::HitMarker, 0, 64, 64);
    EXPECT_EQ(Alpha(At(marker, 64, 32, 32)), 0);    // the middle: where the round went
    EXPECT_EQ(Alpha(At(marker, 64, 12, 12)), 255);  // on a tick toward a corner
}

// Columns of a picture's part from x0 to x1 that hold near-white pixels, counted as runs:
// the letters of a word in white.
int WhiteRuns(const std::vector<uint32_t>& pixels, int width, int height, int x0, int x1) {
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x < x1; ++x) {
        bool white = false;
        for (int y = 0; y < height && !white; ++y) {
            const uint32_t p = At(pixels, width, x, y);
            white = Alpha(p) == 255 && (p & 0xFF) > 220 && (p >> 8 & 0xFF) > 220 &&
                    (p >> 16 & 0xFF) > 220;
        }
        runs += white && !inRun;
        inRun = white;
    }
    return runs;
}

TEST(ArtPainter, TheShotBadgesCarryTheirWordsRightOfTheirEmblem) {
    constexpr int kW = 350, kH = 100;  // the badge's own aspect
    std::set<std::vector<uint32_t>> words;
    for (Art badge : {Art::HeadShot, Art::KillShot}) {
        SCOPED_TRACE(static_cast<int>(badge));
        const std::vector<uint32_t> pixels = ArtPainter::Paint(badge, 0, kW, kH);
        // Right of the emblem: eight letters in two words ("HEAD SHOT", "KILL SHOT").
        EXPECT_EQ(WhiteRuns(pixels, kW, kH, kW * 3 / 10, kW), 8);
        words.insert(std::vector<uint32_t>(pixels.begin() + kW * kH / 2, pixels.end()));
    }
    EXPECT_EQ(words.size(), 2u);
}

TEST(ArtPainter, AGunsNamePlateShowsItsRankInStars) {
    constexpr int kW = 300, kH = 40;
    // Gold star pixels along the plate's middle row, per gun.
    const auto starColumns = [&](int index) {
        const std::vector<uint32_t> plate = ArtPainter::Paint(Art::NamePlate, index, kW, kH);
        int gold = 0;
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = At(plate, kW, x, kH / 2);
            gold += (p & 0xFF) > 200 && (p >> 8 & 0xFF) > 150 && (p >> 16 & 0xFF) < 120;
        }
        EXPECT_EQ(Alpha(At(plate, kW, kW / 2, 2)), 255) << "a plate, not a floating mark";
        return gold;
    };
    int previous = 0;
    for (int index : {0, 3, 5, 8, 10}) {
        const int gold = starColumns(index);
        EXPECT_GT(gold, previous) << index;
        previous = gold;
    }
}

TEST(ArtPainter, EveryGunHasASilhouetteOfItsOwn) {
    std::set<std::vector<uint32_t>> guns;
    for (int index = 0; index <= 10; ++index) {
        const std::vector<uint32_t> gun = ArtPainter::Paint(Art::Gun, index, 260, 100);
        int opaque = 0;
        for (uint32_t p : gun) opaque += Alpha(p) == 255;
        // A rifle: a good part of the picture, never the whole box.
        EXPECT_GT(opaque, 260 * 100 / 8) << index;
        EXPECT_LT(opaque, 260 * 100 / 2) << index;
        // Its muzzle at the right end, its stock at the left, nothing at the corners.
        EXPECT_EQ(Alpha(At(gun, 260, 0, 0)), 0) << index;
        guns.insert(gun);
    }
    EXPECT_EQ(guns.size(), 11u);
}

}  // namespace
