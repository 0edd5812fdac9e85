/*
 * Turns the target component's awareness into the set of running behaviours, and times the short
 * spells in which a dodge or a stagger owns the agent instead. Awake collects the parts and
 * switches the behaviours off, then Update re-selects them at intervals. Dodge and stagger share
 * busyUntil, which IsBusy exposes to code that steers the agent. KillAI is the way out: it ends
 * the behaviours, lets listeners act while the parts still exist, then removes the body and
 * deactivates the object.
 */
#include "platform/kits/tactical/SoldierBaseAI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBehaviour.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/kits/tactical/TacticalKitHooks.h"

void SoldierBaseAI::Describe(TypeBuilder<SoldierBaseAI>& t) {
    t.Op("KillAI", &SoldierBaseAI::KillAI);
    t.Op("UnRegisterNPC", &SoldierBaseAI::UnRegisterNPC);
    t.Op("ConsiderDodge", &SoldierBaseAI::ConsiderDodge);
    t.Field("timeUntilBodyIsDestroyedAfterDeath",
            &SoldierBaseAI::timeUntilBodyIsDestroyedAfterDeath);
    t.Field("arrowFollow", &SoldierBaseAI::arrowFollow);
    t.Field("targetScript", &SoldierBaseAI::targetScript);
    t.Field("gunScript", &SoldierBaseAI::gunScript);
    t.Field("animationScript", &SoldierBaseAI::animationScript);
    t.Field("healthScript", &SoldierBaseAI::healthScript);
}

void SoldierBaseAI::Awake() {
    // The creation hook runs first, so a part it assigns is kept by the lookups below and an
    // onFindArrow it installs is already called at the end of Awake.
    TacticalKitHooks::Current().RunCreated(*this);
    if (!targetScript) targetScript = GetComponent<SoldierTarget>();
    if (!gunScript) gunScript = GetComponent<SoldierGun>();
    if (!animationScript) animationScript = GetComponent<SoldierAnimation>();
    if (!healthScript) healthScript = GetComponent<SoldierHealth>();
    if (!agent) agent = GetComponent<NavAgent>();
    behaviours = GetComponents<SoldierBehaviour>();
    // Nothing runs until the first think picks by level.
    for (const auto& behaviour : behaviours) behaviour->enabled = false;
    if (!arrowFollow && onFindArrow) onFindArrow(*this);
}

void SoldierBaseAI::Update() {
    if (!arrowFollow && onFindArrow) onFindArrow(*this);
    const double now = Time::timeAsDouble();
    // A dodge also sets busyUntil but leaves isStopped alone, so the flag makes sure the agent is
    // restarted only after a stagger.
    if (staggered && now >= busyUntil) {
        staggered = false;
        if (NavAgent* a = agent.Get()) a->isStopped = false;
    }
    if (now < nextThink) return;
    nextThink = now + thinkInterval;
    SelectBehaviours();
}

bool SoldierBaseAI::InCombat() const {
    const SoldierTarget* eyes = targetScript.Get();
    return eyes && eyes->IsAware();
}

int SoldierBaseAI::CurrentLevel() const {
    return InCombat() ? SoldierBehaviour::kCombatLevel : SoldierBehaviour::kIdleLevel;
}

void SoldierBaseAI::SelectBehaviours() {
    const int level = CurrentLevel();
    for (const auto& ref : behaviours) {
        SoldierBehaviour* behaviour = ref.Get();
        if (!behaviour) continue;
        // Levels must match exactly: with 0 and 2 as the current levels, a behaviour set to 1
        // would never be enabled.
        const bool wanted = !behaviour->HasEnded() && behaviour->behaveLevel == level;
        if (static_cast<bool>(behaviour->enabled) != wanted) behaviour->enabled = wanted;
    }
}

bool SoldierBaseAI::IsBusy() const {
    return Time::timeAsDouble() < busyUntil;
}

void SoldierBaseAI::ConsiderDodge() {
    NavAgent* walker = agent.Get();
    if (!canDodge || dead || !enabled || !walker || IsBusy()) return;
    const double now = Time::timeAsDouble();
    // A failed roll leaves nextDodge alone, so the next hit may roll again at once; the cooldown
    // starts only with a dodge that happens.
    if (now < nextDodge || Random::value() >= dodgeChance) return;
    nextDodge = now + dodgeCooldown;
    const float side = Random::value() < 0.5f ? -1.0f : 1.0f;
    walker->SetDestination(transform().position() + transform().right() * (side * dodgeDistance));
    // Busy for the walking time: 2 units at speed 4 take 0.5 s. The floor of 0.1 prevents a
    // division by zero, so a speed of 0 gives 20 s.
    busyUntil = now + dodgeDistance / Mathf::Max(walker->speed, 0.1f);
}

void SoldierBaseAI::Stagger(float seconds) {
    NavAgent* walker = agent.Get();
    if (dead || !walker || seconds <= 0) return;
    walker->isStopped = true;
    staggered = true;
    // The later end wins: with busyUntil at 12, a 0.5 s stagger at time 11 leaves it at 12.
    busyUntil = std::max(busyUntil, Time::timeAsDouble() + seconds);
}

bool SoldierBaseAI::Owns(const Transform& part) const {
    if (part.IsChildOf(transform())) return true;
    const SoldierAnimation* pose = animationScript.Get();
    const Transform* body = pose ? pose->myAIBodyTransform.Get() : nullptr;
    // The body needs its own test because it may no longer be a child of the soldier.
    return body && part.IsChildOf(*body);
}

void SoldierBaseAI::UnRegisterNPC() {
    if (arrowFollow && onUnregisterArrow) onUnregisterArrow(*this);
}

void SoldierBaseAI::KillAI() {
    // The loop at the end disables this component too, so a second call stops here.
    if (!enabled) return;
    dead = true;
    for (const auto& behaviour : behaviours)
        if (behaviour) behaviour->EndBehaviour();
    gameObject().SendMessage("OnAIDeath");
    if (onKillAI) onKillAI(*this);
    // Comes after the message and the hook because it destroys the animation and target
    // components, which they may still need.
    RemoveBody();
    // Refs first: an OnDisable may change the object's component list.
    std::vector<Ref<Behaviour>> parts;
    for (const auto& component : gameObject().Components())
        if (auto* each = ComponentCast<Behaviour>(component.get()); each && each->IsAlive())
            parts.emplace_back(each);
    for (const auto& part : parts)
        if (part) part->enabled = false;
    gameObject().SetActive(false);
}

void SoldierBaseAI::RemoveBody() {
    SoldierAnimation* pose = animationScript.Get();
    Transform* body = pose ? pose->myAIBodyTransform.Get() : nullptr;
    if (pose) Destroy(pose);
    if (SoldierTarget* eyes = targetScript.Get()) Destroy(eyes);
    // When the soldier's own object is the body, no removal is scheduled and KillAI just
    // deactivates it.
    if (!body || body == &transform()) return;
    if (onRemoveBody) {
        onRemoveBody(body->gameObject(), timeUntilBodyIsDestroyedAfterDeath);
    } else {
        Destroy(&body->gameObject(), timeUntilBodyIsDestroyedAfterDeath);
    }
}
