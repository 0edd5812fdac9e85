/*
 * Registers a collider with the physics world while it is enabled and answers geometric questions
 * about it alone. `proxy` holds the slot from OnEnable to OnDisable and decides whether shape
 * changes are passed on. The queries build the solid from the current transform each time, so they
 * also work on an unregistered collider.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Aabb box = WorldShape().Bounds();
    return Bounds::FromMinMax(box.lo, box.hi);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return WorldShape().ClosestPoint(position);
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                       float maxDistance) const {
    const Vector3 unit = direction.normalized();
    // Written as a negation so that a NaN distance is refused too; `hit` stays untouched on each
    // failing path.
    if (unit == Vector3::zero() || !(maxDistance >= 0)) return false;
    float distance = 0;
    Vector3 normal;
    if (!WorldShape().Raycast(origin, unit, maxDistance, distance, normal)) return false;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.distance = distance;
    hit.point = origin + unit * distance;
    hit.normal = normal;
    return true;
}

ColliderShape Collider::WorldShape() const {
    const Transform& t = transform();
    return ShapeFor(t.position(), t.rotation(), t.lossyScale());
}

void Collider::OnEnable() {
    proxy = Engine::Current().Module<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // Lets OnDestroy follow OnDisable without removing the slot twice.
    if (proxy < 0) return;
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->RemoveCollider(proxy);
    proxy = -1;
}

void Collider::OnDestroy() {
    OnDisable();
}

void Collider::ShapeChanged() {
    // Without a slot nothing is stale: ColliderSet::Add computes the solid itself.
    if (proxy < 0) return;
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->ReshapeCollider(proxy);
}

float Collider::CheckedLength(float value, const char* what) const {
    // NaN fails this test as well and becomes 0.
    if (value >= 0) return value;
    Log::Error(std::string(what) + " of " + LogName() + " cannot be negative (" +
               std::to_string(value) + "); using 0");
    return 0;
}
