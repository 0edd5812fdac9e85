#pragma once
// SoldierHitBox: one collider of a soldier's body (head, chest, limbs) that takes hits
// for its SoldierHealth. It scales the damage by damageMultiplyer, keeps a record of the
// damage it took this frame, and passes whether it is the head. The push variant (blasts)
// also pushes the part's rigid body once the body is a ragdoll, and is never a head shot;
// with canDoSingleHealthBoxDamage set, a blast that reaches several such hit boxes of one
// soldier in the same frame damages it only once.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class Rigidbody;
class SoldierHealth;

class SoldierHitBox : public Behaviour {
    COMPONENT(SoldierHitBox)
public:
    static void Describe(TypeBuilder<SoldierHitBox>& t);

    bool isHead = false;
    float damageMultiplyer = 1;
    Vector3 addForceVector;
    Ref<Rigidbody> myRigidBody;   // found on the object when left empty
    Ref<SoldierHealth> myScript;  // found in the parents, or set by the soldier's health
    bool canDoSingleHealthBoxDamage = false;
    float damageTakenThisFrame = 0;

    void Damage(float damage);
    void Damage(float damage, float force, Vector3 direction);

    void Awake() override;

private:
    void Record(float amount);

    int recordFrame = -1;
};
