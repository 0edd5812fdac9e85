/*
 * Checks how the words of the play command become a PlayOptions, and which icon shape a sprite
 * name picks. ReadPlayWords runs the command's own option reader, which returns false and fills
 * the error text when it refuses the words. One test then reads the filled fields and another
 * searches the error text; the icon test is a separate table that shares nothing with them.
 */
#include <gtest/gtest.h>

#include "CommandWords.h"
#include "desktop/PlayOptions.h"
#include "render/IconPainter.h"

namespace {

// The words of `sniper play`, read as the command reads them (no window is opened).
bool ReadPlayWords(const std::vector<std::string>& words, PlayOptions& options,
                   std::string& error) {
    return ReadCommandWords(PlayOptions::AddOptions, words, options, error);
}

}  // namespace

TEST(PlayOptions, ReadsTheWindowAndScreenshotWords) {
    PlayOptions o;
    std::string error;
    // The script and screenshot words come together because each is refused without the other. The
    // assert ends the test on failure, before the two paths are dereferenced below.
    ASSERT_TRUE(ReadPlayWords({"--fullscreen", "--size", "800x600", "--seed", "9", "--script",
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
    EXPECT_FALSE(o.common.logShown);
    PlayOptions plain;
    ASSERT_TRUE(ReadPlayWords({"--log", "error"}, plain, error));
    EXPECT_FALSE(plain.stats);
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_EQ(plain.width, 1280);
    EXPECT_TRUE(plain.common.logShown);
}

TEST(PlayOptions, RefusesBadWordsNamingThem) {
    // 800 and 800x600x2 fail on their form, while 10x10 has the right form and fails on its value.
    // The expected text may stand anywhere in the message.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--size", "800"}, "--size: takes WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "not '10x10'"},
        {{"--size", "800x600x2"}, "--size: takes"},
        {{"--windowed", "--fullscreen"}, "--windowed excludes --fullscreen"},
        {{"--script", "a.txt"}, "--script requires --screenshot"},
        {{"--screenshot", "a.png"}, "--screenshot requires --script"},
        {{"extra"}, "not expected: extra"},
        {{"--log", "loud"}, "--log: loud"},
    };
    for (const auto& [args, message] : cases) {
        PlayOptions o;
        std::string error;
        EXPECT_FALSE(ReadPlayWords(args, o, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(IconPainter, SpriteNamesPickIconsWithoutCatchingLookalikeWords) {
    // A word buried in a longer one must not count: StartBtn holds "star" and firing_button holds
    // "ring", yet both give Panel, while star_full and countdown_ring do match.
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
