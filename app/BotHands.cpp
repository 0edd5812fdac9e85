/*
 * Turns wishes such as look, fire, reload or zoom into presses at laid-out points, with the axes,
 * mouse button 0 and the R key standing in for look, fire and reload when no control is found. All
 * presses share one pointer, whose state is in holding, heldAt and releaseIn, so LetGo comes
 * before each new press. BeforeFrame keeps time: it renews the cached controls when the scene
 * index changes generation and counts timed presses down.
 */
#include "app/BotHands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"

namespace {

// Where the scenes name the HUD's fire button and zoom slider, in the order tried.
constexpr std::string_view kFireButtonNames[] = {"JumpingScript.Fire_Btn",
                                                 "SceneUIManager.firebuttonNew", "FireButton"};
constexpr std::string_view kZoomSliderNames[] = {"SceneUIManager.zoomSlider", "ZoomSlider"};

bool Usable(const GameObject* object) {
    return object && object->IsAlive() && object->activeInHierarchy();
}

}  // namespace

GameObject* BotHands::ActiveNamed(std::string_view name) {
    GameObject* object = screen.ActiveNamed(name);
    return Usable(object) ? object : nullptr;
}

Button* BotHands::ButtonCalling(std::initializer_list<std::string_view> operations) {
    return screen.ButtonCalling(operations);
}

Button* BotHands::ButtonCalling(std::string_view operation, int arg) {
    return screen.ButtonCalling({operation}, &arg);
}

void BotHands::Refresh() {
    screen.Update();
    screenSeen = screen.generation();
    sticks.clear();
    for (const Ref<VirtualJoystick>& candidate : screen.Catalogue().sticks)
        if (candidate && candidate->horizontalAxisName == "Mouse X") sticks.push_back(candidate);
    fireButton = nullptr;
    slider = nullptr;
}

VirtualJoystick* BotHands::Stick() const {
    for (const Ref<VirtualJoystick>& candidate : sticks)
        if (VirtualJoystick* stick = candidate.Get();
            stick && Usable(&stick->gameObject()) && stick->IsInteractable())
            return stick;
    return nullptr;
}

GameObject* BotHands::FireButton() {
    if (Usable(fireButton.Get())) return fireButton.Get();
    fireButton = nullptr;
    for (std::string_view name : kFireButtonNames) {
        if (GameObject* found = ActiveNamed(name)) {
            fireButton = found;
            break;
        }
    }
    return fireButton.Get();
}

Slider* BotHands::ZoomSlider() {
    if (Slider* widget = slider.Get(); widget && Usable(&widget->gameObject())) return widget;
    slider = nullptr;
    for (std::string_view name : kZoomSliderNames) {
        GameObject* found = ActiveNamed(name);
        // The named object may be only a holder, so its children are searched too; a name that
        // yields no slider passes the search on to the next.
        if (auto widget = found ? found->GetComponentInChildren<Slider>() : Ref<Slider>()) {
            slider = widget;
            break;
        }
    }
    return slider.Get();
}

Vector2 BotHands::Centre(GameObject& object) const {
    UIEventSystem& ui = UIEventSystem::Current();
    return RectTransform::LayOut(object.transform(), ui.screenWidth(), ui.screenHeight())
        .rect.center();
}

void BotHands::SetFinger(BotFinger* value) {
    // The old finger must get the release of its own press before it is replaced, or it would stay
    // down.
    LetGo();
    finger = value;
}

void BotHands::Down(Vector2 point) {
    if (finger) {
        finger->Down(point);
    } else {
        UIEventSystem::Current().PressAt(point);
    }
}

void BotHands::Move(Vector2 point) {
    if (finger) {
        finger->Move(point);
    } else {
        UIEventSystem::Current().MoveTo(point);
    }
}

void BotHands::Up(Vector2 point) {
    if (finger) {
        finger->Up(point);
    } else {
        UIEventSystem::Current().ReleaseAt(point);
    }
}

// Starts a press without a time limit; a caller that wants one sets releaseIn afterwards, since it
// is zeroed here. An earlier press is not ended, so LetGo has to come first.
void BotHands::Press(Hold what, Vector2 point) {
    Down(point);
    holding = what;
    heldAt = point;
    releaseIn = 0;
}

void BotHands::LetGo() {
    if (holding == Hold::None) return;
    Up(heldAt);
    holding = Hold::None;
    releaseIn = 0;
}

void BotHands::BeforeFrame() {
    screen.Update();
    if (screen.generation() != screenSeen) Refresh();
    // After PressFire(1) the next call here brings releaseIn from 1 to 0 and lets go; after
    // PressFire(3) the third call does. A press held until told has 0 and is skipped.
    if (releaseIn > 0 && --releaseIn == 0) LetGo();
    if (mouseFireFrames > 0 && --mouseFireFrames == 0) HoldFire(false);
}

void BotHands::ReleaseAll() {
    LetGo();
    if (mouseFire) Input::Source().MouseButtonUp(0);
    mouseFire = false;
    mouseFireFrames = 0;
    if (padLook) {
        Input::Source().SetAxis("Mouse X", 0);
        Input::Source().SetAxis("Mouse Y", 0);
        padLook = false;
    }
}

float BotHands::lookDeadZone() const {
    const VirtualJoystick* stick = Stick();
    return stick ? stick->deadZone : 0.0f;
}

void BotHands::Look(Vector2 deflection) {
    const bool still = deflection.x == 0 && deflection.y == 0;
    VirtualJoystick* stick = Stick();
    if (!stick) {
        Input::Source().SetAxis("Mouse X", deflection.x);
        Input::Source().SetAxis("Mouse Y", deflection.y);
        padLook = !still;
        return;
    }
    if (still) {
        // A zero look ends only a stick press; a held fire button or slider keeps the pointer.
        if (holding == Hold::Stick) LetGo();
        return;
    }
    UIEventSystem& ui = UIEventSystem::Current();
    const RectTransform& frame = stick->rectTransform();
    const Rect rect =
        RectTransform::LayOut(frame.transform(), ui.screenWidth(), ui.screenHeight()).rect;
    // The stick's travel in pixels, worked out as the stick itself does.
    const bool fixedWidth = frame.anchorMin.x == frame.anchorMax.x && frame.sizeDelta.x > 0;
    const float pixelsPerUnit = fixedWidth ? rect.width / frame.sizeDelta.x : 1.0f;
    // A stick 200 units wide laid out at 300 pixels has 1.5 pixels per unit, so a radius of 80
    // gives a reach of 120 pixels, and a deflection of 0.5 lands 60 pixels from the centre.
    // Without a radius the reach is half the laid-out width, here 150.
    const float reach = stick->radius > 0 ? stick->radius * pixelsPerUnit : rect.width * 0.5f;
    const Vector2 point = rect.center() + deflection * reach;
    if (holding == Hold::Stick) {
        Move(point);
        heldAt = point;
        return;
    }
    // The stick's travel may reach past its frame, and other controls may lie over parts
    // of it: the thumb lands on a spot of the stick that takes the touch, then drags out to
    // the deflection.
    LetGo();
    Press(Hold::Stick, Landing(*stick, rect));
    Move(point);
    heldAt = point;
}

// Tries the centre, then spots 0.3 of the size off it on both axes, then 0.4 off on one axis; in a
// 200 by 100 rectangle the second spot is offset by -60 and -30. The object hit may be a child of
// the stick, so its parents are climbed as well. If no spot reaches the stick, the centre is
// returned all the same.
Vector2 BotHands::Landing(VirtualJoystick& stick, const Rect& rect) const {
    UIEventSystem& ui = UIEventSystem::Current();
    GameObject& own = stick.gameObject();
    const Vector2 centre = rect.center();
    for (const Vector2 spot : {Vector2{0, 0}, Vector2{-0.3f, -0.3f}, Vector2{0.3f, -0.3f},
                               Vector2{-0.3f, 0.3f}, Vector2{0.3f, 0.3f}, Vector2{0, -0.4f},
                               Vector2{0, 0.4f}, Vector2{-0.4f, 0}, Vector2{0.4f, 0}}) {
        const Vector2 point{centre.x + spot.x * rect.width, centre.y + spot.y * rect.height};
        const GameObject* hit = ui.RaycastAt(point).object;
        for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &own) return point;
    }
    return centre;
}

void BotHands::PressFire(int frames) {
    // Zero means "no time limit" in releaseIn and mouseFireFrames, so such a press would never
    // time out.
    if (frames < 1) frames = 1;
    if (GameObject* button = FireButton()) {
        LetGo();
        Press(Hold::Fire, Centre(*button));
        releaseIn = frames;
        return;
    }
    // With the mouse button already down this changes nothing and only the countdown restarts,
    // whereas the on-screen button above is released and pressed anew.
    HoldFire(true);
    mouseFireFrames = frames;
}

// Repeating the same request changes nothing, so calling it every frame does not break up the
// press. Asking for no fire leaves a stick press alone.
void BotHands::HoldFire(bool held) {
    if (GameObject* button = FireButton()) {
        if (held && holding != Hold::Fire) {
            LetGo();
            Press(Hold::Fire, Centre(*button));
        } else if (!held && holding == Hold::Fire) {
            LetGo();
        }
        return;
    }
    if (held == mouseFire) return;
    mouseFire = held;
    if (held) {
        Input::Source().MouseButtonDown(0);
    } else {
        Input::Source().MouseButtonUp(0);
        // A countdown left over from PressFire would otherwise cut a later hold short.
        mouseFireFrames = 0;
    }
}

void BotHands::PressReload() {
    if (Button* button = ButtonCalling({"Reload"})) {
        LetGo();
        Press(Hold::Reload, Centre(button->gameObject()));
        releaseIn = 1;
        return;
    }
    Input::Source().Tap(KeyCode::R);
}

bool BotHands::TapZoom() {
    Button* button = ButtonCalling({"Zoom", "myzoom", "ZoomPressed"});
    if (!button) return false;
    return Tap(button->gameObject()).empty();
}

bool BotHands::DragZoomSlider(float value) {
    Slider* widget = ZoomSlider();
    if (!widget || !widget->IsInteractable()) return false;
    const float low = widget->minValue, high = widget->maxValue;
    // A value of 30 on a range of 10 to 60 gives 0.4; a right-to-left slider 200 pixels wide turns
    // that into 0.6 and is pressed 120 pixels from rect.x. An empty range gives 0 instead of
    // dividing by zero.
    float t = high > low ? (value - low) / (high - low) : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    if (widget->direction == SliderDirection::RightToLeft ||
        widget->direction == SliderDirection::TopToBottom)
        t = 1 - t;
    UIEventSystem& ui = UIEventSystem::Current();
    const Rect rect =
        RectTransform::LayOut(widget->transform(), ui.screenWidth(), ui.screenHeight()).rect;
    const bool vertical = widget->direction == SliderDirection::BottomToTop ||
                          widget->direction == SliderDirection::TopToBottom;
    const Vector2 point = vertical ? Vector2{rect.center().x, rect.y + t * rect.height}
                                   : Vector2{rect.x + t * rect.width, rect.center().y};
    LetGo();
    Press(Hold::Slider, point);
    releaseIn = 1;
    return true;
}

std::string BotHands::Tap(GameObject& object) {
    LetGo();
    const Vector2 at = Centre(object);
    UIEventSystem& ui = UIEventSystem::Current();
    if (!finger) return ui.Click(at);
    // A finger's Down and Up report nothing back, so the UI is asked first whether the click would
    // be refused, and then nothing is pressed. The press ends here, so holding stays None.
    std::string refused = ui.ClickRefusal(at);
    if (refused.empty()) {
        finger->Down(at);
        finger->Up(at);
    }
    return refused;
}
