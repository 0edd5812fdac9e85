/*
 * Gives each object its identity and forwards creation, destruction and persistence to the current
 * engine. The destroy and persist calls ignore null or already dead targets before they look the
 * engine up.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

// The id is 0 when no engine is current.
Object::Object()
    : anchor(std::make_shared<ObjectAnchor>(ObjectAnchor{this})),
      instanceId(Engine::TryCurrent() ? Engine::Current().NextInstanceId() : 0) {}

Object::~Object() {
    // Refs share ownership of the anchor, so it can outlive this object and still tell them the
    // target is gone.
    anchor->object = nullptr;
}

void Object::Destroy(Object* target, float delay) {
    if (target && target->IsAlive()) Engine::Current().ScheduleDestroy(*target, delay);
}

void Object::DestroyImmediate(Object* target) {
    if (target && target->IsAlive()) Engine::Current().DestroyNow(*target);
}

GameObject* Object::Instantiate(const Prefab& prefab) {
    return Engine::Current().InstantiateWith(prefab);
}

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    Engine& engine = Engine::Current();
    // The parent is set before the pose, so the pose is applied with the object already in its
    // final place in the hierarchy.
    GameObject* made = engine.InstantiateWith(prefab, [&](GameObject& object) {
        if (parent) object.transform().SetParent(parent, false);
        object.transform().SetPositionAndRotation(position, rotation);
    });
    return made;
}

void Object::DontDestroyOnLoad(GameObject* target) {
    if (target && target->IsAlive()) Engine::Current().MakePersistent(*target);
}
