#pragma once
// Small scenes for the tactical kit's tests: a soldier with its parts and a body of two
// hit boxes (chest and head, ragdoll parts), a target dummy standing in for the player,
// and walls.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/Damageable.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/tactical/SoldierAimRotation.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

constexpr int kHitBoxLayer = 9;

// Stands in for the player: a box on the player's team that counts what hits it.
class TargetDummy : public Behaviour, public Damageable {
    COMPONENT(TargetDummy)
public:
    float hitPoints = 100;
    int hits = 0;
    Transform* lastAttacker = nullptr;

    void ApplyDamage(float amount, Transform* attacker) override {
        hitPoints -= amount;
        ++hits;
        lastAttacker = attacker;
    }
};

struct Dummy {
    TargetDummy* dummy;
    SoldierTarget* target;
};

// A 1 x 2 x 1 box standing on `feet`, aimed at 1.4 up.
inline Dummy MakeDummy(const Vector3& feet, const std::string& name = "Player") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(feet);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({1, 2, 1});
    auto* target = go->AddComponent<SoldierTarget>();
    target->team = SoldierTarget::kPlayerTeam;
    target->seeksEnemies = false;
    return {go->AddComponent<TargetDummy>(), target};
}

// A static box between two points on the ground.
inline GameObject* MakeWall(const Vector3& center, const Vector3& size,
                            const std::string& name = "Wall") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

struct Soldier {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    SoldierBaseAI* ai = nullptr;
    SoldierTarget* target = nullptr;
    SoldierGun* gun = nullptr;
    SoldierAnimation* animation = nullptr;
    SoldierHealth* health = nullptr;
    NavAgent* agent = nullptr;
    SoldierHitBox* chest = nullptr;
    SoldierHitBox* head = nullptr;
};

inline SoldierHitBox* AddHitBox(GameObject& body, const std::string& name, Vector3 local,
                                bool sphere) {
    GameObject* part = GameObject::Create(name, &body.transform());
    part->SetLayer(kHitBoxLayer);
    part->transform().SetLocalPosition(local);
    if (sphere) {
        part->AddComponent<SphereCollider>()->SetRadius(0.15f);
    } else {
        part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.8f, 0.3f});
    }
    auto* rb = part->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* box = part->AddComponent<SoldierHitBox>();
    box->isHead = sphere;
    return box;
}

inline Prefab TracerPrefab() {
    return Prefab{"Tracer", [](GameObject&) {}};
}

// A soldier on `feet` facing +z, built inactive and woken at the end like a scene
// object. `configure` runs before the soldier wakes.
template <class Configure>
requires std::is_invocable_v<Configure, Soldier&> Soldier
MakeSoldier(const Vector3& feet, Configure configure, const std::string& name = "Soldier") {
    Soldier s;
    s.root = GameObject::Create(name);
    s.root->SetActive(false);
    s.root->transform().SetPosition(feet);
    s.agent = s.root->AddComponent<NavAgent>();
    s.target = s.root->AddComponent<SoldierTarget>();
    s.gun = s.root->AddComponent<SoldierGun>();
    s.gun->bulletObject = TracerPrefab();
    s.gun->isWaitToFire = false;
    s.gun->inaccuracy = 0;
    s.animation = s.root->AddComponent<SoldierAnimation>();
    s.health = s.root->AddComponent<SoldierHealth>();
    s.root->AddComponent<SoldierAimRotation>();
    s.ai = s.root->AddComponent<SoldierBaseAI>();
    s.ai->dodgeChance = 0;
    s.body = GameObject::Create(name + " Body", &s.root->transform());
    s.chest = AddHitBox(*s.body, "Chest", {0, 1.1f, 0}, false);
    s.head = AddHitBox(*s.body, "Head", {0, 1.7f, 0}, true);
    s.animation->myAIBodyTransform = &s.body->transform();
    GameObject* muzzle = GameObject::Create("Muzzle", &s.root->transform());
    muzzle->transform().SetLocalPosition({0, 1.5f, 0.6f});
    s.gun->bulletSpawn = &muzzle->transform();
    for (SoldierHitBox* box : {s.chest, s.head})
        s.health->rigidbodies.push_back(box->gameObject().GetComponent<Rigidbody>());
    configure(s);
    s.root->SetActive(true);
    return s;
}

inline Soldier MakeSoldier(const Vector3& feet, const std::string& name = "Soldier") {
    return MakeSoldier(
        feet, [](Soldier&) {}, name);
}
