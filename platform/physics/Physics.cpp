/*
 * Forwards static calls to the PhysicsWorld module of whichever engine is current at the moment of
 * the call. No state is held here: settings are read from and written to the world's public
 * fields, and queries return the world's answers unchanged.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Looked up on each call rather than cached, so a change of current engine takes effect at once.
PhysicsWorld& World() {
    return Engine::Current().Module<PhysicsWorld>();
}
}  // namespace

Vector3 Physics::gravity() {
    return World().gravity;
}

void Physics::SetGravity(Vector3 value) {
    // Advance reads this for each moving body with useGravity on; storing it wakes no sleeping
    // body.
    World().gravity = value;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's ray cast needs somewhere to write the hit; this overload gives back just the yes
    // or no.
    RaycastHit ignored;
    return World().Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

bool Physics::autoSyncTransforms() {
    return World().autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool value) {
    World().autoSyncTransforms = value;
}
