#include "desktop/DesktopInput.h"

#include <cmath>

#include "desktop/KeyMapping.h"
#include "render/OverlayView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/ui/UIEventSystem.h"

namespace {

constexpr float kStickDeadZone = 0.15f;
constexpr float kStickLookPixels = 900;  // mouse pixels a second at full deflection
constexpr float kTriggerOn = 0.5f;

float StickValue(Sint16 raw) {
    const float v = raw / 32767.0f;
    return std::fabs(v) < kStickDeadZone ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, v));
}

}  // namespace

DesktopInput::~DesktopInput() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
}

bool DesktopInput::LookMode() const {
    if (altHeld || Time::timeScale() == 0 || (overlay && overlay->Modal())) return false;
    for (const auto& input : Object::FindObjectsOfType<FpsInput>())
        if (input->isActiveAndEnabled()) return true;
    return false;
}

void DesktopInput::Handle(const SDL_Event& e, const PointerSpace& space) {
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
    if (!down) {
        Input::Source().KeyUp(key);
        return;
    }
    Input::Source().KeyDown(key);
    // The game reloads from its HUD; the key bound to "Reload" presses it too.
    const InputAxisConfig* reload = Engine::Current().Module<InputSystem>().Map().Find("Reload");
    if (reload && (reload->positive == key || reload->altPositive == key)) actions.Reload();
}

void DesktopInput::MouseButton(const SDL_MouseButtonEvent& b, const PointerSpace& space,
                               bool down) {
    if (auto key = KeyMapping::FromMouseButton(b.button)) {
        if (down) {
            Input::Source().KeyDown(*key);
        } else {
            Input::Source().KeyUp(*key);
        }
    }
    const Vector2 point = space.ToDrawable(b.x, b.y);
    if (LookMode()) {
        if (b.button == SDL_BUTTON_LEFT) actions.HoldFire(down);
        if (b.button == SDL_BUTTON_RIGHT && down) actions.ToggleZoom();
        return;
    }
    if (b.button == SDL_BUTTON_LEFT && !down) actions.HoldFire(false);
    if (b.button != SDL_BUTTON_LEFT) return;
    Input::Source().SetMousePosition(point);
    if (down) {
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
        const float k = settings.mouseSensitivity;
        const float invert = settings.invertLook ? -1.0f : 1.0f;
        // Screen y grows downwards; the look axis grows upwards.
        Input::Source().MoveMouse({m.xrel * k, -m.yrel * k * invert});
        return;
    }
    const Vector2 point = space.ToDrawable(m.x, m.y);
    Input::Source().SetMousePosition(point);
    if (pointerPressed) UIEventSystem::Current().MoveTo(point);
}

void DesktopInput::ControllerAxis(const SDL_ControllerAxisEvent& a) {
    const float v = StickValue(a.value);
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Input::Source().SetAxis("Horizontal", v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Input::Source().SetAxis("Vertical", -v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightStick.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightStick.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const bool held = a.value / 32767.0f > kTriggerOn;
            if (held != rightTriggerHeld) actions.HoldFire(held);
            rightTriggerHeld = held;
            break;
        }
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
            const bool held = a.value / 32767.0f > kTriggerOn;
            if (held && !leftTriggerHeld) actions.ToggleZoom();
            leftTriggerHeld = held;
            break;
        }
        default:
            break;
    }
}

void DesktopInput::ControllerButton(const SDL_ControllerButtonEvent& b, bool down) {
    const auto button = static_cast<SDL_GameControllerButton>(b.button);
    const float pressed = down ? 1.0f : 0.0f;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            Input::Source().SetAxis("Xbox Dpad X", -pressed);
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            Input::Source().SetAxis("Xbox Dpad X", pressed);
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            Input::Source().SetAxis("Xbox Dpad Y", pressed);
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            Input::Source().SetAxis("Xbox Dpad Y", -pressed);
            return;
        default:
            break;
    }
    // Through the key path, so bindings and the reload press apply alike.
    if (auto key = KeyMapping::FromControllerButton(button)) FeedKey(*key, down);
}

void DesktopInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
}

void DesktopInput::BeforeFrame(float realDeltaTime) {
    actions.BeforeFrame();
    if (rightStick.x != 0 || rightStick.y != 0) {
        const float k = settings.mouseSensitivity * kStickLookPixels * realDeltaTime;
        const float invert = settings.invertLook ? -1.0f : 1.0f;
        Input::Source().MoveMouse({rightStick.x * k, rightStick.y * k * invert});
    }
}

void DesktopInput::ReleaseAll() {
    Input::Source().ReleaseAll();
    actions.HoldFire(false);
    altHeld = false;
    rightTriggerHeld = leftTriggerHeld = false;
    rightStick = {};
    if (pointerPressed) {
        UIEventSystem::Current().ReleaseAt(Input::Source().mousePosition());
        pointerPressed = false;
    }
}
