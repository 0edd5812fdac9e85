#pragma once
// SoldierBaseAI: a soldier's brain. It knows the soldier's parts, picks which behaviours
// run (combat ones while its target component is aware of an enemy, idle ones
// otherwise, re-checked every thinkInterval seconds), side-steps now and then when hit
// (the dodge check), and carries out the soldier's death: KillAI ends its behaviours,
// sends "OnAIDeath" to its object, hands the body over for removal after
// timeUntilBodyIsDestroyedAfterDeath seconds, disables every behaviour on the object and
// hides it. See TacticalKitHooks.h for the whole kit.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"

class NavAgent;
class SoldierAnimation;
class SoldierBehaviour;
class SoldierGun;
class SoldierHealth;
class SoldierTarget;

class SoldierBaseAI : public Behaviour {
    COMPONENT(SoldierBaseAI)
public:
    static void Describe(TypeBuilder<SoldierBaseAI>& t);

    float timeUntilBodyIsDestroyedAfterDeath = 30;
    Ref<Behaviour> arrowFollow;  // the scene's target arrow, as the game finds it
    float thinkInterval = 0.2f;

    bool canDodge = true;
    float dodgeChance = 0.3f;  // per hit, 0 to 1
    float dodgeDistance = 2;
    float dodgeCooldown = 4;

    // The soldier's parts, found on the object when the scene leaves them empty.
    Ref<SoldierTarget> targetScript;
    Ref<SoldierGun> gunScript;
    Ref<SoldierAnimation> animationScript;
    Ref<SoldierHealth> healthScript;
    Ref<NavAgent> agent;

    // Game rules. onFindArrow runs at creation and every frame while arrowFollow is empty.
    std::function<void(SoldierBaseAI&)> onFindArrow;
    // UnRegisterNPC, when an arrow is known.
    std::function<void(SoldierBaseAI&)> onUnregisterArrow;
    // KillAI, right after "OnAIDeath" was sent.
    std::function<void(SoldierBaseAI&)> onKillAI;
    // Removes the dead body after `delay` seconds; empty: destroyed after that much game time.
    std::function<void(GameObject& body, float delay)> onRemoveBody;

    // Ends the soldier (only while this component is enabled).
    void KillAI();
    void UnRegisterNPC();
    // Maybe side-steps out of the line of fire (chance, cooldown, only with an agent).
    void ConsiderDodge();
    // Holds the soldier still for a moment (a heavy hit).
    void Stagger(float seconds);
    // Dodging or staggering: behaviours leave the agent alone meanwhile.
    bool IsBusy() const;
    bool InCombat() const;
    bool IsDead() const { return dead; }
    // The level of behaviour the soldier runs now (SoldierBehaviour::kIdleLevel or kCombatLevel).
    int CurrentLevel() const;
    // A transform of this soldier: its object or its body.
    bool Owns(const Transform& part) const;
    const std::vector<Ref<SoldierBehaviour>>& Behaviours() const { return behaviours; }

    void Awake() override;
    void Update() override;

private:
    void SelectBehaviours();
    void RemoveBody();

    std::vector<Ref<SoldierBehaviour>> behaviours;
    double nextThink = 0;
    double busyUntil = 0;
    double nextDodge = 0;
    bool staggered = false;
    bool dead = false;
};
