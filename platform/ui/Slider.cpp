/*
 * Maps between a value, its fraction of the range and anchor positions. Writes to the value go
 * through Apply, which clamps, stores, moves the fill and handle, and then notifies. Pointer input
 * takes the reverse path: DragTo turns a screen point into a fraction, and SetNormalizedValue
 * turns that into a value for SetValue.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Engine.h"

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>();
    t.Op("SetValue", &Slider::SetValue);
    t.Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::ClampToRange(float candidate) const {
    // The bounds may be given in either order: a minimum of 10 and a maximum of 0 clamp to 0..10.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    float clamped = Mathf::Clamp(candidate, lo, hi);
    if (wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Apply(float candidate, bool notify) {
    if (std::isnan(candidate)) return;
    const float next = ClampToRange(candidate);
    // An unchanged result stops here, so a listener that writes the same value back does not set
    // off another event.
    if (next == value.Get()) return;
    value.Store(next);
    UpdateVisuals();
    if (notify)
        Engine::Current().Guard(*this, "onValueChanged",
                                [this, next] { onValueChanged.Invoke(Value(next)); });
}

void Slider::SetValue(float candidate) {
    Apply(candidate, true);
}

void Slider::SetValueWithoutNotify(float candidate) {
    Apply(candidate, false);
}

void Slider::SetMinValue(float bound) {
    if (std::isnan(bound) || bound == minValue.Get()) return;
    minValue.Store(bound);
    Apply(value, true);
    // Apply returns early when the value did not move, yet its fraction may have: 5 in 0..10 lies
    // at 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float bound) {
    if (std::isnan(bound) || bound == maxValue.Get()) return;
    maxValue.Store(bound);
    Apply(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers.Get()) return;
    wholeNumbers.Store(whole);
    Apply(value, true);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(fraction)));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float& from = vertical ? lo.y : lo.x;
        float& to = vertical ? hi.y : hi.x;
        // At t = 0.25 a normal fill spans 0..0.25 and a reversed one 0.75..1; the other axis keeps
        // its full span.
        if (reversed)
            from = 1 - t;
        else
            to = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1 - t : t;
        Vector2 lo{0, 0}, hi{1, 1};
        (vertical ? lo.y : lo.x) = at;
        (vertical ? hi.y : hi.x) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::DragTo(Vector2 p, const Rect& rect) {
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float extent = vertical ? rect.height : rect.width;
    if (extent <= 0) return;
    // With x 100 and width 200, a pointer at 150 gives 0.25, or 0.75 once reversed;
    // SetNormalizedValue clamps points outside the rectangle.
    float t = vertical ? (p.y - rect.y) / extent : (p.x - rect.x) / extent;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(Vector2 screenPoint, const Rect& rect) {
    Selectable::OnPointerDown(screenPoint, rect);
    // The base call does not report whether it took the press, so the check is repeated before the
    // value jumps to the pressed point.
    if (IsInteractable()) DragTo(screenPoint, rect);
}

void Slider::OnDrag(Vector2 screenPoint, const Rect& rect) {
    if (IsInteractable()) DragTo(screenPoint, rect);
}
