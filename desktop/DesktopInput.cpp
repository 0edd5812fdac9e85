/*
 * Routes SDL events to the game by mode. In look mode the mouse and sticks steer and bound keys
 * act on the mission; otherwise they move the pointer and the menu focus. An armed key capture
 * takes presses before anything else. Keyboard keys, mouse buttons and pad buttons bound to an
 * input meet in FeedKey, where Act may swallow a key before the engine's input source sees it.
 * Handle runs as events arrive, BeforeFrame ahead of each engine frame.
 */
#include "desktop/DesktopInput.h"

#include <cmath>

#include "desktop/Bindings.h"
#include "desktop/ControlsScreen.h"
#include "desktop/KeyMapping.h"
#include "desktop/ScreenButtons.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventSystem.h"
#include "render/OverlayView.h"

namespace {

constexpr float kTriggerOn = 0.5f;

// SDL's range is lopsided: -32768 / 32767 falls just below -1 and is cut to it.
float AxisValue(Sint16 raw) {
    return std::fmax(-1.0f, raw / 32767.0f);
}

const InputMap& Map() {
    return Engine::Current().Module<InputSystem>().Map();
}

PadPresses::MenuRole MenuRoleOf(SDL_GameControllerButton button) {
    using Role = PadPresses::MenuRole;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Role::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Role::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Role::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Role::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Role::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
            return Role::Back;
        default:
            return Role::None;
    }
}

}  // namespace

// The settings are kept by reference and must outlive this object. Pad presses come back through
// Back and FeedKey, so they follow the same rules as keys.
DesktopInput::DesktopInput(const DesktopSettings& settings, OverlayView* overlay)
    : settings(settings),
      look{settings.mouseSensitivity, settings.invertLook},
      overlay(overlay),
      sticks(look),
      padPresses(
          focus, [this](bool down) { Back(down); },
          [this](KeyCode key, bool down) { FeedKey(key, down); }) {}

DesktopInput::~DesktopInput() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
}

// False while left Alt is held, game time stands still or the overlay is modal; otherwise the
// on-screen look stick decides.
bool DesktopInput::LookMode() const {
    if (altHeld || Time::timeScale() == 0 || (overlay && overlay->Modal())) return false;
    return ScreenButtons::LookStickFree();
}

// Only presses are taken. Releases go on to Handle, so a key held since before the capture is
// still let go. A key without a KeyCode leaves the capture waiting.
bool DesktopInput::Captured(const SDL_Event& e) {
    if (!controls || !controls->Capturing()) return false;
    std::optional<KeyCode> key;
    // A repeat doesn't count, or the Return that pressed the row's button could bind itself while
    // still held.
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
        key = KeyMapping::FromScancode(e.key.keysym.scancode);
    if (e.type == SDL_MOUSEBUTTONDOWN) key = KeyMapping::FromMouseButton(e.button.button);
    if (key) {
        controls->CaptureKey(*key);
        return true;
    }
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
        if (const char* name = SDL_GameControllerGetStringForButton(button)) {
            controls->CapturePadButton(name);
            return true;
        }
    }
    return false;
}

void DesktopInput::Handle(const SDL_Event& e, const PointerSpace& space) {
    if (Captured(e)) return;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) Key(e.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            Key(e.key.keysym.scancode, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            MouseButton(e.button, space, true);
            break;
        case SDL_MOUSEBUTTONUP:
            MouseButton(e.button, space, false);
            break;
        case SDL_MOUSEMOTION:
            MouseMotion(e.motion, space);
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(e.wheel.y) *
                                  (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            Input::Source().ScrollWheel(notches);
            if (LookMode()) actions.Wheel(notches);
            break;
        }
        // On arrival the event carries a device index; on removal it carries the instance id,
        // which is how the table is keyed.
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto found = controllers.find(e.cdevice.which); found != controllers.end()) {
                SDL_GameControllerClose(found->second);
                controllers.erase(found);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(e.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            ControllerButton(e.cbutton, true);
            break;
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton, false);
            break;
        default:
            break;
    }
}

void DesktopInput::Key(SDL_Scancode scancode, bool down) {
    if (scancode == SDL_SCANCODE_LALT) altHeld = down;
    if (const std::optional<KeyCode> key = KeyMapping::FromScancode(scancode)) FeedKey(*key, down);
}

void DesktopInput::FeedKey(KeyCode key, bool down) {
    if (Act(key, down)) return;
    if (down) {
        Input::Source().KeyDown(key);
    } else {
        Input::Source().KeyUp(key);
    }
}

// Tries three things in turn: the pause button, closing the Controls screen, then Escape for the
// menus. A press used up by the first two leaves backHeld false, so its release stops at the
// backHeld test and no stray Escape goes up.
void DesktopInput::Back(bool down) {
    if (down && ScreenButtons::PressPause()) return;
    if (controls && controls->IsOpen()) {
        if (down) controls->Close();
        return;
    }
    if (down == backHeld) return;
    backHeld = down;
    if (down) {
        Input::Source().KeyDown(KeyCode::Escape);
    } else {
        Input::Source().KeyUp(KeyCode::Escape);
    }
}

// Answers true when the key must not reach the engine's input source. If Pause is on P, P still
// goes through as itself besides the Escape that Back sends; if it is on Escape, passing it on
// would send Escape twice.
bool DesktopInput::Act(KeyCode key, bool down) {
    if (Bindings::Binds("Pause", key)) {
        Back(down);
        return key == KeyCode::Escape;  // Back gave the menus their Escape
    }
    // The menus read Escape as their back key: it is one only while Pause has it.
    if (key == KeyCode::Escape) return true;
    const bool looking = LookMode();
    if (!looking) {
        // Outside a mission the arrows and Return move and press the focus.
        const Vector2 arrows = FocusNavigator::ArrowDirection(key);
        if (down && arrows.magnitude() > 0) focus.Move(arrows);
        if (key == KeyCode::Return) focus.Press(down);
        // A release still counts outside look mode, so fire or a weapon switch begun in the
        // mission doesn't stay held when a menu opens.
        if (!down && Bindings::Binds("Fire", key)) actions.HoldFire(false);
        if (!down && Bindings::Binds("Switch Weapon", key)) HoldSwitch(false);
        return false;
    }
    if (Bindings::Binds("Fire", key)) actions.HoldFire(down);
    if (Bindings::Binds("Zoom", key) && down) actions.ToggleZoom();
    if (Bindings::Binds("Reload", key) && down) actions.Reload();
    if (Bindings::Binds("Switch Weapon", key)) HoldSwitch(down);
    return false;
}

// Remembers the button it pressed and releases that one; Get is tested for null because the button
// may be gone by then.
void DesktopInput::HoldSwitch(bool down) {
    if (!down) {
        if (Selectable* button = switchHeld.Get()) ScreenButtons::Hold(*button, false);
        switchHeld = nullptr;
        return;
    }
    if (Selectable* button = ScreenButtons::Named("SwitchWeapon")) {
        ScreenButtons::Hold(*button, true);
        switchHeld = button;
    }
}

void DesktopInput::MouseButton(const SDL_MouseButtonEvent& b, const PointerSpace& space,
                               bool down) {
    const std::optional<KeyCode> key = KeyMapping::FromMouseButton(b.button);
    // FeedKey can pause the game and so change the mode; the test comes first so that the press
    // that does it isn't also a click.
    if (LookMode()) {
        if (key) FeedKey(*key, down);
        return;
    }
    if (key) FeedKey(*key, down);
    if (b.button != SDL_BUTTON_LEFT) return;
    focus.MouseUsed();
    const Vector2 point = space.ToDrawable(b.x, b.y);
    Input::Source().SetMousePosition(point);
    if (down) {
        // The overlay has first claim. A press it takes leaves pointerPressed false, so the UI
        // beneath gets no release without a press.
        if (overlay && overlay->Press(point)) return;
        UIEventSystem::Current().PressAt(point);
        pointerPressed = true;
    } else if (pointerPressed) {
        UIEventSystem::Current().ReleaseAt(point);
        pointerPressed = false;
    }
}

void DesktopInput::MouseMotion(const SDL_MouseMotionEvent& m, const PointerSpace& space) {
    if (LookMode()) {
        sticks.MouseMotion(static_cast<float>(m.xrel), static_cast<float>(m.yrel));
        return;
    }
    // A motion event without movement must not count as the player taking up the mouse.
    if (m.xrel != 0 || m.yrel != 0) focus.MouseUsed();
    const Vector2 point = space.ToDrawable(m.x, m.y);
    Input::Source().SetMousePosition(point);
    if (pointerPressed) UIEventSystem::Current().MoveTo(point);
}

void DesktopInput::ControllerAxis(const SDL_ControllerAxisEvent& a) {
    const float v = AxisValue(a.value);
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            leftStick.x = v;
            NavigateWithStick(leftStick);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL counts down as positive; here up is.
            leftStick.y = -v;
            NavigateWithStick(leftStick);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightStick.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightStick.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const bool held = v > kTriggerOn;
            // Acts only when the trigger crosses 0.5. Pulling needs look mode, letting go doesn't;
            // a trigger pulled in a menu is noted as held, so it must be let go and pulled again
            // to fire.
            if (held != rightTriggerHeld && (LookMode() || !held)) actions.HoldFire(held);
            rightTriggerHeld = held;
            break;
        }
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
            const bool held = v > kTriggerOn;
            if (held && !leftTriggerHeld && LookMode()) actions.ToggleZoom();
            leftTriggerHeld = held;
            break;
        }
        default:
            break;
    }
}

void DesktopInput::NavigateWithStick(Vector2 stick) {
    if (!LookMode()) focus.Stick(stick);
}

void DesktopInput::ControllerButton(const SDL_ControllerButtonEvent& b, bool down) {
    const auto button = static_cast<SDL_GameControllerButton>(b.button);
    if (!down) {
        padPresses.Up(b.button);
        return;
    }
    if (!LookMode() && padPresses.MenuDown(b.button, MenuRoleOf(button))) return;
    const char* name = SDL_GameControllerGetStringForButton(button);
    const auto input = name ? settings.padBindings.find(name) : settings.padBindings.end();
    // The pad presses a key on the input's behalf: a button bound to "Reload" sends Reload's first
    // key. With no such key there is nothing to send.
    const InputAxisConfig* config =
        input != settings.padBindings.end() ? Map().Find(input->second) : nullptr;
    if (!config || config->positive == KeyCode::None) return;
    padPresses.KeyDown(b.button, config->positive);
}

void DesktopInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
}

void DesktopInput::BeforeFrame(float realDeltaTime) {
    actions.BeforeFrame();
    // Read again because the Controls screen may have changed them.
    look = {settings.mouseSensitivity, settings.invertLook};
    const bool looking = LookMode();
    sticks.Feed(leftStick, rightStick, looking, realDeltaTime);
    if (overlay) {
        // Panel and loose buttons go in before ButtonRects is asked, so the focus moves among the
        // buttons of this frame.
        overlay->SetPanel(controls && controls->IsOpen() ? std::optional(controls->Describe())
                                                         : std::nullopt);
        std::vector<OverlayLooseButton> loose;
        if (controls)
            if (auto entry = controls->EntryButton()) loose.push_back(std::move(*entry));
        overlay->SetLooseButtons(std::move(loose));
        focus.Offer(overlay->ButtonRects(), overlay->Modal(),
                    [this](Vector2 point) { overlay->Press(point); });
        overlay->SetHighlight(looking ? std::nullopt : focus.Highlight());
    }
}

// Meant for loss of focus, when the matching release events may not arrive.
void DesktopInput::ReleaseAll() {
    Input::Source().ReleaseAll();
    actions.HoldFire(false);
    sticks.Release();
    focus.Press(false);
    altHeld = backHeld = false;
    rightTriggerHeld = leftTriggerHeld = false;
    leftStick = rightStick = {};
    padPresses.Clear();
    // Ends a drag at the last pointer position; otherwise the UI would keep waiting for the
    // release.
    if (pointerPressed) {
        UIEventSystem::Current().ReleaseAt(Input::Source().mousePosition());
        pointerPressed = false;
    }
}
