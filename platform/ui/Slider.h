#pragma once
// Slider: a value between minValue and maxValue, dragged by the pointer along its
// rectangle. Every assignment is clamped (and rounded with wholeNumbers); a change of the
// stored value fires onValueChanged with the new value. Changing the range re-clamps the
// value, which fires the event when the clamp moved it.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    COMPONENT(Slider)
public:
    static void Describe(TypeBuilder<Slider>& t);

    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetValue(float value);
    WidgetProperty<Slider, float, &Slider::SetMinValue> minValue{*this, 0.0f};
    WidgetProperty<Slider, float, &Slider::SetMaxValue> maxValue{*this, 1.0f};
    WidgetProperty<Slider, bool, &Slider::SetWholeNumbers> wholeNumbers{*this, false};
    WidgetProperty<Slider, float, &Slider::SetValue> value{*this, 0.0f};

    SliderDirection direction = SliderDirection::LeftToRight;
    EventList onValueChanged;     // receives the new value
    Ref<RectTransform> fillRect;  // stretched to the value's fraction, when set
    Ref<RectTransform> handleRect;

    // Where the value lies in the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    void SetValueWithoutNotify(float newValue);

    void OnPointerDown(Vector2 screenPoint, const Rect& rect) override;
    void OnDrag(Vector2 screenPoint, const Rect& rect) override;

private:
    float ClampToRange(float candidate) const;
    void Apply(float candidate, bool notify);
    void UpdateVisuals();
    void DragTo(Vector2 screenPoint, const Rect& rect);
};
