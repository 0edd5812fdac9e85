#include "platform/kits/tactical/SoldierAimRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/math/Quaternion.h"

void SoldierAimRotation::Describe(TypeBuilder<SoldierAimRotation>& t) {
    // After NavAgent (order 0), which turns the soldier to where it walks.
    t.Order(10);
    t.Field("turnSpeed", &SoldierAimRotation::turnSpeed);
}

void SoldierAimRotation::Awake() {
    if (!targetScript) targetScript = GetComponent<SoldierTarget>();
    agent = GetComponent<NavAgent>();
}

void SoldierAimRotation::OnDisable() {
    if (NavAgent* walker = agent.Get()) walker->updateRotation = true;
}

void SoldierAimRotation::Update() {
    const SoldierTarget* eyes = targetScript.Get();
    const SoldierTarget* enemy = eyes && eyes->IsAware() ? eyes->currentEnemyTarget.Get() : nullptr;
    // While aiming, the agent walks without turning to where it goes.
    if (NavAgent* walker = agent.Get()) walker->updateRotation = enemy == nullptr;
    if (!enemy) return;
    Transform& self = transform();
    Vector3 toEnemy = enemy->transform().position() - self.position();
    toEnemy.y = 0;
    if (toEnemy.sqrMagnitude() < 1e-6f) return;
    // Already on target: skip the rotation maths (most frames of a fight).
    Vector3 facing = self.forward();
    facing.y = 0;
    if (Vector3::Dot(facing.normalized(), toEnemy.normalized()) > 0.99999f) return;
    const Quaternion wanted = Quaternion::LookRotation(toEnemy);
    self.SetRotation(
        Quaternion::RotateTowards(self.rotation(), wanted, turnSpeed * Time::deltaTime()));
}
