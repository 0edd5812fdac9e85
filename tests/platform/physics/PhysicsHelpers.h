/*
 * Each shape builder goes through Placed, so the object stands at its position before the collider
 * is added, and returns the collider; callers reach the object through gameObject() or
 * transform(). ContactRecorder instances share one log, so contacts of several objects can be read
 * in the order they came, once a test has pointed sink at a vector.
 */
#pragma once
// Builders for physics tests: objects with one collider, and a behaviour that records the
// contact hooks it receives.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// The position is set after the parent is given, so it is where a child stands in the world, not
// its offset from the parent.
inline GameObject* Placed(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    return object;
}

inline BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1},
                            Quaternion rotation = Quaternion::identity()) {
    GameObject* object = Placed(name, position);
    object->transform().SetRotation(rotation);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

inline SphereCollider* MakeSphere(const std::string& name, Vector3 position, float radius = 0.5f) {
    auto* sphere = Placed(name, position)->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

// height includes both round caps, and direction picks the long axis: 0 is x, 1 is y, 2 is z.
inline CapsuleCollider* MakeCapsule(const std::string& name, Vector3 position, float radius,
                                    float height, int direction = 1) {
    auto* capsule = Placed(name, position)->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(direction);
    return capsule;
}

// A wide static floor whose top face is at y = 0.
inline BoxCollider* MakeGround() {
    // Half the thickness of 1 above a center at -0.5 puts the top at 0.
    return MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
}

// Records "<own object> trigger <other object>" and "<own object> collision <other object>".
class ContactRecorder : public Behaviour {
public:
    COMPONENT(ContactRecorder)
public:
    // Not owned: the vector must outlive its use here, or sink must be set back to null.
    static inline std::vector<std::string>* sink = nullptr;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        if (sink) sink->push_back(name() + " trigger " + other.name());
    }
    void OnCollisionEnter(Collision& collision) override {
        collisions.push_back(collision);
        if (sink) sink->push_back(name() + " collision " + collision.collider->name());
    }
};
