/*
 * Pushes along the world's axis, so turning the body does not steer it.
 */
#include "mission/bullet_speed.h"

#include "platform/physics/Rigidbody.h"

void bullet_speed::Describe(TypeBuilder<bullet_speed>& t) {
    t.Field("rb", &bullet_speed::rb);
}

void bullet_speed::Update() {
    rb->AddForce(Vector3::forward() * kForce);
    rb->useGravity = true;
}
