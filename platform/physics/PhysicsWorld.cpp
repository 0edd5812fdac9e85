/*
 * Keeps the registered colliders and bodies, answers spatial queries on them and advances the
 * simulation by fixed steps. A query first brings collider shapes up to date, then walks the
 * collider set and filters by layer and trigger flag. A step copies awake dynamic bodies into
 * `motions`, works on those copies, and writes them back to the transforms once after moving and
 * once after solving. Bodies point to their copy by motionSlot and to their colliders by proxy
 * index, while serials identify colliders over time. The touching pairs of the last step are kept,
 * so that only new contacts raise events.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Number of ancestors, 0 for a root. WriteMotions sorts by it.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* up = t.parent(); up; up = up->parent()) ++depth;
    return depth;
}

// Gives a multiplier per axis, 0 for frozen and 1 for free. The caller passes the three flags to
// test, so the same code serves position and rotation.
Vector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f,
            HasConstraint(c, z) ? 0.0f : 1.0f};
}

// A collider without a body counts as not dynamic, just like one on a kinematic body.
bool IsDynamic(const Rigidbody* body) {
    return body && !body->isKinematic;
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The result is a reference, so the empty name needs an object that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames[static_cast<size_t>(layer)] : none;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) layerNames[static_cast<size_t>(layer)] = std::move(name);
}

// --- registration -----------------------------------------------------------------------

int PhysicsWorld::AddCollider(Collider& collider) {
    return colliders.Add(collider);
}

void PhysicsWorld::RemoveCollider(int proxy) {
    // Whatever rested on it must notice that it is gone.
    const uint64_t serial = colliders[proxy].serial;
    for (const Pair& pair : pairs) {
        // A slot may have been emptied or given to another collider since the pair was stored, so
        // the serials are checked before its body is touched.
        if (!StillValid(pair) || (pair.first != serial && pair.second != serial)) continue;
        const int other = pair.first == serial ? pair.secondProxy : pair.firstProxy;
        if (Rigidbody* body = colliders[other].body) body->WakeUp();
    }
    // Removal comes last, because the loop above still reads this slot's collider and serial.
    colliders.Remove(proxy);
}

void PhysicsWorld::ReshapeCollider(int proxy) {
    colliders.MarkReshaped(proxy);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.registered = true;
    body.WakeUp();
    bodies.push_back(&body);
    colliders.BodiesChanged();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    colliders.DetachBody(body);
    // The list holds plain pointers that every step dereferences, so a body must be taken out
    // before it is destroyed.
    std::erase(bodies, &body);
    body.registered = false;
    // -1 means no entry in `motions`; SideOf and Respond use any other value as an index.
    body.motionSlot = -1;
}

int PhysicsWorld::ColliderCount() const {
    int count = 0;
    // Capacity counts slots, and an empty slot has a null collider, so the slots in use are
    // counted.
    for (int i = 0; i < colliders.Capacity(); ++i) count += colliders[i].collider ? 1 : 0;
    return count;
}

int PhysicsWorld::AwakeBodyCount() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](const Rigidbody* b) {
        // Kinematic bodies are left out, although GatherMotions keeps them awake.
        return !b->isKinematic && !b->sleeping;
    }));
}

// --- queries ----------------------------------------------------------------------------

void PhysicsWorld::SyncForQuery() {
    const int frame = Time::frameCount();
    // The frame is noted with auto sync on as well, so turning it off in mid-frame causes no
    // second full pass. The step's own Sync leaves syncedFrame alone.
    if (autoSyncTransforms || frame != syncedFrame) {
        colliders.Sync();
        syncedFrame = frame;
    } else {
        colliders.SyncRecent();
    }
}

bool PhysicsWorld::Accepts(int proxy, int layerMask, QueryTriggerInteraction triggers) const {
    const Collider* collider = colliders[proxy].collider;
    if (!collider) return false;
    // Moves the layer's bit to the lowest place. With DefaultRaycastLayers, which is ~4, layer 2
    // gives 0 and is refused, while layer 3 gives 1.
    if (((layerMask >> collider->gameObject().layer()) & 1) == 0) return false;
    return triggers == QueryTriggerInteraction::Collide || !collider->isTrigger;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 unit = direction.normalized();
    // The negated comparison also turns away NaN, which `maxDistance < 0` would let through;
    // infinity passes.
    if (unit == Vector3::zero() || !(maxDistance >= 0)) return false;
    // Must precede the memo lookup, since both a kept answer and a new cast are judged by the
    // colliders as they stand now.
    SyncForQuery();
    const RayMemo::Query query{origin, unit, maxDistance, layerMask, triggers};
    const uint64_t key = RayMemo::KeyOf(query);
    const RayMemo::Answer* kept = rayMemo.Find(query, key, colliders);
    const RayMemo::Answer answer = kept ? *kept : CastNearest(query, key);
    // A negative proxy stands for a miss, and the caller's `hit` is then left untouched.
    if (answer.proxy < 0) return false;
    hit.collider = Ref<Collider>(colliders[answer.proxy].collider);
    hit.distance = answer.distance;
    hit.point = origin + unit * answer.distance;
    hit.normal = answer.normal;
    return true;
}

RayMemo::Answer PhysicsWorld::CastNearest(const RayMemo::Query& query, uint64_t key) {
    RayMemo::Answer best;
    // The starting distance is just the limit, not a hit, which is why the tie test below also
    // asks for best.proxy >= 0.
    best.distance = query.maxDistance;
    rayLooks.Clear();
    // The callback returns the limit for what is still to be visited. With a maximum of 100, an
    // accepted hit at 30 returns 30, so a later shape must be hit within 30; a refused collider
    // returns the limit unchanged.
    colliders.Ray(query.origin, query.direction, query.maxDistance, [&](int proxy, float limit) {
        // The shape first: it reads only the proxy, the filter reads the collider's object.
        // Only a collider whose shape the ray hits within the limit can be the answer, so
        // only its layer and trigger flag are noted for the memo.
        float distance = 0;
        Vector3 normal;
        if (!colliders[proxy].shape.Raycast(query.origin, query.direction, limit, distance, normal))
            return limit;
        // Noted before the filter on purpose: a trigger refused now could become the nearest hit
        // once its flag or layer changes.
        rayLooks.Note(proxy, colliders[proxy].collider);
        if (!Accepts(proxy, query.layerMask, query.triggers)) return limit;
        // Equal distances go to the older collider, whatever order the tree visits in.
        if (best.proxy >= 0 && distance == best.distance &&
            colliders[proxy].serial > colliders[best.proxy].serial)
            return limit;
        best = {proxy, distance, normal};
        return distance;
    });
    // Misses are handed to the memo too, along with the colliders looked at.
    rayMemo.Keep(query, key, best, rayLooks, colliders);
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance >= 0)) return hits;
    SyncForQuery();
    std::vector<std::pair<uint64_t, RaycastHit>> found;
    // Unlike CastNearest, this returns the limit unchanged, so a near hit does not hide those
    // behind it. The memo is not used, as it keeps single answers.
    colliders.Ray(origin, unit, maxDistance, [&](int proxy, float limit) {
        float distance = 0;
        Vector3 normal;
        if (Accepts(proxy, layerMask, triggers) &&
            colliders[proxy].shape.Raycast(origin, unit, limit, distance, normal)) {
            RaycastHit hit;
            hit.collider = Ref<Collider>(colliders[proxy].collider);
            hit.distance = distance;
            hit.point = origin + unit * distance;
            hit.normal = normal;
            found.emplace_back(colliders[proxy].serial, hit);
        }
        return limit;
    });
    // Equal distances are ordered by serial, so the result does not depend on the order of the
    // walk.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    for (auto& entry : found) hits.push_back(std::move(entry.second));
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                       QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    // Catches NaN as well as negative values. A radius of 0 is valid and finds colliders whose
    // closest point is the centre itself.
    if (!(radius >= 0)) {
        Log::Error("Physics.OverlapSphere: the radius must be zero or more, not " +
                   std::to_string(radius));
        return out;
    }
    SyncForQuery();
    const Vector3 reach(radius, radius, radius);
    std::vector<std::pair<uint64_t, Collider*>> found;
    // The box around the sphere only preselects. With radius 1, a closest point at offset (0.9,
    // 0.9, 0.9) lies inside the box, but its squared distance 2.43 exceeds 1, so it is dropped
    // below.
    colliders.Overlapping({center - reach, center + reach}, [&](int proxy) {
        if (!Accepts(proxy, layerMask, triggers)) return;
        const ColliderSet::Proxy& p = colliders[proxy];
        if ((p.shape.ClosestPoint(center) - center).sqrMagnitude() <= radius * radius)
            found.emplace_back(p.serial, p.collider);
    });
    // The serial is compared first, which gives creation order.
    std::sort(found.begin(), found.end());
    for (auto& [serial, collider] : found) out.emplace_back(collider);
    return out;
}

// --- the step ---------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    // Comes first because GatherMotions decides by the `touched` marks whether a sleeping body
    // wakes.
    colliders.Sync();
    GatherMotions();
    // Only the copies move in this loop. Each sweep therefore sees the other bodies' colliders
    // where they stood before the move, whatever the order of the bodies.
    for (BodyMotion& motion : motions) {
        const Vector3 start = motion.position;
        Advance(motion, dt);
        Sweep(motion, start);
    }
    WriteMotions(false);
    FindPairs();
    Respond();
    // Writes again just those bodies that the solver moved.
    WriteMotions(true);
    SettleSleep();
    QueueEvents();
    // Cleared before the handlers run, so that colliders they change stay marked for the next
    // step. Dispatch is last, when the step no longer reads pairs or motions.
    colliders.ClearTouched();
    events.Dispatch();
}

void PhysicsWorld::GatherMotions() {
    motions.clear();
    for (Rigidbody* body : bodies) {
        // Reset for every body, as the indices of the previous step mean nothing once `motions` is
        // cleared.
        body->motionSlot = -1;
        if (body->isKinematic) {
            body->WakeUp();  // so it starts awake when it turns dynamic
            continue;
        }
        if (body->sleeping) {
            // A body left asleep gets no motion, so it takes no gravity and acts as immovable in
            // Respond.
            if (!ShouldWake(*body)) continue;
            body->WakeUp();
        }
        BodyMotion motion;
        motion.body = body;
        motion.position = body->transform().position();
        motion.rotation = body->transform().rotation();
        motion.velocity = body->velocity;
        motion.inverseMass = 1.0f / body->SafeMass();
        motion.freeAxes =
            FreeAxes(body->constraints, RigidbodyConstraints::FreezePositionX,
                     RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
        // The index the push below will fill. `motions` must not be reordered or shortened until
        // the events are queued.
        body->motionSlot = static_cast<int>(motions.size());
        motions.push_back(motion);
    }
}

bool PhysicsWorld::ShouldWake(const Rigidbody& body) const {
    // Comparing with the values at rest notices a velocity that was assigned while the body slept.
    if (body.velocity != body.restVelocity || body.angularVelocity != body.restAngularVelocity)
        return true;
    // A collider marked as touched, for instance by a moved transform, wakes the body too.
    return std::any_of(body.proxies.begin(), body.proxies.end(),
                       [&](int proxy) { return colliders[proxy].touched; });
}

void PhysicsWorld::Advance(BodyMotion& motion, float dt) const {
    Rigidbody& body = *motion.body;
    Vector3 v = motion.velocity;
    // Velocity is updated before position, and the new velocity moves the body. From rest with dt
    // 0.02, gravity gives -0.1962 and the body drops 0.003924 in this step.
    if (body.useGravity) v += gravity * dt;
    v += body.pendingAcceleration * dt;
    // Dividing slows the body without ever reversing it, however large the drag: velocity 10 with
    // drag 2 and dt 0.5 becomes 5.
    if (body.drag > 0) v /= 1.0f + body.drag * dt;
    // Applied after gravity, acceleration and drag, so nothing added above survives on a frozen
    // axis.
    v = Vector3::Scale(v, motion.freeAxes);

    Vector3 w = body.angularVelocity + body.pendingAngularAcceleration * dt;
    // Torque acts over time and is scaled by dt; an angular impulse counts in full. Both are
    // divided by the inertia below, unlike pendingAngularAcceleration.
    const Vector3 turn = body.pendingTorque * dt + body.pendingAngularImpulse;
    if (turn != Vector3::zero()) {
        const Vector3 inertia = InertiaOf(body);
        w += Vector3(turn.x / inertia.x, turn.y / inertia.y, turn.z / inertia.z);
    }
    if (body.angularDrag > 0) w /= 1.0f + body.angularDrag * dt;
    w = Vector3::Scale(
        w, FreeAxes(body.constraints, RigidbodyConstraints::FreezeRotationX,
                    RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
    // What was gathered is spent in one step; without the reset it would act again in the next.
    body.pendingAcceleration = body.pendingTorque = Vector3::zero();
    body.pendingAngularAcceleration = body.pendingAngularImpulse = Vector3::zero();

    // The solver changes `velocity`, while impactVelocity keeps the speed before contact for the
    // events.
    motion.velocity = motion.impactVelocity = v;
    body.angularVelocity = w;
    motion.position += v * dt;
    // Radians turned in this step: 3.14 rad/s at dt 0.02 gives 0.0628, about 3.6 degrees. Without
    // spin there is no axis to turn about, so zero is skipped; normalizing keeps rounding errors
    // from building up.
    const float angle = w.magnitude() * dt;
    if (angle > 0)
        motion.rotation =
            (Quaternion::AngleAxis(angle * Mathf::Rad2Deg, w) * motion.rotation).normalized();
}

// A box's inertia over the body's colliders; good enough for spin from off-centre hits.
Vector3 PhysicsWorld::InertiaOf(const Rigidbody& body) const {
    // Half extents of a unit cube, used when the body has no colliders.
    Vector3 e(0.5f, 0.5f, 0.5f);
    if (!body.proxies.empty()) {
        Aabb box = colliders[body.proxies.front()].box;
        for (int proxy : body.proxies) box = Aabb::Union(box, colliders[proxy].box);
        e = (box.hi - box.lo) * 0.5f;
    }
    // For half extents e, the inertia about x is m/3 * (ey² + ez²): mass 3 and half extents of 1
    // give 2. The floor keeps Advance from dividing by zero when a box has no size across an axis.
    const float m = body.SafeMass() / 3.0f;
    auto floor = [](float v) { return std::max(v, 1e-6f); };
    return {floor(m * (e.y * e.y + e.z * e.z)), floor(m * (e.x * e.x + e.z * e.z)),
            floor(m * (e.x * e.x + e.y * e.y))};
}

// Stops a body that would pass through a solid within one step at the first substep where
// it sinks deeper into it than it started.
void PhysicsWorld::Sweep(BodyMotion& motion, Vector3 start) const {
    const Vector3 travel = motion.position - start;
    const float distance = travel.magnitude();
    const Rigidbody& body = *motion.body;
    std::vector<int>& own = ownScratch;
    own.clear();
    float thickness = Mathf::Infinity;
    for (int proxy : body.proxies) {
        // Triggers stop nothing, so a body with only triggers ends up with an empty `own` and
        // moves freely.
        if (colliders[proxy].collider->isTrigger) continue;
        own.push_back(proxy);
        const Aabb& box = colliders[proxy].box;
        const Vector3 half = (box.hi - box.lo) * 0.5f;
        thickness = std::min({thickness, half.x, half.y, half.z});
    }
    // Substeps of half the thinnest collider; a flat one still gets a finite count.
    const float grain = std::max(0.5f * thickness, 0.005f);
    // For a cube with half extent 0.5 the grain is 0.25. At 10 m/s and dt 0.02 it travels 0.2 and
    // needs no sweep; at 20 m/s it travels 0.4 and is checked in 2 substeps.
    if (own.empty() || distance <= grain) return;

    Aabb swept = colliders[own.front()].box;
    for (int proxy : own) {
        const Aabb& box = colliders[proxy].box;
        // Covers each collider at its start and at its end, so whatever lies between is found by
        // one search.
        swept = Aabb::Union(swept, Aabb::Union(box, {box.lo + travel, box.hi + travel}));
    }
    std::vector<Obstacle>& obstacles = obstacleScratch;
    obstacles.clear();
    colliders.Overlapping(swept, [&](int other) {
        const ColliderSet::Proxy& p = colliders[other];
        // Static, kinematic and other bodies' solids all count as obstacles; the body's own
        // colliders and those of its hierarchy do not.
        if (!p.collider || p.collider->isTrigger || p.body == &body || Related(p.body, &body))
            return;
        for (int mine : own) {
            ShapeContact contact;
            // The depth at the start is the baseline. A body already 0.01 deep in the floor can
            // slide along it, since 0.01 is not more than 0.01 + 0.0001.
            const bool touching = ShapeContact::Between(colliders[mine].shape, p.shape, 0, contact);
            obstacles.push_back({mine, other, touching ? contact.depth : 0.0f});
        }
    });
    if (obstacles.empty()) return;
    // At most 64 substeps bound the work for very long moves.
    const int steps = static_cast<int>(std::min(64.0f, std::ceil(distance / grain)));
    for (int k = 1; k <= steps; ++k) {
        const Vector3 offset = travel * (static_cast<float>(k) / static_cast<float>(steps));
        for (const Obstacle& o : obstacles) {
            ShapeContact contact;
            if (ShapeContact::Between(colliders[o.own].shape.Translated(offset),
                                      colliders[o.other].shape, 0, contact) &&
                contact.depth > o.startDepth + 1e-4f) {
                // The body is left slightly inside the obstacle, so FindPairs sees the overlap and
                // the solver can respond. Its velocity is not changed here.
                motion.position = start + offset;
                return;
            }
        }
    }
}

bool PhysicsWorld::Related(const Rigidbody* a, const Rigidbody* b) const {
    if (!a || !b) return false;
    // Bodies of one hierarchy (ragdoll bones) would otherwise push each other apart.
    return a->transform().IsChildOf(b->transform()) || b->transform().IsChildOf(a->transform());
}

void PhysicsWorld::WriteMotions(bool onlySolved) {
    std::vector<std::pair<int, int>>& order = orderScratch;  // (depth, motion)
    order.clear();
    for (int i = 0; i < static_cast<int>(motions.size()); ++i)
        if (!onlySolved || motions[i].position != motions[i].solveStart)
            order.emplace_back(Depth(motions[i].body->transform()), i);
    // Parents go first: setting a parent's position later would carry along a child that was
    // already placed.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, i] : order) {
        Transform& t = motions[i].body->transform();
        t.SetPosition(motions[i].position);
        // The second pass corrects positions only; rotations were written in the first.
        if (!onlySolved) t.SetRotation(motions[i].rotation);
    }
    // A separate loop, so that colliders are refreshed after all the transforms are in place.
    for (const auto& [depth, i] : order)
        for (int proxy : motions[i].body->proxies) colliders.Refresh(proxy);
}

void PhysicsWorld::FindPairs() {
    found.clear();
    // Sized anew each step, since colliders may have been added. QueueEvents reads the marks later
    // to tell which old pairs were not tested again.
    active.assign(static_cast<size_t>(colliders.Capacity()), 0);
    std::vector<int>& retest = retestScratch;
    retest.clear();
    auto mark = [&](int proxy) {
        if (colliders[proxy].collider && !active[proxy]) {
            active[proxy] = 1;
            retest.push_back(proxy);
        }
    };
    // Only touched colliders and those of moving bodies are tested; a pair in which neither moved
    // keeps its old state.
    for (int proxy : colliders.Touched()) mark(proxy);
    for (const BodyMotion& motion : motions)
        for (int proxy : motion.body->proxies) mark(proxy);
    // Makes the order of testing, and so the order of the constraints, independent of how the
    // marks were collected.
    std::sort(retest.begin(), retest.end());
    for (int a : retest) {
        // Grown by the contact offset, or shapes separated by a small gap would not be offered to
        // TestPair.
        colliders.Overlapping(colliders[a].box.Grown(kContactOffset), [&](int b) {
            // If 3 and 7 are both marked, the pair is taken from 3 and skipped from 7. If only 7
            // is marked, it is taken from 7.
            if (b == a || (active[b] && b < a)) return;  // a pair of two re-tested: once
            TestPair(a, b);
        });
    }
}

void PhysicsWorld::TestPair(int a, int b) {
    // The older collider goes first, so a pair has the same key in every step and its normal has a
    // fixed direction.
    if (colliders[a].serial > colliders[b].serial) std::swap(a, b);
    const ColliderSet::Proxy& pa = colliders[a];
    const ColliderSet::Proxy& pb = colliders[b];
    // Two colliders without bodies, or two of the same body, never form a pair.
    if ((!pa.body && !pb.body) || pa.body == pb.body) return;
    Pair pair{pa.serial, pb.serial, a, b, PairKind::Trigger, {}};
    if (pa.collider->isTrigger || pb.collider->isTrigger) {
        // Triggers need real overlap, whereas solids below already touch across a gap of up to
        // kContactOffset. Kinematic bodies and bodies of one hierarchy do set off triggers.
        if (!ShapeContact::Between(pa.shape, pb.shape, 0, pair.contact) || pair.contact.depth <= 0)
            return;
    } else {
        if (!IsDynamic(pa.body) && !IsDynamic(pb.body)) return;
        if (Related(pa.body, pb.body)) return;
        if (!ShapeContact::Between(pa.shape, pb.shape, kContactOffset, pair.contact)) return;
        pair.kind = PairKind::Collision;
    }
    found.push_back(pair);
}

void PhysicsWorld::Respond() {
    constraints.clear();
    auto slotOf = [&](int proxy) {
        Rigidbody* body = colliders[proxy].body;
        // A sleeping body that is hit has no motion yet, so its slot stays -1 and it acts as
        // immovable for this step.
        if (IsDynamic(body) && body->motionSlot < 0) body->WakeUp();  // joins next step
        return body ? body->motionSlot : -1;
    };
    for (const Pair& pair : found) {
        if (pair.kind != PairKind::Collision) continue;
        const int a = slotOf(pair.firstProxy), b = slotOf(pair.secondProxy);
        // With no motion on either side there is nothing to solve, but the pair stays in `found`
        // and can still raise an event.
        if (a < 0 && b < 0) continue;
        constraints.push_back({a, b, pair.contact.normal, pair.contact.depth, 0, {}});
    }
    // Works on the copies in `motions`; the transforms follow in WriteMotions(true).
    ContactSolver::Solve(motions, constraints);
}

void PhysicsWorld::SettleSleep() {
    // Squared once to spare square roots: 0.1 gives 0.01.
    const float limit = kSleepSpeed * kSleepSpeed;
    for (const BodyMotion& motion : motions) {
        Rigidbody& body = *motion.body;
        // The solved velocity reaches the body only here, before the test for calm reads it.
        body.velocity = motion.velocity;
        const bool calm =
            body.velocity.sqrMagnitude() < limit && body.angularVelocity.sqrMagnitude() < limit;
        // One fast step starts the count over. With steps of 0.02 s, 25 calm ones take half a
        // second.
        body.calmSteps = calm ? body.calmSteps + 1 : 0;
        if (body.calmSteps >= kStepsToSleep) body.Sleep();
    }
}

// An index alone does not identify a collider, since its slot can be used again; the serial must
// match too.
bool PhysicsWorld::StillValid(const Pair& pair) const {
    const auto& a = colliders[pair.firstProxy];
    const auto& b = colliders[pair.secondProxy];
    return a.collider && b.collider && a.serial == pair.first && b.serial == pair.second;
}

// A moving body reports its speed before the solver acted. A sleeping or kinematic one has no
// motion and reports its own velocity, and a collider without a body keeps the default.
ContactEvents::Side PhysicsWorld::SideOf(int proxy) const {
    const ColliderSet::Proxy& p = colliders[proxy];
    ContactEvents::Side side{Ref<Collider>(p.collider), Ref<Rigidbody>(p.body), {}};
    if (p.body)
        side.velocity =
            p.body->motionSlot >= 0 ? motions[p.body->motionSlot].impactVelocity : p.body->velocity;
    return side;
}

void PhysicsWorld::QueueEvents() {
    // Pairs not re-tested this step (nothing of theirs moved) keep touching.
    std::vector<Pair>& next = nextScratch;
    next.clear();
    for (const Pair& pair : pairs)
        if (StillValid(pair) && !active[pair.firstProxy] && !active[pair.secondProxy])
            next.push_back(pair);
    // Sorting by serials makes the order of events independent of the order in which pairs were
    // found.
    std::sort(found.begin(), found.end());
    for (const Pair& pair : found) {
        next.push_back(pair);
        // `pairs` still holds the last step's list, so a pair present there was already touching
        // and raises no new event.
        if (std::binary_search(pairs.begin(), pairs.end(), pair)) continue;
        if (pair.kind == PairKind::Trigger)
            events.AddTrigger(SideOf(pair.firstProxy), SideOf(pair.secondProxy));
        else
            events.AddCollision(SideOf(pair.firstProxy), SideOf(pair.secondProxy),
                                pair.contact.point, pair.contact.normal, pair.contact.depth);
    }
    // The next step's binary search needs this order. Carried and found pairs cannot overlap: a
    // found pair has at least one marked collider, a carried one has none.
    std::sort(next.begin(), next.end());
    pairs.swap(next);
}
