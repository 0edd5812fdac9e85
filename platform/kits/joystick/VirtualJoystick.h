#pragma once
// VirtualJoystick: an on-screen stick. A press inside its rectangle grabs the knob;
// dragging moves the knob up to `radius` from the centre, and the offset, as a fraction
// of the radius (each axis -1..1), is written to the virtual input axes
// horizontalAxisName and verticalAxisName ("Horizontal"/"Vertical" for moving,
// "Mouse X"/"Mouse Y" for looking). Offsets no longer than deadZone (a fraction of the
// radius) read as no input. Letting go, or hiding the stick, recentres it and writes 0.
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/Selectable.h"

class VirtualJoystick : public Selectable {
    COMPONENT(VirtualJoystick)
public:
    static void Describe(TypeBuilder<VirtualJoystick>& t);

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    // How far the knob travels, in canvas units; 0 or less: half the stick's width.
    float radius = 0;
    float deadZone = 0.1f;
    Ref<RectTransform> handle;  // the knob, moved with the drag when set

    // The values last written to the axes.
    Vector2 value() const { return current; }

    void OnPointerDown(Vector2 screenPoint, const Rect& rect) override;
    void OnDrag(Vector2 screenPoint, const Rect& rect) override;
    void OnPointerUp() override;

protected:
    void OnDisable() override;

private:
    void Follow(Vector2 screenPoint, const Rect& rect);
    void Recentre();
    void Write(Vector2 axes);

    Vector2 current;
    bool engaged = false;
};
