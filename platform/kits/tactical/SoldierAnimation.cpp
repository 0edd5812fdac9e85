/*
 * Keeps a soldier's separate body model in place and lowers its hit boxes and bullet spawn when it
 * crouches. Awake records the standing positions and detaches the body; from then on LateUpdate
 * copies the soldier's pose to it until death. Cover and firing states come in through SetInCover
 * and SetFiring, ApplyCoverPose turns them into one crouch decision, and SetCrouching carries it
 * out.
 */
#include "platform/kits/tactical/SoldierAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/kits/tactical/TacticalKitHooks.h"
#include "platform/media/Animator.h"

void SoldierAnimation::Describe(TypeBuilder<SoldierAnimation>& t) {
    t.Op("ApplyCoverPose", &SoldierAnimation::ApplyCoverPose);
    t.Op("SetCrouching", &SoldierAnimation::SetCrouching);
    t.Op("OnAIDeath", &SoldierAnimation::OnAIDeath);
    t.Field("isEnemyTypeCrouchStandFire", &SoldierAnimation::isEnemyTypeCrouchStandFire);
    t.Field("testBooler", &SoldierAnimation::testBooler);
    t.Field("useAdvancedCover", &SoldierAnimation::useAdvancedCover);
    t.Field("myAIBodyTransform", &SoldierAnimation::myAIBodyTransform);
    t.Field("animator", &SoldierAnimation::animator);
}

void SoldierAnimation::Awake() {
    TacticalKitHooks::Current().RunCreated(*this);
    if (!animator) animator = GetComponent<Animator>();
    if (!animator && myAIBodyTransform)
        animator = myAIBodyTransform->gameObject().GetComponentInChildren<Animator>(true);
    GatherLowered();
    TakeOutBody();
}

void SoldierAnimation::GatherLowered() {
    // A list filled in beforehand is used as it stands; the search runs only for an empty one.
    if (crouchLowered.empty()) {
        for (const auto& box : GetComponentsInChildren<SoldierHitBox>(true))
            crouchLowered.emplace_back(&box->transform());
        Transform* body = myAIBodyTransform.Get();
        // A body inside the soldier's hierarchy was already covered by the loop above; searching
        // it again would list its boxes twice.
        if (body && !body->IsChildOf(transform()))
            for (const auto& box : body->gameObject().GetComponentsInChildren<SoldierHitBox>(true))
                crouchLowered.emplace_back(&box->transform());
        if (auto gun = GetComponent<SoldierGun>(); gun && gun->bulletSpawn)
            crouchLowered.push_back(gun->bulletSpawn);
    }
    // Kept index for index with crouchLowered, which is why a missing part still gets a zero
    // entry.
    standingPositions.clear();
    for (const auto& part : crouchLowered)
        standingPositions.push_back(part ? part->localPosition() : Vector3::zero());
}

void SoldierAnimation::TakeOutBody() {
    Transform* body = myAIBodyTransform.Get();
    // A body that is the soldier's own transform moves by itself, so followsSoldier stays false
    // and nothing is detached.
    if (!body || body == &transform()) return;
    Transform& self = transform();
    bodyOffset = self.InverseTransformPoint(body->position());
    // Stores the body's turn relative to the soldier, which FollowSoldier later multiplies back
    // on. With the soldier at a yaw of 90 degrees and the body at 100, the 10 degree difference is
    // kept, so a soldier turned to 180 has its body at 190.
    bodyTurn = Quaternion::Inverse(self.rotation()) * body->rotation();
    if (body->IsChildOf(self)) body->SetParent(nullptr, true);
    followsSoldier = true;
}

void SoldierAnimation::OnEnable() {
    // Only a body hidden by OnDisable is shown again; one switched off elsewhere stays off.
    if (!bodyHidden) return;
    bodyHidden = false;
    if (Transform* body = myAIBodyTransform.Get()) body->gameObject().SetActive(true);
}

void SoldierAnimation::OnDisable() {
    // A living soldier hidden by the scene takes its body along; a dead one leaves it lying.
    // While the scene is being torn down the object still reads as active: nothing to do.
    if (dead || !followsSoldier || gameObject().activeInHierarchy()) return;
    if (Transform* body = myAIBodyTransform.Get()) {
        body->gameObject().SetActive(false);
        bodyHidden = true;
    }
}

void SoldierAnimation::OnAIDeath() {
    // Ends both the following and the hiding, so the body is left where it is when the soldier
    // object moves or goes inactive.
    dead = true;
}

void SoldierAnimation::LateUpdate() {
    if (followsSoldier && !dead) FollowSoldier();
}

void SoldierAnimation::FollowSoldier() {
    Transform* body = myAIBodyTransform.Get();
    if (!body) return;
    const Transform& self = transform();
    const Vector3 position = self.position();
    const Quaternion rotation = self.rotation();
    // Most soldiers stand still most of the time: leave the body (and its colliders) be.
    if (position == followedPosition && rotation == followedRotation) return;
    followedPosition = position;
    followedRotation = rotation;
    body->SetPositionAndRotation(self.TransformPoint(bodyOffset), rotation * bodyTurn);
}

void SoldierAnimation::ApplyCoverPose() {
    // In this mode SetInCover and SetFiring only store their values; the pose changes when
    // ApplyCoverPose or SetCrouching is called directly. With useAdvancedCover set as well,
    // ApplyCoverPose changes nothing.
    if (isEnemyTypeCrouchStandFire) {
        if (!useAdvancedCover) SetCrouching(testBooler);
        return;
    }
    // A soldier in cover stands up to fire and crouches again when firing ends.
    SetCrouching(inCover && !firing);
}

void SoldierAnimation::SetCrouching(bool value) {
    // Leaves the animator and the parts untouched when the pose is already right.
    if (value == crouching) return;
    crouching = value;
    if (Animator* a = animator.Get()) a->SetBool(crouchParameter, value);
    for (size_t i = 0; i < crouchLowered.size() && i < standingPositions.size(); ++i) {
        Transform* part = crouchLowered[i].Get();
        if (!part) continue;
        const Transform* parent = part->parent();
        // Straight down in the world, whatever the parent's turn.
        const Vector3 down =
            parent ? parent->InverseTransformDirection(Vector3::down()) : Vector3::down();
        // Both poses are set from the recorded standing position, not from the current one, so
        // repeated crouching adds no drift. Under an unturned parent, a part standing at height
        // 1.5 with a crouchHeight of 0.5 goes to 1.0 and back to exactly 1.5.
        part->SetLocalPosition(value ? standingPositions[i] + down * crouchHeight
                                     : standingPositions[i]);
    }
}

void SoldierAnimation::SetInCover(bool value) {
    inCover = value;
    // The new value is stored first because ApplyCoverPose reads inCover and firing together.
    if (!isEnemyTypeCrouchStandFire) ApplyCoverPose();
}

void SoldierAnimation::SetFiring(bool value) {
    firing = value;
    if (!isEnemyTypeCrouchStandFire) ApplyCoverPose();
}
