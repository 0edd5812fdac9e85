#pragma once
// BulletMover: the bullet-camera projectile. Launched with BulletFired, it flies to the
// hit point, at 10 units a second and at 28 over the second half of the way, always
// facing it; within 2 units its "Camera" child's animator gets "Finish". Entering a
// walker's or kit NPC's body ("Flesh" or "Head") kills it: the bullet and its "Laser"
// hide, the death sound plays (while sound is on), blood is left for half a second and the
// projectile goes 2 s later. It reacts to contacts even before it is launched.
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

class BulletMover : public Behaviour {
    COMPONENT(BulletMover)
public:
    static void Describe(TypeBuilder<BulletMover>& t);

    static constexpr float kSlowSpeed = 10, kFastSpeed = 28, kFinishDistance = 2;
    static constexpr float kKillDamage = 1000;

    bool fire = false;
    Vector3 targetPoint;
    float distance = 5000;
    float targetDistance = 5;
    AudioClipRef deathSound;
    Prefab blood;

    void BulletFired(Vector3 hitPoint);

protected:
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    static bool IsBody(const Collider& collider);
    void HideBullet();
    void Impact();
};
