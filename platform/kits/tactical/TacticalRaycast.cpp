#include "platform/kits/tactical/TacticalRaycast.h"

#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

// A soldier is a handful of colliders; more own hits in a row than this means a scene
// stacked its colliders oddly, and the ray gives up rather than loop.
constexpr int kMaxOwnHits = 4;
constexpr float kStepPast = 0.01f;

}  // namespace

bool TacticalRaycast::Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           const SoldierTarget* self, RaycastHit& hit) {
    const Vector3 unit = direction.normalized();
    float remaining = maxDistance;
    for (int i = 0; i <= kMaxOwnHits; ++i) {
        if (!Physics::Raycast(origin, unit, hit, remaining, layerMask)) return false;
        if (!self || !self->Owns(hit.collider->transform())) return true;
        // Start again just inside the own collider: a ray never hits the one it starts in.
        const float advance = hit.distance + kStepPast;
        origin = origin + unit * advance;
        remaining -= advance;
        if (remaining <= 0) return false;
    }
    return false;
}
