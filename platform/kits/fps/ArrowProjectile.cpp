/*
 * Moves an arrow by hand each frame instead of through physics, and keeps its state in three flags
 * of which at most one is set by these methods. Launch starts the flight, Update steps it until a
 * ray hits something or the lifetime runs out, StickInto ends it on the hit collider, and Release
 * hands the arrow back to its rigid body.
 */
#include "platform/kits/fps/ArrowProjectile.h"

#include "platform/core/Time.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsRaycast.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void ArrowProjectile::Describe(TypeBuilder<ArrowProjectile>& t) {
    t.Op("Release", &ArrowProjectile::Release);
    t.Field("damage", &ArrowProjectile::damage);
    t.Field("flying", &ArrowProjectile::flying);
    t.Field("stuck", &ArrowProjectile::stuck);
    t.Field("falling", &ArrowProjectile::falling);
}

void ArrowProjectile::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
}

void ArrowProjectile::Launch(Vector3 startVelocity) {
    velocity = startVelocity;
    flying = true;
    stuck = falling = false;
    launchedAt = Time::timeAsDouble();
    // Kinematic in flight, so that the physics step does not move the arrow as well as Update.
    if (auto body = GetComponent<Rigidbody>()) body->isKinematic = true;
}

void ArrowProjectile::Update() {
    if (!flying) return;
    const float dt = Time::deltaTime();
    // The lifetime limits flight only: a stuck or falling arrow returns above and never expires
    // here.
    if (Time::timeAsDouble() - launchedAt > lifetime) {
        Object::Destroy(&gameObject());
        flying = false;
        return;
    }
    velocity += Vector3::down() * (gravity * dt);
    const Vector3 step = velocity * dt;
    const float length = step.magnitude();
    // Avoids dividing by a zero length below, as when no time has passed this frame.
    if (length < 1e-6f) return;
    RaycastHit hit;
    // The ray covers the whole step, so a fast arrow cannot jump over a thin collider between two
    // frames. At speed 40 and a 0.02 s frame it checks 0.8 units.
    if (FpsRaycast::Cast(transform().position(), step / length, length, hit, shooter.Get())) {
        StickInto(hit);
        return;
    }
    transform().SetPosition(transform().position() + step);
    transform().SetForward(step / length);
}

void ArrowProjectile::StickInto(const RaycastHit& hit) {
    flying = false;
    stuck = true;
    const Vector3 direction = velocity.normalized();
    transform().SetPosition(hit.point);
    // Parented to the collider's own transform, so the arrow follows the limb it hit and
    // ReleaseAll can find it under the body.
    transform().SetParent(&hit.collider->transform());
    if (auto box = GetComponent<BoxCollider>()) box->isTrigger = true;
    if (auto npc = hit.collider->GetComponentInParent<NpcDamage>())
        npc->ApplyDamage(damage, direction, hit.point - direction, shooter.Get(), true, false,
                         hit.collider->attachedRigidbody().Get(), damage * 0.1f);
}

void ArrowProjectile::Release() {
    transform().SetParent(nullptr);
    stuck = flying = false;
    falling = true;
    if (auto body = GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->WakeUp();
    }
    if (auto box = GetComponent<BoxCollider>()) box->isTrigger = false;
    gameObject().SetTag("Usable");
}

void ArrowProjectile::ReleaseAll(GameObject& body) {
    // Collected first: releasing changes the children being walked.
    for (auto& arrow : body.GetComponentsInChildren<ArrowProjectile>(true))
        if (&arrow->gameObject() != &body) arrow->Release();
}
