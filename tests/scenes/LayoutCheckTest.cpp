/*
 * Runs the layout check over small canvases and compares the faults it reports with the exact list
 * each case expects. A case builds its elements on a fresh canvas, may add a banner or front-end
 * overlays, and then the check measures everything on a 1280x720 screen. A measure with fixed
 * character widths stands behind all text sizes, so the numbers in the expected messages can be
 * worked out by hand. Cases with an empty list matter as much as the others, as they pin down what
 * must not be reported.
 */
#include "scenes/ui/LayoutCheck.h"

#include <gmock/gmock.h>

#include <functional>

#include "EngineFixture.h"
#include "scenes/ui/SceneKit.h"

namespace {

using ::testing::ElementsAreArray;

// Every character half the pixel size wide; lines 1.25 apart.
class HalfEmMeasure : public TextMeasure {
public:
    // Counts bytes, not glyphs, and ignores the font: 20 characters at 20 px are 20 * 20 * 0.5 =
    // 200 wide.
    float Width(std::string_view line, int pixelSize, std::string_view) override {
        return static_cast<float>(line.size()) * pixelSize * 0.5f;
    }
    float LineHeight(std::string_view, int pixelSize, std::string_view) override {
        return pixelSize * 1.25f;
    }
};

class LayoutCheckTest : public EngineFixture {};

// On a 1280x720 screen one canvas unit is one pixel.
TEST_F(LayoutCheckTest, FindsCoveredOffScreenOverflowingAndBannerHiddenElementsOnly) {
    struct Case {
        const char* name;
        std::function<void(GameObject& canvas)> build;
        std::vector<std::string> faults;  // "element problem"
        bool topBanner = false;
        // Rectangles are x, y, width, height in screen pixels. In the case with Value and Change,
        // Value's 19 characters at 20 px reach from x = 300 to 490, so Change at 400 to 440 lies
        // on the words. Change itself shrinks to 10 px and wraps before "the key": 7 * 5 = 35 wide
        // and 2 * 12.5 = 25 high, too tall for 20.
        std::vector<OverlayElement> overlays = {};  // drawn by the front end over the canvas
    };
    const Case cases[] = {
        {"a button, its label and the panel it sits on are fine",
         [](GameObject& c) {
             GameObject* panel = SceneKit::AddPanel("Panel", c, Place::Center(0, 0, 600, 400));
             SceneKit::AddButton("Ok", *panel, Place::Center(0, 0, 200, 70), "OK");
         },
         {}},
        {"an image drawn over a button covers it",
         [](GameObject& c) {
             SceneKit::AddButton("Ok", c, Place::Center(0, 0, 200, 70), "OK");
             // The badge spans x 60 to 120 and the button ends at 100, so a 40-pixel strip is
             // enough for a fault.
             SceneKit::AddImage("Badge", c, Place::Center(90, 0, 60, 60), "badge");
         },
         {"Ok is covered by Badge"}},
        {"a button over part of an image hides it",
         [](GameObject& c) {
             // The map's lower edge is at y = 0 and the button's upper edge at 30. The button is
             // the later sibling, so it is the one on top and is named first.
             SceneKit::AddImage("Map", c, Place::Center(0, 100, 200, 200), "minimap");
             SceneKit::AddButton("Switch", c, Place::Center(0, 0, 120, 60), "S");
         },
         {"Switch overlaps Map"}},
        {"an invisible area over a button takes its presses",
         [](GameObject& c) {
             SceneKit::AddButton("Fire", c, Place::Center(0, 0, 100, 100), "F");
             // With alpha 0 nothing is hidden from sight, so the fault reads "blocked" instead of
             // "covered".
             SceneKit::AddImage("Area", c, Place::Center(0, 0, 400, 400), "area", true)->color.a =
                 0;
         },
         {"Fire is blocked by Area"}},
        {"a tick over a button's words covers them",
         [](GameObject& c) {
             Button* button =
                 SceneKit::AddButton("French", c, Place::Center(0, 0, 160, 60), "Francais");
             // As a child of the button the tick is drawn after the label, and the fault names the
             // label, not the button.
             SceneKit::AddImage("Tick", button->gameObject(), Place::Center(20, 0, 28, 28), "tick");
         },
         {"FrenchLabel is covered by Tick"}},
        {"a lock over a locked item is by design",
         [](GameObject& c) {
             SceneKit::AddButton("Level1", c, Place::Center(0, 0, 100, 100), "1");
             // The lock spans the whole button, yet no fault may come out.
             SceneKit::AddImage("Card_Lock", c, Place::Center(0, 0, 160, 160), "lock_overlay",
                                true);
         },
         {}},
        {"a button past the screen's edge is off screen",
         [](GameObject& c) { SceneKit::AddButton("Exit", c, Place::Center(600, 0, 180, 70), "X"); },
         {"Exit lies off the screen"}},
        {"a label too long for its rectangle even at the smallest size overflows",
         [](GameObject& c) {
             // At 40 px the word would be 400 wide; the check goes down to half the size, 20 px,
             // before it gives up.
             SceneKit::AddText("Tip", c, Place::Center(0, 0, 100, 30), "Supercalifragilistic", 40);
         },
         {"Tip text \"Supercalifragilistic\" overflows: 200x25 at 20 px in 100x30"}},
        {"a popup's dimmer hides the screen beneath it",
         [](GameObject& c) {
             // Ends at 600 + 90 = 690, past the edge at 640, so it would be reported if the dimmer
             // did not hide it.
             SceneKit::AddButton("Under", c, Place::Center(600, 0, 180, 70), "X");
             GameObject* dim = SceneKit::AddPanel("Dim", c, Place::Fill(), true, "dim");
             SceneKit::AddButton("Yes", *dim, Place::Center(0, 0, 200, 70), "Yes");
         },
         {}},
        {"a title under the top banner",
         [](GameObject& c) {
             // Reaches from y = 710 down to 660 and so into the banner, which starts at 670; Below
             // starts at 660 and stays clear.
             SceneKit::AddText("Title", c, Place::Corner({0.5f, 1}, 0, -10, 600, 50), "Chapters",
                               40);
             SceneKit::AddText("Below", c, Place::Corner({0.5f, 1}, 0, -60, 600, 50), "Below", 40);
         },
         {"Title lies under the top banner"},
         true},
        {"a front end's buttons over a canvas button and over a label of its own",
         [](GameObject& c) { SceneKit::AddButton("Play", c, Place::Center(0, 0, 200, 70), "P"); },
         {"Play is blocked by Defaults", "Value is covered by Change",
          "Change text \"Change the key\" overflows: 35x25 at 10 px in 40x20"},
         false,
         {{"Value", {300, 500, 300, 40}, "W, Up, pad a, pad b", 20, TextAnchor::MiddleLeft, false},
          {"Change", {400, 505, 40, 20}, "Change the key", 20, TextAnchor::MiddleCenter, true},
          {"Defaults", {590, 330, 100, 50}, "Defaults", 20, TextAnchor::MiddleCenter, true}}},
        {"a front end's veil hides the canvases; its buttons sit in its box",
         [](GameObject& c) {
             // Also past the right edge, so the empty list shows that the full-screen veil takes
             // it out of the check.
             SceneKit::AddButton("Under", c, Place::Center(600, 0, 180, 70), "X");
         },
         {},
         false,
         {{"Veil", {0, 0, 1280, 720}, "", 0, TextAnchor::MiddleCenter, false},
          {"Box", {340, 160, 600, 400}, "", 0, TextAnchor::MiddleCenter, false},
          {"Close", {540, 200, 200, 50}, "Close", 20, TextAnchor::MiddleCenter, true}}},
    };
    HalfEmMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps the elements of the case before out of the check.
        RestartEngine();
        Canvas* canvas = SceneKit::AddCanvas("Canvas", RenderMode::ScreenSpaceOverlay);
        c.build(canvas->gameObject());
        StepFrames(1);
        LayoutCheck check(measure, 1280, 720);
        if (c.topBanner) check.AddBanner({480, 670, 320, 50}, "top banner");
        for (const OverlayElement& overlay : c.overlays) check.AddOverlay(overlay);
        std::vector<std::string> found;
        for (const LayoutFault& fault : check.Run())
            found.push_back(fault.element + " " + fault.problem);
        // Compares in order, so a case with several faults also fixes the sequence in which they
        // are reported.
        EXPECT_THAT(found, ElementsAreArray(c.faults));
    }
}

}  // namespace
