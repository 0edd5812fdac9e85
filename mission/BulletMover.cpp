/*
 * Flies a projectile to a stored hit point and delivers the kill when its trigger meets a target.
 * BulletFired arms it, Update moves it each frame while armed, and OnTriggerEnter kills a walker
 * or damages an NpcDamage target, then hides the bullet and plays the impact.
 */
#include "mission/BulletMover.h"

#include "mission/EnemyAi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

void BulletMover::Describe(TypeBuilder<BulletMover>& t) {
    t.Field("fire", &BulletMover::fire)
        .Field("distance", &BulletMover::distance)
        .Field("targetDistance", &BulletMover::targetDistance);
}

void BulletMover::BulletFired(Vector3 hitPoint) {
    targetPoint = hitPoint;
    fire = true;
    // The flight length is measured from the current position, so the projectile must be placed
    // before this call.
    targetDistance = Vector3::Distance(transform().position(), hitPoint);
}

void BulletMover::Update() {
    if (!fire) return;
    Transform& self = transform();
    distance = Vector3::Distance(self.position(), targetPoint);
    // With a targetDistance of 40, the slow speed holds until 20 remain, then the fast one takes
    // over.
    const float speed = distance <= targetDistance * 0.5f ? kFastSpeed : kSlowSpeed;
    self.SetPosition(Vector3::MoveTowards(self.position(), targetPoint, Time::deltaTime() * speed));
    self.LookAt(targetPoint);
    // The distance was measured before this frame's move, so "Finish" can be set one frame after
    // the threshold is crossed.
    if (distance < kFinishDistance)
        if (Transform* camera = self.Find("Camera"))
            camera->GetComponent<Animator>()->SetBool("Finish", true);
}

bool BulletMover::IsBody(const Collider& collider) {
    return collider.CompareTag("Flesh") || collider.CompareTag("Head");
}

void BulletMover::OnTriggerEnter(Collider& other) {
    if (auto path = other.GetComponentInParent<PathFollower>()) {
        path->Stop();
        if (auto walker = other.GetComponentInParent<EnemyAi>()) {
            walker->Die();
            walker->enabled = false;
        }
        // Any collider under a path follower stops the walker, but only a body or head hit ends in
        // the impact.
        if (!IsBody(other)) return;
        HideBullet();
        Impact();
        return;
    }
    Log::Info(other.name());
    if (!IsBody(other)) return;
    HideBullet();
    auto npc = other.GetComponentInParent<NpcDamage>();
    if (!npc) return;
    const Camera* main = Camera::main();
    // Without a main camera, the bullet's own position serves as the origin of the damage.
    const Vector3 from = main ? main->transform().position() : transform().position();
    npc->ApplyDamage(kKillDamage, targetPoint, from, &transform(), true, false);
    Impact();
}

void BulletMover::HideBullet() {
    Transform& self = transform();
    if (self.childCount() > 0) self.GetChild(0).gameObject().SetActive(false);
    if (Transform* laser = self.Find("Laser")) laser->gameObject().SetActive(false);
}

void BulletMover::Impact() {
    // The delay keeps this object, and the AudioSource on it, alive while the death sound plays.
    Destroy(&gameObject(), 2);
    // Gated like every effect sound: with sound switched off the player's setting wins,
    // the impact included.
    if (Prefs::GetInt(Constants::soundPref) == 1)
        if (auto source = GetComponent<AudioSource>()) source->PlayOneShot(deathSound);
    if (GameObject* effect = Instantiate(blood, transform().position(), transform().rotation()))
        Destroy(effect, 0.5f);
}
