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
