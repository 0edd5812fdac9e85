#pragma once
// Graphic: the base of every UI widget that draws (Text, Image, RawImage). A graphic with
// raycastTarget set is what a pointer hits; the hit then goes to the nearest Selectable on
// the same object or above it.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

class Graphic : public Behaviour {
public:
    COMPONENT(Graphic)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The object's RectTransform (added on first use).
    RectTransform& rectTransform() const { return RectTransformOf(gameObject()); }
    // Drawn and hit-testable: enabled on an object active in the hierarchy.
    bool IsShown() const { return isActiveAndEnabled(); }
};
