/*
 * Sends pointer clicks and direct calls through Press, which invokes onClick only while
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"

void Button::Describe(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>();
    t.Op("Press", &Button::Press);
}

void Button::Press() {
    if (!IsInteractable()) return;
    Engine::Current().Guard(*this, "onClick", [this] { onClick.Invoke(); });
}
