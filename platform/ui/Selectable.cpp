/*
 * Keeps a pressed flag and a look derived from it and from interactable. Input and state changes
 * update the flag first and then call RefreshLook, which alone writes the look and drives the
 * animator.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Op("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool value) {
    if (interactable.Get() == value) return;
    interactable.Store(value);
    // Drops a press in progress, so making the widget interactable again shows Normal, not
    // Pressed.
    if (!value) pressed = false;
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

void Selectable::OnPointerDown(Vector2, const Rect&) {
    if (!IsInteractable()) return;
    pressed = true;
    RefreshLook();
}

void Selectable::OnPointerUp() {
    if (!pressed) return;
    pressed = false;
    RefreshLook();
}

void Selectable::OnEnable() {
    RefreshLook();
}

void Selectable::OnDisable() {
    // The look is left as it was; OnEnable recomputes it, so an interactable widget disabled while
    // pressed comes back as Normal.
    pressed = false;
}

void Selectable::RefreshLook() {
    const SelectionState now = !interactable ? SelectionState::Disabled
                               : pressed     ? SelectionState::Pressed
                                             : SelectionState::Normal;
    if (now == look) return;
    // Stored before the animator checks, so lookState() is right without an animator too.
    look = now;
    Animator* target = animator.Get();
    if (!target || !target->isActiveAndEnabled()) return;
    const std::string& trigger = now == SelectionState::Pressed    ? pressedTrigger
                                 : now == SelectionState::Disabled ? disabledTrigger
                                                                   : normalTrigger;
    // A look animator need not define every trigger; a missing one is not an error here.
    if (target->HasParameter(trigger)) target->SetTrigger(trigger);
}
