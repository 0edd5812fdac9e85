/*
 * Checks the widgets SceneKit builds by laying them out on a fixed 1280 x 720 screen and comparing
 * rectangles, or by clicking at the centre of a laid-out part. The fixture makes one overlay
 * canvas that the tests put their widgets on. Layout is computed on request, so a rectangle can be
 * read without stepping a frame, but the effect of a click is read after one.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/ui/SceneKit.h"

namespace {

class SceneKitTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen at the reference size: canvas units are pixels.
        UIEventSystem::Current().SetScreenSize(1280, 720);
        canvas = &SceneKit::AddCanvas("Canvas", RenderMode::ScreenSpaceOverlay)->gameObject();
    }
    // Uses the same size as SetUp gives the event system. If the two differed, the centres taken
    // from here would not be where the clicks land.
    static Rect On(const GameObject& object) {
        return RectTransform::LayOut(object.transform(), 1280, 720).rect;
    }
    GameObject* canvas = nullptr;
};

TEST_F(SceneKitTest, PlacesLayOutAgainstTheReferenceScreen) {
    struct Case {
        const char* name;
        Place place;
        Rect expected;  // pixels, origin bottom-left
    };
    // Offsets run from the anchor with y upwards. Center(100, -50, 200, 80) has its middle at
    // (740, 310), so its lower left is (640, 270). The corner at {0, 1} hangs from the top: 720 -
    // 20 - 60 = 640. Grid cells run left to right, then down, so index 5 is column 2, row 1: x =
    // 480 + 2 * 110 = 700 and y = 365 - 60 = 305.
    const Case cases[] = {
        {"centre", Place::Center(100, -50, 200, 80), {640, 270, 200, 80}},
        {"top-left corner", Place::Corner({0, 1}, 20, -20, 180, 60), {20, 640, 180, 60}},
        {"bottom-right corner", Place::Corner({1, 0}, -20, 16, 220, 60), {1040, 16, 220, 60}},
        {"fill with margin", Place::Fill(10), {10, 10, 1260, 700}},
        {"top band", Place::TopBand(100), {0, 620, 1280, 100}},
        {"bottom band", Place::BottomBand(50), {0, 0, 1280, 50}},
        // 3 x 2 cells of 100 x 50, gap 10, centred: the grid spans 320 x 110.
        {"grid, first cell", Place::Grid(0, 3, 2, 100, 50, 10), {480, 365, 100, 50}},
        {"grid, last cell", Place::Grid(5, 3, 2, 100, 50, 10), {700, 305, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect rect = On(*SceneKit::AddGroup(c.name, *canvas, c.place));
        EXPECT_FLOAT_EQ(rect.x, c.expected.x);
        EXPECT_FLOAT_EQ(rect.y, c.expected.y);
        EXPECT_FLOAT_EQ(rect.width, c.expected.width);
        EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    }
}

// A press on a label or a check mark reaches the widget beneath it.
TEST_F(SceneKitTest, WidgetsTakeThePointerThroughTheirDecorations) {
    GameObject* panel = SceneKit::AddPanel("Panel", *canvas, Place::Fill());
    Button* button = SceneKit::AddButton("Play", *panel, Place::Center(0, 100, 300, 80), "Play");
    // Starts inactive, so that the button's call has a visible effect to check.
    GameObject* target = SceneKit::AddGroup("Target", *panel, Place::Fill(), false);
    button->onClick.AddCall(target, "SetActive", true);
    Toggle* toggle =
        SceneKit::AddToggle("Music", *panel, Place::Center(0, -100, 300, 40), "Music", true);
    EXPECT_EQ(SceneKit::LabelOf(*button).text, "Play");
    EXPECT_EQ(SceneKit::LabelOf(*button).gameObject().name(), "PlayLabel");

    EXPECT_EQ(UIEventSystem::Current().Click(On(SceneKit::LabelOf(*button).gameObject()).center()),
              "");
    // The bound call is checked only after a frame has run.
    StepFrames(1);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(UIEventSystem::Current().Click(On(toggle->graphic->gameObject()).center()), "");
    StepFrames(1);
    EXPECT_FALSE(toggle->isOn);
    // Empty panel space takes the press and nothing runs.
    EXPECT_EQ(UIEventSystem::Current().RaycastAt({40, 40}).object, panel);
}

TEST_F(SceneKitTest, ASlidersFillAndHandleFollowItsValueFromTheStart) {
    Slider* slider = SceneKit::AddSlider("Zoom", *canvas, Place::Center(0, 0, 400, 20), 10, 60, 10);
    const Rect track = On(slider->gameObject());
    EXPECT_FLOAT_EQ(On(slider->fillRect->gameObject()).width, 0);
    EXPECT_FLOAT_EQ(On(slider->handleRect->gameObject()).center().x, track.xMin());
    // The range is 10 to 60, so 35 is (35 - 10) / 50 = 0.5 of the way, which fills 200 of the
    // track's 400 units.
    slider->value = 35;
    EXPECT_FLOAT_EQ(On(slider->fillRect->gameObject()).width, 200);
    const Rect handle = On(slider->handleRect->gameObject());
    EXPECT_FLOAT_EQ(handle.center().x, track.center().x);
    // The handle stands 8 units taller than the 20-unit track.
    EXPECT_FLOAT_EQ(handle.height, 28);
}

}  // namespace
