#pragma once
// Collider: the solid part of an object for ray casts, overlaps, triggers and contacts.
// It takes part in physics only while it is enabled and its object is active in the
// hierarchy. A collider moves with the nearest rigid body on its object or a parent
// (its attached body); without one it is static. A trigger stops nothing: it reports
// what starts overlapping it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RaycastHit.h"

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
    friend class ColliderSet;
    friend class ContactEvents;
    friend class PhysicsWorld;

public:
    COMPONENT(Collider)
public:
    static void Describe(TypeBuilder<Collider>& t);

    bool isTrigger = false;

    // The rigid body this collider moves with (on its object or the nearest parent).
    Ref<Rigidbody> attachedRigidbody() const;
    // The world-space box around the collider.
    Bounds bounds() const;
    // The collider's point nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;
    // Casts a ray against this collider alone, whatever its flags; a ray starting inside
    // it never hits.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;
    // The collider's solid in world space, as its transform stands now.
    ColliderShape WorldShape() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // The solid for a transform at `position` and `rotation` with world scale `scale`.
    virtual ColliderShape ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const = 0;
    // Shape setters call this so the world refreshes the collider.
    void ShapeChanged();
    // Logs a bad shape parameter naming this collider; returns the value to keep.
    float CheckedLength(float value, const char* what) const;

private:
    int proxy = -1;  // slot in the physics world while registered
};
