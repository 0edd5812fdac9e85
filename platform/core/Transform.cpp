/*
 * Local position, rotation and scale are what is stored; the world setters convert into the
 * parent's space and write those. Changed then marks cached world poses stale down the tree, and
 * World rebuilds them on the next read, parents first. Reparenting goes through Detach and Attach,
 * which keep the parent pointer and the parent's child list in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

const Transform::WorldPose& Transform::World() const {
    if (!worldOutOfDate) return world;
    if (parentTransform) {
        const WorldPose& up = parentTransform->World();
        // The local offset is scaled, turned, then moved: under an unrotated parent at x 10 with
        // scale 2, local x 1 lands at 12.
        world.position = up.position + up.rotation * Vector3::Scale(up.scale, localPos);
        world.rotation = up.rotation * localRot;
        world.scale = Vector3::Scale(up.scale, localScl);
    } else {
        world = {localPos, localRot, localScl};
    }
    worldOutOfDate = false;
    return world;
}

void Transform::WorldChanged() const {
    if (worldOutOfDate) return;
    worldOutOfDate = true;
    for (const Transform* child : childList) child->WorldChanged();
}

Transform::~Transform() {
    // The slot is nulled, not erased, because erasing would shift the later entries away from
    // their own movedSlot.
    if (listedAsMoved) moved[movedSlot] = nullptr;
}

void Transform::BuildChildrenNow() const {
    // Taken first: the build adds children through the ordinary calls, which look here.
    const std::unique_ptr<std::function<void()>> build = std::move(pendingChildren);
    // The builder has already been taken, so one that throws is logged and not run again; children
    // it added before the throw are not removed here.
    try {
        (*build)();
    } catch (const std::exception& error) {
        Log::Error("Building the children of " + gameObject().LogName() +
                   " failed: " + error.what());
    }
}

void Transform::ListAsMoved() {
    listedAsMoved = true;
    movedSlot = static_cast<uint32_t>(moved.size());
    moved.push_back(this);
}

void Transform::ClearMoved() {
    for (Transform* t : moved)
        if (t) t->listedAsMoved = false;
    // The flags above are reset along with the list; a transform still flagged would not be listed
    // at its next change.
    moved.clear();
}

Vector3 Transform::position() const {
    return World().position;
}

void Transform::SetPosition(const Vector3& world) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Changed();
}

Quaternion Transform::rotation() const {
    return World().rotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRot = parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * world : world;
    Changed();
}

Vector3 Transform::lossyScale() const {
    return World().scale;
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation) {
    SetPosition(world);
    SetRotation(worldRotation);
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return rotation() * Vector3::Scale(lossyScale(), local);
}

static float SafeInverse(float v) {
    // A zero scale cannot be undone; returning 0 instead of dividing keeps infinity and NaN out of
    // poses.
    return v == 0 ? 0 : 1 / v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 scale = lossyScale();
    // Undoes TransformPoint in reverse order: for an unrotated object at x 10 with scale 2, world
    // x 12 becomes 2 here and 1 after the scale is divided out.
    const Vector3 unrotated = Quaternion::Inverse(rotation()) * (world - position());
    return Vector3(unrotated.x * SafeInverse(scale.x), unrotated.y * SafeInverse(scale.y),
                   unrotated.z * SafeInverse(scale.z));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return Matrix4x4::TRS(position(), rotation(), lossyScale());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& upAxis) {
    const Vector3 direction = worldPosition - position();
    // With the target at this very position there is no direction to face, so the rotation is
    // kept.
    if (direction.sqrMagnitude() == 0) return;
    SetRotation(Quaternion::LookRotation(direction, upAxis));
}

void Transform::LookAt(const Transform& target, const Vector3& upAxis) {
    LookAt(target.position(), upAxis);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned, then the object by the same turn: from (1,0,0), 180
    // degrees about y through the origin leads to (-1,0,0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // Checked before anything changes, since a cycle would leave root() climbing for ever.
    for (Transform* up = newParent; up; up = up->parentTransform) {
        if (up == this) {
            Log::Error("Cannot make " + gameObject().LogName() + " a child of its own descendant");
            return;
        }
    }
    // Read before Detach, which keeps the local values and so shifts the world pose.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Detach();
    // childCount builds any children left for later, so this one is placed after them.
    if (newParent) Attach(newParent, newParent->childCount());
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3; a parent axis of 0 gives
        // 0.
        SetLocalScale(Vector3(worldScale.x * SafeInverse(parentScale.x),
                              worldScale.y * SafeInverse(parentScale.y),
                              worldScale.z * SafeInverse(parentScale.z)));
    }
    Engine& engine = Engine::Current();
    if (newParent) engine.MoveToScene(gameObject(), *newParent->gameObject().scene());
    engine.SetObjectActive(gameObject());
}

void Transform::Attach(Transform* newParent, int index) {
    parentTransform = newParent;
    auto& siblings = newParent->childList;
    // An index past the end means last. The caller detaches first, because the old parent's list
    // is not touched here.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Changed();
}

void Transform::Detach() {
    if (!parentTransform) return;
    std::erase(parentTransform->childList, this);
    parentTransform = nullptr;
    Changed();
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parentTransform) top = top->parentTransform;
    return *top;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &other) return true;
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw IndexError("Transform child out of bounds: index " + std::to_string(index) + " of " +
                         std::to_string(childCount()) + " children of " + gameObject().LogName());
    }
    return *Children()[index];
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : Children()) {
        if (child->gameObject().name() != first) continue;
        if (slash == std::string_view::npos) return child;
        // A dead end does not stop the search: for "a/b", if the first child named a has no b, a
        // later sibling named a is tried.
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    const auto& siblings = parentTransform->childList;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    Transform* parent = parentTransform;
    // The index counts the siblings left after removal: in A, B, C, moving A to 1 gives B, A, C.
    Detach();
    Attach(parent, index);
}

void Transform::SetAsLastSibling() {
    // The count still includes this child, so it is one too high after Detach, and Attach clamps
    // it to the end.
    if (parentTransform) SetSiblingIndex(parentTransform->childCount());
}

void Transform::DetachChildren() {
    // Children still waiting to be built must be detached too. Each SetParent below removes the
    // last entry, which ends the loop.
    BuildPendingChildren();
    while (!childList.empty()) childList.back()->SetParent(nullptr, true);
}
