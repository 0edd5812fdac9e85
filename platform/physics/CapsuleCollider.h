#pragma once
// CapsuleCollider: a cylinder with hemispherical ends, `height` long end to end (caps
// included) along local axis `direction` (0 = x, 1 = y, 2 = z), around `center`. The
// scale along that axis scales the height; the larger of the other two, the radius.
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    COMPONENT(CapsuleCollider)
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t) { t.Inherit<Collider>(); }

    Vector3 center() const { return localCenter; }
    void SetCenter(Vector3 value);
    float radius() const { return localRadius; }
    void SetRadius(float value);
    float height() const { return localHeight; }
    void SetHeight(float value);
    int direction() const { return axisIndex; }
    // Only 0, 1 and 2 are axes; anything else is refused with an error naming the collider.
    void SetDirection(int axis);

protected:
    ColliderShape ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 localCenter;
    float localRadius = 0.5f;
    float localHeight = 2.0f;
    int axisIndex = 1;
};
