#include "platform/ui/TextFit.h"

#include <gmock/gmock.h>

#include <string_view>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Every character half the pixel size wide, a wide font twice that; lines 1.25 apart.
class FixedMeasure : public TextMeasure {
public:
    float Width(std::string_view line, int pixelSize, std::string_view font) override {
        float characters = 0;
        for (unsigned char c : line)
            if ((c & 0xC0) != 0x80) ++characters;  // one per UTF-8 lead byte
        return characters * pixelSize * (font == "wide" ? 1.0f : 0.5f);
    }
    float LineHeight(std::string_view, int pixelSize, std::string_view) override {
        return pixelSize * 1.25f;
    }
};

TEST(TextFitTest, ALabelKeepsItsSizeWrapsAtWordsAndShrinksOnlyAsFarAsItMust) {
    struct Case {
        const char* name;
        const char* text;
        Vector2 box;
        int asked;
        int pixels;
        std::vector<std::string> lines;
        bool fits;
    };
    const Case cases[] = {
        // 8 characters at 20 px are 80 px wide.
        {"fits as it is", "SOUND ON", {100, 30}, 20, 20, {"SOUND ON"}, true},
        {"wraps at the space when two lines fit",
         "SOUND OFF",
         {60, 60},
         20,
         20,
         {"SOUND", "OFF"},
         true},
        // One line of 9 characters needs 90 px at 20 px; at 13 px it is 58.5 px.
        {"shrinks when neither wrapping nor its size fits",
         "SOUND OFF",
         {60, 25},
         20,
         13,
         {"SOUND OFF"},
         true},
        {"a long word shrinks, it never breaks",
         "Einstellungen",
         {65, 100},
         20,
         10,
         {"Einstellungen"},
         true},
        {"stops at the readable minimum and says it overflows",
         "WATCH VIDEO: DOUBLE COINS",
         {40, 20},
         28,
         14,
         {"WATCH", "VIDEO:", "DOUBLE", "COINS"},
         false},
        {"a small label does not shrink below its own size",
         "ABCDEFGHIJ",
         {20, 20},
         8,
         8,
         {"ABCDEFGHIJ"},
         false},
        {"the padding spaces of a figure stay as written",
         ":             20",
         {200, 30},
         20,
         20,
         {":             20"},
         true},
        {"an explicit line break always breaks", "A\nB", {200, 60}, 20, 20, {"A", "B"}, true},
        // Four CJK characters of 20 px in a box 25 wide: no spaces, yet they wrap.
        {"CJK text breaks between characters",
         "狙击任务",
         {25, 60},
         20,
         20,
         {"狙击", "任务"},
         true},
    };
    FixedMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedText fitted = TextFit::Fit(c.text, c.box, c.asked, measure);
        EXPECT_EQ(fitted.pixelSize, c.pixels);
        EXPECT_EQ(fitted.lines, c.lines);
        EXPECT_EQ(fitted.fits, c.fits);
    }
}

TEST(TextFitTest, TheBlockMeasuresItsWidestLineInTheLabelsFont) {
    FixedMeasure measure;
    const FittedText plain = TextFit::Fit("AB CDEF", {40, 100}, 20, measure);
    EXPECT_THAT(plain.lines, ElementsAre("AB", "CDEF"));
    EXPECT_EQ(plain.pixelSize, 20);
    EXPECT_EQ(plain.size, (Vector2{40, 50}));
    // Twice as wide: "CDEF" needs 80 px at 20 px, so the label shrinks to 10 px.
    const FittedText wide = TextFit::Fit("AB CDEF", {40, 100}, 20, measure, "wide");
    EXPECT_THAT(wide.lines, ElementsAre("AB", "CDEF"));
    EXPECT_EQ(wide.pixelSize, 10);
    EXPECT_EQ(wide.size, (Vector2{40, 25}));
    EXPECT_TRUE(wide.fits);
}

TEST(TextFitTest, TheBlockSitsInItsRectangleByTheLabelsAlignment) {
    const Rect rect{100, 200, 300, 100};
    const Vector2 size{100, 40};
    EXPECT_EQ(TextFit::BlockIn(rect, size, TextAnchor::UpperLeft), (Rect{100, 260, 100, 40}));
    EXPECT_EQ(TextFit::BlockIn(rect, size, TextAnchor::MiddleCenter), (Rect{200, 230, 100, 40}));
    EXPECT_EQ(TextFit::BlockIn(rect, size, TextAnchor::LowerRight), (Rect{300, 200, 100, 40}));
}

TEST(TextFitTest, ColumnsAreTheWordsBetweenRunsOfSpaces) {
    const struct {
        const char* text;
        std::vector<std::string_view> columns;
    } cases[] = {
        {":             30", {":", "30"}},
        {"Head shots", {"Head shots"}},
        {"  a  b c   d  ", {"a", "b c", "d"}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFit::Columns(c.text), c.columns) << c.text;
}

TEST(TextFitTest, AColumnedLabelKeepsItsFirstColumnLeftAndItsLastRightAtOneSize) {
    FixedMeasure measure;
    const Rect rect{100, 0, 200, 40};
    // Two padded figures: the colons share the left edge, the figures the right one.
    for (const char* text : {":   30", ":         300"}) {
        const auto pieces = TextFit::Lay(text, rect, 20, TextAnchor::MiddleRight, true, measure);
        ASSERT_EQ(pieces.size(), 2u) << text;
        EXPECT_EQ(pieces[0].alignment, TextAnchor::MiddleLeft);
        EXPECT_EQ(pieces[0].block.x, 100) << text;
        EXPECT_EQ(pieces[1].alignment, TextAnchor::MiddleRight);
        EXPECT_EQ(pieces[1].block.xMax(), 300) << text;
    }
    // Each column fits a share of the width: "ABCDEFGHIJ" needs 100 px at 20 px, more than
    // a third of 200, so all three columns shrink to the size it fits at (13 px).
    const auto shrunk =
        TextFit::Lay("A  ABCDEFGHIJ  B", rect, 20, TextAnchor::UpperLeft, true, measure);
    ASSERT_EQ(shrunk.size(), 3u);
    for (const PlacedText& piece : shrunk) EXPECT_EQ(piece.fitted.pixelSize, 13);
    EXPECT_EQ(shrunk[1].alignment, TextAnchor::UpperCenter);
    // Not columned, the same text is one piece as Fit lays it.
    const auto whole = TextFit::Lay(":   30", rect, 20, TextAnchor::MiddleRight, false, measure);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_THAT(whole[0].fitted.lines, ElementsAre(":   30"));
    EXPECT_EQ(whole[0].block.xMax(), 300);
}

}  // namespace
