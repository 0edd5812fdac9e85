#pragma once
// Physics: queries and settings of the current engine's physics world.
//
// The world (PhysicsWorld, an engine module) holds every enabled collider of an active
// object in a bounding-volume tree and every rigid body of an active object. Each fixed
// step, after FixedUpdate:
//  1. colliders whose transforms moved are refreshed;
//  2. awake dynamic bodies take gravity, forces and drag and move (fast ones are swept so
//     they do not pass through thin colliders);
//  3. overlapping pairs are found; dynamic bodies are pushed out along the axis of least
//     penetration and lose the velocity that drove them in;
//  4. bodies that stayed still fall asleep;
//  5. OnTriggerEnter and OnCollisionEnter go to every behaviour on both objects (and on
//     the bodies' objects), once per pair that started touching in this step.
//
// Queries see transforms as they are at the call: every query first refreshes colliders
// whose transform changed, which costs a look at every collider. With
// SetAutoSyncTransforms(false) only the first query of each frame does that; later ones
// see colliders added or reshaped since, but other moves only from the next frame, the
// next physics step or SyncTransforms(). Rays never hit the collider they start in.
// Distances are in world units along the normalized direction.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer but "Ignore Raycast": what a ray cast sees unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(Vector3 value);

    // True when the ray hits a collider on `layerMask` within maxDistance; `hit` gets the
    // nearest. A zero direction or a negative distance finds nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider the ray hits, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider with a point within `radius` of `center`, in creation order.
    static std::vector<Ref<Collider>> OverlapSphere(
        Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Refreshes every collider whose transform changed since the last refresh.
    static void SyncTransforms();
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
};
