/*
 * Checks how anchors, pivot, position, size and canvas scale turn into a pixel rectangle on a
 * screen of a given size. The fixture builds small trees under a canvas, and ScreenRect is asked
 * for the result, with the screen size passed in and no frame stepped. Rectangles start at their
 * lower-left corner and y grows upwards. Expected numbers follow from the parent's rectangle, so a
 * nested case is worked out from the outside in.
 */
#include "platform/ui/RectTransform.h"

#include "EngineFixture.h"
#include "platform/ui/Canvas.h"

namespace {

// Position and size are in canvas units, while screen and expected are in pixels; the two agree at
// 1920x1080, where the scale is 1.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 screen;
    Rect expected;
};

// Compares within a thousandth of a pixel, since scales such as 0.707107 are not exact. The name
// tells which row failed.
void ExpectNear(const Rect& actual, const Rect& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << name;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << name;
}

class RectTransformTest : public EngineFixture {
protected:
    GameObject* MakeCanvas() {
        GameObject* object = Make("Canvas");
        object->AddComponent<Canvas>();
        return object;
    }
    // The size is added to the span between the anchors: with equal anchors it is the whole size,
    // with stretched anchors a negative value leaves margins.
    RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        RectTransform& rect = RectTransformOf(*Make(name, &parent));
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
};

// The canvas is authored at 1920x1080 and matches width and height half-and-half.
TEST_F(RectTransformTest, AnchorsPivotAndCanvasScaleLayOutOneLevel) {
    // The centred row: the anchor point is (960, 540), and half of 100x50 is taken off, giving
    // (910, 515). Stretched with margins: 1920 - 20 = 1900 wide, the 20 split into 10 on both
    // sides. Half-size screen: the scale is 0.5, so x = 480 + 20 - 25 = 475. Wide screen: width
    // scales by 1 and height by 0.5, and the square root of their product is 0.7071.
    const LayoutCase cases[] = {
        {"centred fixed size",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {1920, 1080},
         {910, 515, 100, 50}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {1920, 1080},
         {10, 20, 100, 50}},
        {"top-right corner inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {1920, 1080},
         {1710, 970, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {1920, 1080},
         {10, 20, 1900, 1040}},
        {"bottom bar stretched wide",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 0},
         {0, 80},
         {1920, 1080},
         {0, 0, 1920, 80}},
        {"pivot moves the rect, not the anchor",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {1920, 1080},
         {960, 490, 100, 50}},
        {"half-size screen halves units",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {40, 0},
         {100, 50},
         {960, 540},
         {475, 257.5f, 50, 25}},
        {"wide screen takes the geometric mean",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {1920, 540},
         {0, 0, 70.7107f, 70.7107f}},
        {"stretch follows the real screen",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {1280, 720},
         {0, 0, 1280, 720}},
    };
    Transform& canvas = MakeCanvas()->transform();
    int index = 0;
    for (const LayoutCase& c : cases) {
        // All rows share one canvas: siblings do not move one another, and the screen size is an
        // argument, so no restart is needed between rows.
        RectTransform& rect = MakeRect("rect" + std::to_string(index++), canvas, c.anchorMin,
                                       c.anchorMax, c.pivot, c.position, c.size);
        ExpectNear(rect.ScreenRect(c.screen.x, c.screen.y), c.expected, c.name);
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParentsRect) {
    Transform& canvas = MakeCanvas()->transform();
    RectTransform& panel =
        MakeRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
    RectTransform& inset =
        MakeRect("Inset", panel.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
    RectTransform& corner =
        MakeRect("Corner", inset.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // The inset is 400 - 20 = 380 wide and starts 10 inside the panel, at 110. Its right edge is
    // 490 and its top 390, so the 50-unit corner begins at (440, 340).
    ExpectNear(inset.ScreenRect(1920, 1080), {110, 110, 380, 280}, "inset");
    ExpectNear(corner.ScreenRect(1920, 1080), {440, 340, 50, 50}, "corner of inset");
    // The same tree on a half-size screen: every length halves.
    ExpectNear(corner.ScreenRect(960, 540), {220, 170, 25, 25}, "corner, half screen");
}

TEST_F(RectTransformTest, LocalScaleScalesAboutThePivotAndReachesChildren) {
    Transform& canvas = MakeCanvas()->transform();
    RectTransform& panel =
        MakeRect("Panel", canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
    // Unscaled, the panel would be (860, 490, 200, 100). Doubling about its centre (960, 540)
    // moves the corner to (760, 440), and the child's offset of 10 and size of 20 double with it.
    panel.transform().SetLocalScale({2, 2, 1});
    RectTransform& child =
        MakeRect("Child", panel.transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    ExpectNear(panel.ScreenRect(1920, 1080), {760, 440, 400, 200}, "scaled panel");
    ExpectNear(child.ScreenRect(1920, 1080), {780, 460, 40, 40}, "child of scaled panel");
}

TEST_F(RectTransformTest, ObjectsWithoutARectPassTheirParentsRectThrough) {
    Transform& canvas = MakeCanvas()->transform();
    RectTransform& panel =
        MakeRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
    // This object is given no rectangle, so the stretched child must find the panel's rectangle
    // beyond it.
    GameObject* group = Make("Group", &panel.transform());
    RectTransform& child =
        MakeRect("Child", group->transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    ExpectNear(child.ScreenRect(1920, 1080), {100, 100, 400, 300}, "through a plain object");
}

TEST_F(RectTransformTest, NestedCanvasIsLaidOutAsAPartOfItsRootCanvas) {
    Transform& root = MakeCanvas()->transform();
    RectTransform& inner = MakeRect("Inner", root, {0, 0}, {0, 0}, {0, 0}, {100, 0}, {300, 200});
    // A second canvas inside the first must not scale again or take the whole screen: 100 and
    // 300x200 are halved once, to 50 and 150x100. Scaling twice would give a width of 75.
    inner.gameObject().AddComponent<Canvas>();
    RectTransform& child =
        MakeRect("Child", inner.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    ExpectNear(child.ScreenRect(960, 540), {50, 0, 150, 100}, "inside a nested canvas");
}

}  // namespace
