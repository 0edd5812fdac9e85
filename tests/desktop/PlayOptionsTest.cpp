#include <gtest/gtest.h>

#include "desktop/PlayOptions.h"
#include "render/IconPainter.h"

TEST(PlayOptions, ReadsTheWindowAndScreenshotWords) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(PlayOptions::Parse({"--fullscreen", "--size", "800x600", "--seed", "9", "--script",
                                    "a.txt", "--screenshot", "a.png", "--stats"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.common.seed, 9u);
    EXPECT_EQ(o.script->string(), "a.txt");
    EXPECT_EQ(o.screenshot->string(), "a.png");
    EXPECT_TRUE(o.stats);
    PlayOptions plain;
    ASSERT_TRUE(PlayOptions::Parse({}, plain, error));
    EXPECT_FALSE(plain.stats);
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
        {"selected_frame", IconShape::Frame},   {"countdown_ring", IconShape::Ring},
        {"firing_button", IconShape::Panel},
    };
    for (const auto& [name, shape] : cases) EXPECT_EQ(IconPainter::ShapeFor(name), shape) << name;
}
