#pragma once
// WidgetProperty: a field that reads like plain data but routes every assignment through
// its owner's setter, so `slider->value = 3` clamps and fires the change event and
// `button->interactable = false` updates the look, exactly as a scene script expects.
#include <type_traits>

template <class Owner, class T, void (Owner::*Setter)(T)>
class WidgetProperty {
public:
    explicit WidgetProperty(Owner& owner, T initial = T{}) : owner(owner), value(initial) {}
    // No copies: `auto v = slider->value; v = 5;` would move the slider. Read a plain value
    // (`float v = slider->value`) instead.
    WidgetProperty(const WidgetProperty&) = delete;

    WidgetProperty& operator=(T newValue) {
        (owner.*Setter)(newValue);
        return *this;
    }
    // Copying from another property goes through the setter too.
    WidgetProperty& operator=(const WidgetProperty& other) { return *this = other.value; }
    operator T() const { return value; }
    T Get() const { return value; }

    template <class U = T>
    requires std::is_arithmetic_v<U> WidgetProperty& operator+=(U delta) {
        return *this = static_cast<T>(value + delta);
    }
    template <class U = T>
    requires std::is_arithmetic_v<U> WidgetProperty& operator-=(U delta) {
        return *this = static_cast<T>(value - delta);
    }

private:
    friend Owner;
    // The owner's setter stores the accepted value here.
    void Store(T accepted) { value = accepted; }

    Owner& owner;
    T value;
};
