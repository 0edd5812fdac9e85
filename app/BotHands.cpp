#include "app/BotHands.h"

#include <cmath>

#include "app/NameResolver.h"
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

bool CallsOperation(const Button& button, std::string_view operation, const int* arg) {
    for (const EventCall& call : button.onClick.Calls()) {
        if (call.operation != operation) continue;
        if (!arg) return true;
        const int* first = call.args.empty() ? nullptr : std::get_if<int>(&call.args.front());
        if (first && *first == *arg) return true;
    }
    return false;
}

Button* FindButton(std::initializer_list<std::string_view> operations, const int* arg) {
    for (GameObject* object : ActiveObjectsForSearch()) {
        for (const Ref<Button>& button : object->GetComponents<Button>()) {
            if (!button->IsInteractable()) continue;
            for (std::string_view operation : operations)
                if (CallsOperation(*button, operation, arg)) return button.Get();
        }
    }
    return nullptr;
}

}  // namespace

GameObject* BotHands::ActiveNamed(std::string_view name) {
    std::string ignored;
    GameObject* object = NameResolver::Object(name, ignored);
    return Usable(object) ? object : nullptr;
}

Button* BotHands::ButtonCalling(std::initializer_list<std::string_view> operations) {
    return FindButton(operations, nullptr);
}

Button* BotHands::ButtonCalling(std::string_view operation, int arg) {
    return FindButton({operation}, &arg);
}

void BotHands::Refresh() {
    stick = nullptr;
    for (const Ref<VirtualJoystick>& candidate : Object::FindObjectsOfType<VirtualJoystick>()) {
        if (candidate->horizontalAxisName == "Mouse X" && candidate->IsInteractable()) {
            stick = candidate;
            break;
        }
    }
    fireButton = nullptr;
    for (std::string_view name : kFireButtonNames) {
        if (GameObject* found = ActiveNamed(name)) {
            fireButton = found;
            break;
        }
    }
    slider = nullptr;
    for (std::string_view name : kZoomSliderNames) {
        GameObject* found = ActiveNamed(name);
        if (auto widget = found ? found->GetComponentInChildren<Slider>() : Ref<Slider>()) {
            slider = widget;
            break;
        }
    }
}

Vector2 BotHands::Centre(GameObject& object) const {
    UIEventSystem& ui = UIEventSystem::Current();
    return RectTransform::LayOut(object.transform(), ui.screenWidth(), ui.screenHeight())
        .rect.center();
}

void BotHands::Press(Hold what, Vector2 point) {
    UIEventSystem::Current().PressAt(point);
    holding = what;
    heldAt = point;
    releaseIn = 0;
}

void BotHands::LetGo() {
    if (holding == Hold::None) return;
    UIEventSystem::Current().ReleaseAt(heldAt);
    holding = Hold::None;
    releaseIn = 0;
}

void BotHands::BeforeFrame() {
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
    return stick ? stick->deadZone : 0.0f;
}

void BotHands::Look(Vector2 deflection) {
    const bool still = deflection.x == 0 && deflection.y == 0;
    if (!stick || !Usable(&stick->gameObject())) {
        Input::Source().SetAxis("Mouse X", deflection.x);
        Input::Source().SetAxis("Mouse Y", deflection.y);
        padLook = !still;
        return;
    }
    if (still) {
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
    const float reach = stick->radius > 0 ? stick->radius * pixelsPerUnit : rect.width * 0.5f;
    const Vector2 point = rect.center() + deflection * reach;
    if (holding == Hold::Stick) {
        ui.MoveTo(point);
        heldAt = point;
    } else {
        LetGo();
        Press(Hold::Stick, point);
    }
}

void BotHands::PressFire(int frames) {
    if (frames < 1) frames = 1;
    if (fireButton && Usable(fireButton.Get())) {
        LetGo();
        Press(Hold::Fire, Centre(*fireButton));
        releaseIn = frames;
        return;
    }
    HoldFire(true);
    mouseFireFrames = frames;
}

void BotHands::HoldFire(bool held) {
    if (fireButton && Usable(fireButton.Get())) {
        if (held && holding != Hold::Fire) {
            LetGo();
            Press(Hold::Fire, Centre(*fireButton));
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
    Slider* widget = slider.Get();
    if (!widget || !widget->IsInteractable()) return false;
    const float low = widget->minValue, high = widget->maxValue;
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
    return UIEventSystem::Current().Click(Centre(object));
}
