/*
 * Applies one explosion to the colliders around a point: hook first, then damage, then push.
 * HurtProps can set off another explosive, whose whole blast then runs nested inside this loop
 * before the next collider is handled. That is why each collider is looked up again through its
 * reference after any call that may remove it. DetonateItself wraps the same blast for an object
 * that is destroyed by it.
 */
#include "platform/kits/fps/Blast.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/kits/fps/BreakableObject.h"
#include "platform/kits/fps/ExplosiveObject.h"
#include "platform/kits/fps/FallingProp.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsRaycast.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/kits/fps/Mine.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Things hurt or pushed once per blast, whatever number of their colliders it reaches.
class Once {
public:
    // Returns true the first time a thing is seen and records it, so asking also uses up its turn.
    // Things are told apart by address.
    bool First(const void* thing) {
        if (std::find(seen.begin(), seen.end(), thing) != seen.end()) return false;
        seen.push_back(thing);
        return true;
    }

private:
    std::vector<const void*> seen;
};

void HurtProps(GameObject& object, float damage) {
    if (auto explosive = object.GetComponent<ExplosiveObject>()) explosive->ApplyDamage(damage);
    if (auto mine = object.GetComponent<Mine>()) mine->ApplyDamage(damage);
    if (auto breakable = object.GetComponent<BreakableObject>()) breakable->ApplyDamage(damage);
    if (auto prop = object.GetComponent<FallingProp>()) prop->ApplyDamage(damage);
}

}  // namespace

int Blast::Detonate(Vector3 center, const BlastSettings& settings, const ReachHook& onReach) {
    // Two separate sets, because the thing hurt and the rigid body pushed can be different objects
    // with different numbers of colliders.
    Once hurt, pushed;
    Transform* attacker = const_cast<Transform*>(settings.source);
    int reached = 0;
    for (const Ref<Collider>& found : Physics::OverlapSphere(
             center, settings.radius, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        // An earlier collider's reaction (a chained explosion) may have removed this one.
        Collider* collider = found.Get();
        if (!collider || FpsRaycast::IsUnder(*collider, settings.source)) continue;
        ++reached;
        Vector3 away = collider->ClosestPoint(center) - center;
        const float distance = away.magnitude();
        // At the centre there is no direction to normalize, so the push direction falls back to
        // straight up.
        away = distance > 1e-4f ? away / distance : Vector3::up();
        // With damage 200 and radius 8, a point 2 units away takes 200 * (1 - 0.25) = 150. The max
        // keeps rounding at the rim from giving negative damage.
        const float damage = settings.damage * std::max(0.0f, 1 - distance / settings.radius);
        if (onReach) onReach(*collider, damage, away);
        // The hook may have removed the collider.
        if (!found) continue;
        GameObject& object = collider->gameObject();
        if (auto npc = object.GetComponentInParent<NpcDamage>()) {
            // The first collider the query lists sets the damage, which need not be the nearest
            // one.
            if (hurt.First(npc.Get()))
                npc->ApplyDamage(damage, away, center, attacker, settings.byPlayer, true);
        } else if (auto player = object.GetComponentInParent<FpsPlayer>()) {
            if (hurt.First(player.Get())) player->ApplyDamage(damage, attacker, false);
        } else if (hurt.First(&object)) {
            HurtProps(object, damage);
        }
        // The damage may have removed it as well, and then there is nothing left to push.
        if (!found) continue;
        if (auto body = collider->attachedRigidbody(); body && pushed.First(body.Get()))
            body->AddExplosionForce(settings.force, center, settings.radius, 1, ForceMode::Impulse);
    }
    return reached;
}

int Blast::DetonateItself(Component& self, const Prefab& effect, const AudioClipRef& sound,
                          const BlastSettings& settings, const ReachHook& onReach) {
    const Vector3 center = self.transform().position();
    if (effect) Object::Destroy(Object::Instantiate(effect, center, Quaternion::identity()), 5);
    FpsSound::PlayAt(sound, center);
    for (auto& own : self.GetComponentsInChildren<Collider>()) own->enabled = false;
    const int reached = Detonate(center, settings, onReach);
    // Destroyed last, since settings.source may point at this object's transform while the blast
    // runs.
    Object::Destroy(&self.gameObject());
    return reached;
}
