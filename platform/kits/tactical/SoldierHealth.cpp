/*
 * Carries a hit from Damage through shields and health to death. TakeDamage splits the amount and
 * may stagger the soldier, and only afterwards does Damage look at health and call DeathCheck.
 * DeathCheck first runs KillAI here, which turns the soldier into a ragdoll, and then the base
 * AI's KillAI, which shuts down the whole object. The enabled flag keeps the ragdoll step from
 * repeating, while onDeath and most game hooks can run again on later hits. Awake has to come
 * first, since it links the hit boxes and records the starting shields and health.
 */
#include "platform/kits/tactical/SoldierHealth.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/tactical/SoldierAimRotation.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/kits/tactical/TacticalKitHooks.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

void SoldierHealth::Describe(TypeBuilder<SoldierHealth>& t) {
    t.Op("Damage", &SoldierHealth::Damage);
    t.Op("DeathCheck", &SoldierHealth::DeathCheck);
    t.Op("KillAI", &SoldierHealth::KillAI);
    t.Op("UpdateEnemyHealthBarValues", &SoldierHealth::UpdateEnemyHealthBarValues);
    t.Field("health", &SoldierHealth::health);
    t.Field("shields", &SoldierHealth::shields);
    t.Field("isCompanion", &SoldierHealth::isCompanion);
    t.Field("ispawing", &SoldierHealth::ispawing);
    t.Field("enemyHealthBar_Canvas", &SoldierHealth::enemyHealthBar_Canvas);
    t.Field("enemyHealthBar_3d", &SoldierHealth::enemyHealthBar_3d);
    t.Field("health_value_in_start", &SoldierHealth::health_value_in_start);
    t.Field("isHeadShot", &SoldierHealth::isHeadShot);
    t.Field("once", &SoldierHealth::once);
    t.Field("myAIBaseScript", &SoldierHealth::myAIBaseScript);
    t.Field("rigidbodies", &SoldierHealth::rigidbodies);
    t.Field("collidersToEnable", &SoldierHealth::collidersToEnable);
}

void SoldierHealth::Awake() {
    TacticalKitHooks::Current().RunCreated(*this);
    FindParts();
    ClaimHitBoxes();
    // A negative shield would add to every hit; a sliver keeps the shield rules working.
    if (shields < 0) shields = 0.1f;
    // The starting shields are also the ceiling for regeneration, so a soldier that starts with 0
    // never gains any.
    shieldMaximum = shields;
    health_value_in_start = health;
    if (Image* bar = HealthBarImage()) bar->fillAmount = health_value_in_start;
}

void SoldierHealth::FindParts() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!gunScript) gunScript = GetComponent<SoldierGun>();
    if (!myAIBaseScript) myAIBaseScript = GetComponent<SoldierBaseAI>();
    if (!myTargetScript) myTargetScript = GetComponent<SoldierTarget>();
    if (!rotateToAimGunScript) rotateToAimGunScript = GetComponent<SoldierAimRotation>();
    if (!animator) animator = GetComponent<Animator>();
    // The animator often sits on the body, which may be outside the soldier's hierarchy, so it is
    // reached through the animation component.
    if (!animator)
        if (auto pose = GetComponent<SoldierAnimation>(); pose && pose->myAIBodyTransform)
            animator = pose->myAIBodyTransform->gameObject().GetComponentInChildren<Animator>(true);
}

void SoldierHealth::ClaimHitBoxes() {
    // The body may already stand apart from the soldier, so look there too.
    std::vector<Ref<SoldierHitBox>> boxes = GetComponentsInChildren<SoldierHitBox>(true);
    if (auto pose = GetComponent<SoldierAnimation>(); pose && pose->myAIBodyTransform)
        for (auto& box :
             pose->myAIBodyTransform->gameObject().GetComponentsInChildren<SoldierHitBox>(true))
            boxes.push_back(box);
    // Boxes that already have an owner keep it. While the body is still a child its boxes are
    // listed twice, and the second visit changes nothing.
    for (const auto& box : boxes)
        if (!box->myScript) box->myScript = this;
}

void SoldierHealth::Update() {
    if (shieldRegenRate <= 0 || shields >= shieldMaximum || IsDead()) return;
    // lastHitTime starts far in the past, so a soldier that was never hit has no delay to wait
    // out.
    if (Time::timeAsDouble() - lastHitTime < shieldRegenDelay) return;
    shields = Mathf::Min(shieldMaximum, shields + shieldRegenRate * Time::deltaTime());
}

void SoldierHealth::Damage(float damage, bool headShot) {
    // NaN has to be caught here: it would spread into health, and the test for health at or below
    // 0 would then never succeed.
    if (!std::isfinite(damage) || damage < 0) {
        Log::Error("SoldierHealth on '" + name() + "' was given the damage " +
                   std::to_string(damage) + "; damage is a finite number of 0 or more");
        return;
    }
    isHeadShot = headShot;
    if (SoldierTarget* eyes = myTargetScript.Get()) eyes->Alert();
    TakeDamage(damage);
    UpdateEnemyHealthBarValues();
    // A stagger from TakeDamage has already made the brain busy, so a heavy hit does not also
    // start a dodge.
    if (SoldierBaseAI* brain = myAIBaseScript.Get()) brain->ConsiderDodge();
    if (health <= 0) DeathCheck();
}

void SoldierHealth::TakeDamage(float damage) {
    lastHitTime = Time::timeAsDouble();
    // With shields at 30, a hit of 50 has 30 absorbed and takes 20 off health. A hit of 0 changes
    // neither, yet still restarts the regeneration delay.
    const float absorbed = Mathf::Min(Mathf::Max(shields, 0.0f), damage);
    shields -= absorbed;
    health -= damage - absorbed;
    if (damage > 0) PlayDamageSound();
    // The whole hit is compared, not just the part that reached health: 50 staggers at the default
    // 40 even if shields took 30 of it. A killing hit skips this.
    if (health > 0 && staggerDamage > 0 && damage >= staggerDamage) {
        if (Animator* a = animator.Get(); a && a->HasParameter(staggerTrigger))
            a->SetTrigger(staggerTrigger);
        if (SoldierBaseAI* brain = myAIBaseScript.Get()) brain->Stagger(staggerTime);
    }
}

void SoldierHealth::PlayDamageSound() {
    AudioSource* source = audioSource.Get();
    if (!source || damageSounds.empty()) return;
    const AudioClipRef& clip =
        damageSounds[Random::Range(0, static_cast<int>(damageSounds.size()))];
    if (clip) source->PlayOneShot(clip);
}

Image* SoldierHealth::HealthBarImage() {
    GameObject* bar = enemyHealthBar_Canvas.Get();
    if (!bar) return nullptr;
    // The cached image is looked up again when the game assigns another bar, since the old image
    // is not under the new one.
    if (!barImage || !barImage->gameObject().transform().IsChildOf(bar->transform()))
        barImage = bar->GetComponentInChildren<Image>(true);
    return barImage.Get();
}

void SoldierHealth::UpdateEnemyHealthBarValues() {
    Image* bar = HealthBarImage();
    // A starting health of 0 or less would make the ratio below meaningless or divide by zero.
    if (!bar || health_value_in_start <= 0) return;
    bar->fillAmount = health / health_value_in_start;
}

bool SoldierHealth::TakeSingleBoxDamage() {
    const int frame = Time::frameCount();
    // The frame number serves as the claim: the first caller in a frame gets true, later ones in
    // that frame get false, and nothing needs resetting.
    if (frame == singleBoxFrame) return false;
    singleBoxFrame = frame;
    return true;
}

void SoldierHealth::DeathCheck() {
    if (onDeathCheckStart) onDeathCheckStart(*this);
    KillAI();
    // The arrow and the death count are handled before the base AI's KillAI deactivates the
    // soldier's object.
    if (SoldierBaseAI* brain = myAIBaseScript.Get()) brain->UnRegisterNPC();
    if (onCountDeath) onCountDeath(*this);
    if (GameObject* bar = enemyHealthBar_Canvas.Get())
        if (Transform* holder = bar->transform().parent()) holder->gameObject().SetActive(false);
    if (SoldierBaseAI* brain = myAIBaseScript.Get()) brain->KillAI();
    enabled = false;
    if (onDeathCheckEnd) onDeathCheckEnd(*this);
}

void SoldierHealth::KillAI() {
    onDeath.Invoke();
    // Set after the hook has run, so the spawns happen on the first death only, though later hits
    // pass through here again.
    if (!ispawing) {
        if (onDeathSpawns) onDeathSpawns(*this);
        ispawing = true;
    }
    if (onKillAI) onKillAI(*this);
    // Repeated calls stop here, because the first one clears enabled at the end. The event and
    // onKillAI above have run by then.
    if (!enabled) return;
    Ragdoll();
    if (Behaviour* aim = rotateToAimGunScript.Get()) aim->enabled = false;
    // An enabled animator would keep posing the bones against the bodies that Ragdoll just
    // released to physics.
    if (Animator* a = animator.Get()) a->enabled = false;
    if (SoldierGun* gun = gunScript.Get()) gun->enabled = false;
    enabled = false;
}

void SoldierHealth::Ragdoll() {
    for (const auto& part : rigidbodies) {
        if (Rigidbody* body = part.Get()) {
            body->isKinematic = false;
            // A sleeping body would hang in place until something touched it.
            body->WakeUp();
        }
    }
    for (const auto& solid : collidersToEnable)
        if (Collider* collider = solid.Get()) collider->enabled = true;
}
