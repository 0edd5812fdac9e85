/*
 * Checks how a drag on an on-screen stick becomes two named virtual axes and a knob position. The
 * helpers build a stick at the centre of the screen, press and move the pointer through the UI
 * event system, and step a frame before the axes are read. A drag leaves the pointer down, so a
 * test can go on moving it, release it or hide the stick while it is held.
 */
#include "platform/kits/joystick/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"

namespace {

// The stick's centre on the default 1920 x 1080 screen.
const Vector2 kCentre{960, 540};

}  // namespace

class VirtualJoystickTest : public EngineFixture {
protected:
    // A 200 x 200 stick in the middle of the screen with a knob of 100 canvas units' reach.
    VirtualJoystick* MakeStick(const std::string& horizontal, const std::string& vertical) {
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = Make("Stick", &canvas->transform());
        RectTransform& frame = RectTransformOf(*go);
        frame.sizeDelta = {200, 200};
        auto* stick = go->AddComponent<VirtualJoystick>();
        stick->horizontalAxisName = horizontal;
        stick->verticalAxisName = vertical;
        stick->radius = 100;
        stick->deadZone = 0.2f;
        GameObject* knob = Make("Knob", &go->transform());
        stick->handle = &RectTransformOf(*knob);
        return stick;
    }
    void Drag(Vector2 offset) {
        // The press lands on the stick's centre, so the offset given to the move is the whole
        // deflection.
        UIEventSystem::Current().PressAt(kCentre);
        UIEventSystem::Current().MoveTo(kCentre + offset);
        StepFrames(1);
    }
    void Release() {
        UIEventSystem::Current().ReleaseAt(kCentre);
        StepFrames(1);
    }
};

TEST_F(VirtualJoystickTest, TheAxesFollowTheDragWithinTheRadiusAndOutsideTheDeadZone) {
    struct Case {
        const char* horizontal;
        const char* vertical;
        Vector2 offset;  // pixels from the centre
        Vector2 axes;
    };
    // With radius 100 and dead zone 0.2, a drag of up to 20 pixels reads as zero: (12, -16) is
    // exactly 20 long. Beyond that the value is not rescaled, so 50 pixels give 0.5. A drag of
    // (300, 400) is 500 long and is cut to length 1 with its direction kept, giving (0.6, 0.8).
    const Case cases[] = {
        {"Horizontal", "Vertical", {10, 0}, {0, 0}},
        {"Horizontal", "Vertical", {12, -16}, {0, 0}},
        {"Horizontal", "Vertical", {50, 0}, {0.5f, 0}},
        {"Horizontal", "Vertical", {0, -80}, {0, -0.8f}},
        {"Horizontal", "Vertical", {60, 80}, {0.6f, 0.8f}},
        {"Horizontal", "Vertical", {300, 400}, {0.6f, 0.8f}},
        {"Mouse X", "Mouse Y", {-300, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal) + " " + std::to_string(c.offset.x) + "," +
                     std::to_string(c.offset.y));
        // Each case starts on a fresh engine, so no axis value or stick carries over from the one
        // before.
        RestartEngine();
        VirtualJoystick* stick = MakeStick(c.horizontal, c.vertical);
        Drag(c.offset);
        EXPECT_NEAR(Input::GetVirtualAxis(c.horizontal), c.axes.x, 1e-4f);
        EXPECT_NEAR(Input::GetVirtualAxis(c.vertical), c.axes.y, 1e-4f);
        const Vector2 knob = stick->handle->anchoredPosition;
        // The knob is limited by the radius but ignores the dead zone: a drag of 10 pixels moves
        // it by 10 although the axis stays at 0.
        const Vector2 reach = c.offset.magnitude() > 100 ? c.offset.normalized() * 100 : c.offset;
        EXPECT_NEAR(knob.x, reach.x, 1e-3f);
        EXPECT_NEAR(knob.y, reach.y, 1e-3f);

        Release();
        EXPECT_FLOAT_EQ(Input::GetVirtualAxis(c.horizontal), 0);
        EXPECT_FLOAT_EQ(Input::GetVirtualAxis(c.vertical), 0);
        EXPECT_EQ(stick->handle->anchoredPosition, Vector2::zero());
    }
}

TEST_F(VirtualJoystickTest, HidingAHeldStickLetsGoOfItsAxes) {
    VirtualJoystick* stick = MakeStick("Horizontal", "Vertical");
    Drag({0, 90});
    ASSERT_NEAR(Input::GetVirtualAxis("Vertical"), 0.9f, 1e-4f);
    stick->gameObject().SetActive(false);
    // No frame is stepped after hiding, so the axis must be cleared as part of the deactivation.
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Vertical"), 0);
}

TEST_F(VirtualJoystickTest, AFollowingDragMovesTheSameStick) {
    MakeStick("Horizontal", "Vertical");
    Drag({30, 0});
    // The pointer moves on without a new press. The deflection is measured from the centre, giving
    // -70 / 100 = -0.7, and not from the previous position at 30.
    UIEventSystem::Current().MoveTo(kCentre + Vector2(-70, 0));
    StepFrames(1);
    EXPECT_NEAR(Input::GetVirtualAxis("Horizontal"), -0.7f, 1e-4f);
}
