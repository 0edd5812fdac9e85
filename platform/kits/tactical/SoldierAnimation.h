#pragma once
// SoldierAnimation: a soldier's pose. Crouching sets the animator's crouch parameter and
// lowers the hit boxes (and the muzzle) by crouchHeight, so a crouched soldier behind
// cover really is out of the line of fire. The cover pose depends on the soldier's type:
// a crouch-stand-fire soldier (isEnemyTypeCrouchStandFire) crouches exactly while
// testBooler is set, unless it uses the advanced cover (which leaves the pose alone);
// any other soldier crouches while it holds a cover and is not firing a volley.
//
// The body (myAIBodyTransform) is the visible model with the hit boxes and ragdoll
// parts. When it starts as a child of the soldier it is taken out of the soldier, and it
// follows the soldier every frame after all per-frame work; after "OnAIDeath" it stays
// where it fell.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Animator;

class SoldierAnimation : public Behaviour {
    COMPONENT(SoldierAnimation)
public:
    static void Describe(TypeBuilder<SoldierAnimation>& t);

    Ref<Animator> animator;  // found on the object or the body when left empty
    std::string crouchParameter = "Crouch";
    bool isEnemyTypeCrouchStandFire = false;
    bool testBooler = false;
    bool useAdvancedCover = false;
    Ref<Transform> myAIBodyTransform;
    float crouchHeight = 0.8f;
    // Lowered while crouching; when left empty: every hit box of the soldier and its muzzle.
    std::vector<Ref<Transform>> crouchLowered;

    // Applies the pose the soldier's type takes for its cover state.
    void ApplyCoverPose();
    void SetCrouching(bool value);
    bool IsCrouching() const { return crouching; }
    // Told by the combat behaviour and the gun.
    void SetInCover(bool value);
    void SetFiring(bool value);
    void OnAIDeath();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void TakeOutBody();
    void GatherLowered();
    void FollowSoldier();

    std::vector<Vector3> standingPositions;  // local positions of crouchLowered when standing
    Vector3 bodyOffset;
    Quaternion bodyTurn;
    Vector3 followedPosition{Mathf::Infinity, 0, 0};  // the soldier's pose the body last took
    Quaternion followedRotation;
    bool followsSoldier = false;
    bool bodyHidden = false;
    bool crouching = false;
    bool inCover = false;
    bool firing = false;
    bool dead = false;
};
