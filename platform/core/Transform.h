#pragma once
// Transform: position, rotation and scale of an object, and its place in the hierarchy.
// Children keep their order (a child's index is meaningful). World values are derived
// from the parent chain on demand.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

enum class Space { World, Self };

class Transform final : public Component {
    friend class GameObject;
    friend class Engine;

public:
    COMPONENT(Transform)
public:
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& value) {
        localPos = value;
        Changed();
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value) {
        localRot = value;
        Changed();
    }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value) {
        localScl = value;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotation(Quaternion::Euler(degrees));
    }

    // Bumped by every change of any transform's pose or parent, so caches of world poses
    // (the physics broad phase) can tell at once that nothing moved.
    static uint64_t Revision() { return revision; }
    // A watched transform that changes (pose or parent) is listed in Moved() once until
    // ClearMoved(), so a cache of world poses can refresh what moved instead of checking
    // everything it holds. Watch the transforms a cached pose derives from: the object's
    // own and its parents'. A listed transform that is destroyed reads null in the list.
    void Watch() const { watched = true; }
    bool Watched() const { return watched; }
    static std::span<Transform* const> Moved() { return moved; }
    static void ClearMoved();
    // A number the watcher may keep here to find its own records of this transform without
    // a lookup (the broad phase: its slot of the transform's one collider); -1 when unset.
    // Any watcher may overwrite it, so the one reading it checks it against its records.
    void SetWatchTag(int tag) const { watchTag = tag; }
    int WatchTag() const { return watchTag; }
    ~Transform() override;

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Scale in world space, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns so the forward axis points along `direction` (world space).
    void SetForward(const Vector3& direction);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Matrix4x4 localToWorldMatrix() const;

    // Turns so forward points at the target; `up` steers the roll.
    void LookAt(const Vector3& worldPosition, const Vector3& up = Vector3::up());
    void LookAt(const Transform& target, const Vector3& up = Vector3::up());
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);

    Transform* parent() const { return parentTransform; }
    // Moves under a new parent (nullptr: a root), keeping the world pose or the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    int childCount() const {
        BuildPendingChildren();
        return static_cast<int>(childList.size());
    }
    // The child at `index`; raises IndexError naming this object when out of range.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const {
        BuildPendingChildren();
        return childList;
    }
    // The children as they are, without building any left for later
    // (GameObject::BuildChildrenWhenNeeded): for walks over what exists, such as a
    // tear-down.
    const std::vector<Transform*>& BuiltChildren() const { return childList; }
    // A direct child by name, or a path "a/b/c"; nullptr when none.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The world pose from the parent chain, kept until this transform or one above it
    // changes, so deep hierarchies are walked once per change instead of once per level
    // and read, and a change elsewhere costs nothing here.
    const WorldPose& World() const;
    // Marks this world pose and those below it as out of date. A pose below an out-of-date
    // one is out of date too (World brings the parent up to date first), so the walk
    // stops at the first that already is.
    void WorldChanged() const;
    void Attach(Transform* newParent, int index);
    void Detach();
    void BuildPendingChildren() const {
        if (pendingChildren) BuildChildrenNow();
    }
    void BuildChildrenNow() const;
    void Changed() {
        ++revision;
        WorldChanged();
        if (watched && !listedAsMoved) ListAsMoved();
    }
    void ListAsMoved();

    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    // Builds the children left for later; run once, on first need (mutable: the first
    // look at the children, a const read, is what builds them).
    mutable std::unique_ptr<std::function<void()>> pendingChildren;
    mutable WorldPose world;
    mutable bool worldOutOfDate = true;
    mutable bool watched = false;
    mutable int watchTag = -1;
    bool listedAsMoved = false;
    uint32_t movedSlot = 0;  // index in `moved` while listed
    static inline uint64_t revision = 0;
    static inline std::vector<Transform*> moved;
};
