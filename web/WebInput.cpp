/*
 * Turns the page's touch, mouse, wheel and key events, and the gamepad state it polls, into
 * pointer presses, key presses, look movement and mission actions. The free handler functions
 * unpack a browser event and forward it to the WebInput they get as user data; BeforeFrame does
 * the per-frame part, polling the pads and then feeding the sticks. LookMode is asked afresh
 * wherever it matters and decides whether an input drives the mission or the menus. What is held
 * is remembered between events, so that a release can be matched to its press, and ReleaseAll
 * drops it when the window loses focus.
 */
#include "web/WebInput.h"

#include <emscripten/html5.h>

#include <cmath>

#include "desktop/Bindings.h"
#include "desktop/ScreenButtons.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventSystem.h"
#include "render/OverlayView.h"
#include "web/BrowserKeys.h"

namespace {

constexpr const char* kInputTarget = "#canvas";
// Pad buttons report 0 to 1 and count as held strictly above this: 0.5 is still up, 0.51 is down.
constexpr float kTriggerOn = 0.5f;

// The browser's standard gamepad layout.
enum PadButton {
    kPadA = 0,
    kPadB = 1,
    kPadX = 2,
    kPadY = 3,
    kPadLeftTrigger = 6,
    kPadRightTrigger = 7,
    kPadStart = 9,
    kPadUp = 12,
    kPadDown = 13,
    kPadLeft = 14,
    kPadRight = 15
};

// The event also lists fingers that did not change, so only the marked ones are passed on;
// otherwise a second finger landing would press the first one again. A cancelled touch falls into
// phase 2 and ends like a lifted one.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? 0
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                                                           : 2;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            static_cast<WebInput*>(self)->Touch(static_cast<int>(t.identifier),
                                                static_cast<float>(t.targetX),
                                                static_cast<float>(t.targetY), phase);
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    const auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input->MouseMove(x, y, static_cast<float>(e->movementX), static_cast<float>(e->movementY));
    } else {
        input->MouseButton(e->button, x, y, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    }
    return EM_TRUE;
}

// Only the sign of deltaY counts, as its size varies with the device: -120 and -3 both give 1, and
// a purely sideways scroll gives 0.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    // One notch a wheel step, up positive as on the desktop.
    static_cast<WebInput*>(self)->Wheel(e->deltaY < 0 ? 1.0f : e->deltaY > 0 ? -1.0f : 0.0f);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    // Auto-repeat is swallowed here, so a held key gives one press and one release.
    if (e->repeat) return EM_TRUE;
    static_cast<WebInput*>(self)->Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The browser keeps its own keys (reload, developer tools, full screen).
    return e->ctrlKey || e->metaKey || std::string_view(e->code).starts_with("F") ? EM_FALSE
                                                                                  : EM_TRUE;
}

EM_BOOL OnPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void* self) {
    static_cast<WebInput*>(self)->PointerLock(e->isActive);
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->ReleaseAll();
    return EM_TRUE;
}

PadPresses::MenuRole MenuRoleOf(int button) {
    using Role = PadPresses::MenuRole;
    switch (button) {
        case kPadUp:
            return Role::Up;
        case kPadDown:
            return Role::Down;
        case kPadLeft:
            return Role::Left;
        case kPadRight:
            return Role::Right;
        case kPadA:
            return Role::Confirm;
        case kPadB:
            return Role::Back;
        default:
            return Role::None;
    }
}

// Values outside the dead zone pass unscaled, so the output jumps from 0 straight to the threshold
// instead of growing from it.
float Dead(double v) {
    return std::fabs(v) < VirtualSticks::kStickDeadZone ? 0.0f : static_cast<float>(v);
}

}  // namespace

// Members are built in the header's order, look before sticks and focus before padPresses, so both
// exist when they are handed over; keep that order when moving fields.
WebInput::WebInput(const DesktopSettings& settings, OverlayView& overlay)
    : look{settings.mouseSensitivity, settings.invertLook},
      overlay(overlay),
      sticks(look),
      padPresses(
          focus, [this](bool down) { Back(down); },
          [](KeyCode key, bool down) {
              if (down) {
                  Input::Source().KeyDown(key);
              } else {
                  Input::Source().KeyUp(key);
              }
          }) {}

// The browser side keeps this raw pointer, so the object must stay alive at the same address while
// the handlers are registered.
void WebInput::Listen() {
    emscripten_set_touchstart_callback(kInputTarget, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kInputTarget, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kInputTarget, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kInputTarget, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kInputTarget, this, EM_TRUE, OnMouse);
    // Release and movement are caught on the window, so a drag that leaves the canvas is still
    // followed and still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kInputTarget, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                              OnPointerLock);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

// Scales CSS pixels to the canvas's own and flips y. With a 400x300 CSS box over an 800x600
// canvas, (100, 50) becomes (200, 600 - 1 - 100) = (200, 499). A box of zero size falls back to
// scale 1 rather than dividing by zero.
Vector2 WebInput::ToDrawable(float x, float y) const {
    double cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;
    emscripten_get_element_css_size(kInputTarget, &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(kInputTarget, &width, &height);
    const float sx = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1;
    const float sy = cssHeight > 0 ? static_cast<float>(height / cssHeight) : 1;
    return {x * sx, static_cast<float>(height) - 1 - y * sy};
}

bool WebInput::LookMode() const {
    return !altHeld && Time::timeScale() != 0 && !overlay.Modal() && ScreenButtons::LookStickFree();
}

void WebInput::Touch(int identifier, float x, float y, int phase) {
    TouchAt(identifier, ToDrawable(x, y), phase);
}

void WebInput::TouchAt(int identifier, Vector2 point, int phase) {
    const int pointer = identifier + 1;  // 0 is the mouse
    UIEventSystem& ui = UIEventSystem::Current();
    if (phase == 0) {
        focus.MouseUsed();
        const bool overlayTook = overlay.Press(point);
        // Remembers who took the start, because later phases of this touch must reach the event
        // system only if it saw the press.
        touches[pointer] = overlayTook;
        if (!overlayTook) ui.PressAt(point, pointer);
        return;
    }
    const auto found = touches.find(pointer);
    // An unknown pointer, such as a finger still down after ReleaseAll cleared the map, is
    // ignored. One the overlay took is merely forgotten when it lifts.
    if (found == touches.end() || found->second) {
        if (phase == 2 && found != touches.end()) touches.erase(found);
        return;
    }
    if (phase == 1) {
        ui.MoveTo(point, pointer);
    } else {
        ui.ReleaseAt(point, pointer);
        touches.erase(found);
    }
}

// Joysticks are skipped, so a click on a stick's area can still lock the pointer instead of
// counting as a button press.
bool WebInput::OnHudButton(Vector2 point) const {
    for (Selectable* button : ScreenButtons::Reachable())
        if (!dynamic_cast<VirtualJoystick*>(button) &&
            ScreenButtons::RectOf(*button).Contains(point))
            return true;
    return false;
}

void WebInput::MouseButton(int button, float x, float y, bool down) {
    const KeyCode mouseKey = button == 0   ? KeyCode::Mouse0
                             : button == 2 ? KeyCode::Mouse1
                                           : KeyCode::Mouse2;
    if (down) {
        Input::Source().KeyDown(mouseKey);
    } else {
        Input::Source().KeyUp(mouseKey);
    }
    // With the pointer locked there is no cursor to click with, so the buttons act on the mission
    // and the UI gets nothing.
    if (locked) {
        if (button == 0) actions.HoldFire(down);
        if (button == 2 && down) actions.ToggleZoom();
        return;
    }
    if (button != 0) return;
    focus.MouseUsed();
    const Vector2 point = ToDrawable(x, y);
    Input::Source().SetMousePosition(point);
    if (down) {
        if (overlay.Press(point)) return;
        if (LookMode() && !OnHudButton(point)) {
            // Inside the mouse handler, so the browser grants the lock.
            emscripten_request_pointerlock(kInputTarget, EM_FALSE);
            return;
        }
        UIEventSystem::Current().PressAt(point);
        // Set only when the event system got the press. After a click that the overlay took, the
        // button coming up sends no stray release.
        mousePressed = true;
    } else if (mousePressed) {
        UIEventSystem::Current().ReleaseAt(point);
        mousePressed = false;
    }
}

void WebInput::MouseMove(float x, float y, float dx, float dy) {
    if (locked) {
        sticks.MouseMotion(dx, dy);
        return;
    }
    // A mousemove can arrive without movement; it must not count as the player turning to the
    // mouse.
    if (dx != 0 || dy != 0) focus.MouseUsed();
    const Vector2 point = ToDrawable(x, y);
    Input::Source().SetMousePosition(point);
    if (mousePressed) UIEventSystem::Current().MoveTo(point);
}

void WebInput::Wheel(float notches) {
    Input::Source().ScrollWheel(notches);
    if (LookMode()) actions.Wheel(notches);
}

void WebInput::Key(std::string_view code, bool down) {
    const std::optional<KeyCode> key = KeyFromBrowserCode(code);
    if (!key) return;
    // Held, Left Alt frees the pointer in a mission (BeforeFrame lets the lock go).
    if (*key == KeyCode::LeftAlt) altHeld = down;
    // The bound key itself never reaches the InputSource: Back either presses the pause button or
    // sends Escape in its place.
    if (Bindings::Binds("Pause", *key)) {
        Back(down);
        return;
    }
    // The menus read Escape as their back key: it is one only while Pause has it.
    if (*key == KeyCode::Escape) return;
    if (!LookMode()) {
        const Vector2 arrows = FocusNavigator::ArrowDirection(*key);
        if (down && arrows.magnitude() > 0) focus.Move(arrows);
        if (*key == KeyCode::Return) focus.Press(down);
    }
    // Going up passes false whatever the mode, so fire held when the mission gets paused is still
    // let go.
    if (Bindings::Binds("Fire", *key)) actions.HoldFire(down && LookMode());
    if (down && LookMode()) {
        if (Bindings::Binds("Zoom", *key)) actions.ToggleZoom();
        if (Bindings::Binds("Reload", *key)) actions.Reload();
    }
    if (down) {
        Input::Source().KeyDown(*key);
    } else {
        Input::Source().KeyUp(*key);
    }
}

void WebInput::PointerLock(bool active) {
    locked = active;
    // Once unlocked, MouseButton no longer touches the fire action, so a left button still held
    // would otherwise keep firing.
    if (!active) actions.HoldFire(false);
}

void WebInput::Pads() {
    // The status calls below read the snapshot taken here, so it has to be renewed on each poll.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        if (pad.numAxes >= 4) {
            // The browser's vertical axes grow downwards; negating them makes up positive.
            leftStick = {Dead(pad.axis[0]), -Dead(pad.axis[1])};
            rightStick = {Dead(pad.axis[2]), -Dead(pad.axis[3])};
        }
        const auto held = [&](int b) {
            return b < pad.numButtons && pad.analogButton[b] > kTriggerOn;
        };
        const bool fire = held(kPadRightTrigger), zoom = held(kPadLeftTrigger);
        // Only a change is passed on, so an idle trigger does not cancel fire held by mouse or key
        // each frame. A trigger already down when look mode begins does nothing until it is
        // pressed again.
        if (fire != rightTrigger) actions.HoldFire(fire && LookMode());
        if (zoom && !leftTrigger && LookMode()) actions.ToggleZoom();
        rightTrigger = fire;
        leftTrigger = zoom;
        if (!LookMode()) focus.Stick(leftStick);
        for (const int button :
             {kPadA, kPadB, kPadX, kPadY, kPadUp, kPadDown, kPadLeft, kPadRight}) {
            const bool now = held(button);
            if (now == padButtons[button]) continue;
            padButtons[button] = now;
            PadButton(button, now);
        }
        const bool start = held(kPadStart);
        if (start && !padButtons[kPadStart]) ScreenButtons::PressPause();
        padButtons[kPadStart] = start;
        return;  // the first pad plays
    }
}

void WebInput::PadButton(int button, bool down) {
    if (!down) {
        // The release goes by button number without asking for the mode, which may have changed
        // since the press.
        padPresses.Up(button);
        return;
    }
    if (!LookMode() && padPresses.MenuDown(button, MenuRoleOf(button))) return;
    const char* input = button == kPadA   ? "Jump"
                        : button == kPadB ? "Crouch"
                        : button == kPadX ? "Reload"
                        : button == kPadY ? "Switch Weapon"
                                          : nullptr;
    const InputAxisConfig* config =
        input ? Engine::Current().Module<InputSystem>().Map().Find(input) : nullptr;
    // The d-pad has no action name here and ends at this check, as does an action without a key.
    if (!config || config->positive == KeyCode::None) return;
    padPresses.KeyDown(button, config->positive);
    if (button == kPadX && LookMode()) actions.Reload();
}

void WebInput::Back(bool down) {
    // When the pause button takes the press, backHeld stays false, so the matching release finds
    // false == false below and sends no Escape key-up.
    if (down && ScreenButtons::PressPause()) return;
    if (down == backHeld) return;
    backHeld = down;
    if (down) {
        Input::Source().KeyDown(KeyCode::Escape);
    } else {
        Input::Source().KeyUp(KeyCode::Escape);
    }
}

void WebInput::BeforeFrame(float realDeltaTime) {
    actions.BeforeFrame();
    Pads();
    // Read after Pads, since Start may just have paused the game; the unlock, the sticks and the
    // highlight then share one answer for this frame.
    const bool looking = LookMode();
    // This only asks for the unlock; locked changes when the browser reports it through
    // PointerLock.
    if (locked && !looking) emscripten_exit_pointerlock();
    sticks.Feed(leftStick, rightStick, looking, realDeltaTime);
    focus.Offer(overlay.ButtonRects(), overlay.Modal(),
                [this](Vector2 point) { overlay.Press(point); });
    overlay.SetHighlight(looking ? std::nullopt : focus.Highlight());
}

// Needed on blur because key and button releases then go to another window, which would leave them
// held here.
void WebInput::ReleaseAll() {
    Input::Source().ReleaseAll();
    actions.HoldFire(false);
    sticks.Release();
    focus.Press(false);
    altHeld = backHeld = false;
    padPresses.Clear();
    UIEventSystem& ui = UIEventSystem::Current();
    // The map keeps no positions, so fingers are released at the mouse's last point; those the
    // overlay took were never pressed in the event system.
    for (const auto& [pointer, overlayTook] : touches)
        if (!overlayTook) ui.ReleaseAt(Input::Source().mousePosition(), pointer);
    touches.clear();
    if (mousePressed) ui.ReleaseAt(Input::Source().mousePosition());
    mousePressed = false;
}
