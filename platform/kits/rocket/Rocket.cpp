/*
 * Flies a rocket in a straight line and ends it with one blast. Awake stamps the launch time;
 * Update checks the lifetime, then casts a ray over the coming step before moving, so a thin
 * collider is not jumped between two frames. Both endings go through Explode, which is also open
 * to other callers.
 */
#include "platform/kits/rocket/Rocket.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsRaycast.h"

void Rocket::Describe(TypeBuilder<Rocket>& t) {
    t.Field("lifetime", &Rocket::lifetime);
    t.Field("shooter", &Rocket::shooter);
    t.Field("exploded", &Rocket::exploded);
}

void Rocket::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    launchedAt = Time::timeAsDouble();
}

void Rocket::Update() {
    if (exploded) return;
    if (Time::timeAsDouble() - launchedAt >= lifetime) {
        Explode(transform().position());
        return;
    }
    const Vector3 step = velocity * Time::deltaTime();
    const float length = step.magnitude();
    if (length < 1e-6f) return;
    RaycastHit hit;
    // The ray covers just this frame's step: a speed of 40 over 0.02 s checks 0.8 units.
    if (FpsRaycast::Cast(transform().position(), step / length, length, hit, shooter.Get())) {
        Explode(hit.point);
        return;
    }
    transform().SetPosition(transform().position() + step);
}

void Rocket::Explode(Vector3 point) {
    if (exploded) return;
    // Set before the blast, so a reach hook that calls Explode again returns at once instead of
    // detonating twice.
    exploded = true;
    transform().SetPosition(point);
    if (explosionEffect)
        Object::Destroy(Object::Instantiate(explosionEffect, point, Quaternion::identity()), 5);
    BlastSettings settings = blast;
    settings.source = &transform();
    collidersReached = Blast::Detonate(point, settings, onBlastReach);
    Object::Destroy(&gameObject());
}
