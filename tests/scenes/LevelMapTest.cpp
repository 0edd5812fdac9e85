/*
 * Builds a small level by hand, lets LevelMap draw it and checks the picture in two forms. The SVG
 * text is searched for titles and labels, while the PNG is decoded back to RGB so that single
 * pixels can be read at world positions. Both tests lean on the frame the map works out from the
 * level, and the second one needs it to turn x and z into a pixel.
 */
#include "scenes/LevelMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PngPixels.h"

using ::testing::HasSubstr;

namespace {

// A start looking north at two posts, one behind a wall; a house to the east; one route.
struct Fixture {
    SceneLevelData scene;
    LevelData level;

    Fixture() {
        scene.geometry.push_back({"ground", {0, -1, 0}, {500, 1, 500}, 0, "Sand"});
        scene.geometry.push_back({"house", {15, 0, 50}, {10, 4, 10}, 0, "HouseE"});
        scene.place.posts = {{"Wall", {0, 0, 40}, {}, CoverKind::Wall, {}},
                             {"Roof", {-10, 0, 30}, {}, CoverKind::None, {}},
                             {"Spare", {10, 0, 20}, {}, CoverKind::None, {}}};
        level.startName = "Gate";
        level.start = {{0, 0, 0}, 0};
        EnemyData peeker;
        peeker.post = "Wall";
        peeker.position = {0, 0, 40};
        peeker.facing = 180;
        peeker.cover = CoverKind::Wall;
        peeker.crouchStandFire = true;
        EnemyData npc;
        npc.family = EnemyFamily::Npc;
        npc.post = "Roof";
        npc.position = {-10, 0, 30};
        // Each inner list is one cover group. The NPC is alone in the second one, index 1, which
        // the map labels 2 because it counts groups from one.
        level.covers = {{{peeker}}, {{npc}}};
        WalkerData walkers;
        walkers.paths.push_back({{{-20, 0, 60}, {-5, 0, 5}}, {1}, "Street"});
        walkers.spawnPoints.push_back({{-20, 0, 70}, 0});
        level.walkers = walkers;
    }
};

TEST(LevelMapTest, FramesTheLevelAndShowsWhatADesignerReviews) {
    const Fixture f;
    const LevelMap map(f.scene, f.level);
    // Everything the level uses, with a margin: start, posts, the route.
    EXPECT_LT(map.minX, -20);
    EXPECT_GT(map.maxZ, 60);
    EXPECT_LT(map.minZ, 0);
    const std::string svg = map.Svg();
    EXPECT_THAT(svg, HasSubstr("<title>HouseE</title>"));
    EXPECT_THAT(svg, HasSubstr("<title>Street</title>"));
    EXPECT_THAT(svg, HasSubstr("<title>Spare</title>"));  // the unused post, as a grey dot
    EXPECT_THAT(svg, HasSubstr(">start Gate</text>"));
    EXPECT_THAT(svg, HasSubstr(">2</text>"));                       // the NPC's group number
    EXPECT_EQ(svg.find("<title>Sand</title>"), std::string::npos);  // the ground is the paper
    // A sight line is known by its first point. The route has two points as well, but it begins at
    // (-20, 0, 60) and not at the start, so it is not counted.
    int sightLines = 0;
    for (const MapShape& shape : map.Shapes())
        if (shape.kind == MapShape::Kind::Line && shape.points.size() == 2 &&
            shape.points[0] == f.level.start.position)
            ++sightLines;
    EXPECT_EQ(sightLines, 3);  // two enemies and the start's facing
}

TEST(LevelMapTest, ThePictureHasTheShapesWhereTheyStand) {
    const Fixture f;
    const LevelMap map(f.scene, f.level);
    int width = 0, height = 0;
    const std::vector<uint8_t> png = map.Png(400);
    // Keeps the read of bytes 1 to 3 below in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    const std::vector<uint8_t> rgb = PngPixels(png, 3, width, height);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
    EXPECT_EQ(std::max(width, height), 400);
    const auto at = [&](float x, float z) {
        // One scale serves both axes. Rows count down from maxZ because row 0 is the top of the
        // picture, so north is up.
        const float scale = width / (map.maxX - map.minX);
        const int px = static_cast<int>((x - map.minX) * scale);
        const int py = static_cast<int>((map.maxZ - z) * scale);
        // ASSERT cannot be used in a lambda that returns a value, so a miss is recorded here and
        // the next line returns black instead of reading outside the buffer.
        EXPECT_TRUE(px >= 0 && py >= 0 && px < width && py < height) << x << ", " << z;
        if (px < 0 || py < 0 || px >= width || py >= height) return std::array<int, 3>{};
        const uint8_t* p = &rgb[(static_cast<size_t>(py) * width + px) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto start = at(0, 0);
    EXPECT_GT(start[1], start[0] + 60);  // green
    const auto house = at(15, 52);
    // No post, house or route stands near the south-west corner of the frame, so this pixel gives
    // the ground's colour.
    const auto sand = at(map.minX + 2, map.minZ + 2);
    EXPECT_NE(house, sand);
    const auto npc = at(-10, 30);
    EXPECT_GT(npc[0], npc[2] + 100);  // orange
}

}  // namespace
