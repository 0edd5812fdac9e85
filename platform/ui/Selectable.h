#pragma once
// Selectable: the base of widgets that take the pointer (Button, Toggle, Slider). It
// answers pointer presses, releases, drags and clicks from the UIEventSystem only while it
// is interactable, enabled and active in the hierarchy, and keeps a look state (normal,
// pressed, disabled) for the front end; with an Animator target it also sets that
// animator's "Normal" / "Pressed" / "Disabled" trigger when the look changes.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetProperty.h"

class Animator;

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Behaviour {
public:
    COMPONENT(Selectable)
public:
    static void Describe(TypeBuilder<Selectable>& t);

    void SetInteractable(bool value);
    WidgetProperty<Selectable, bool, &Selectable::SetInteractable> interactable{*this, true};

    Ref<Animator> animator;  // optional look-transition target
    std::string normalTrigger = "Normal";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";

    // Interactable, enabled and active in the hierarchy.
    bool IsInteractable() const;
    SelectionState lookState() const { return look; }
    RectTransform& rectTransform() const { return RectTransformOf(gameObject()); }

    // Pointer input, as dispatched by the UIEventSystem (rect: this widget's screen rect).
    virtual void OnPointerDown(Vector2 screenPoint, const Rect& rect);
    virtual void OnDrag(Vector2 /*screenPoint*/, const Rect& /*rect*/) {}
    virtual void OnPointerUp();
    virtual void OnPointerClick() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Recomputes the look state; sets the animator trigger when it changed.
    void RefreshLook();

private:
    SelectionState look = SelectionState::Normal;
    bool pressed = false;
};
