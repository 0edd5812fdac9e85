#include "mission/enemycontroller.h"

#include "platform/physics/Rigidbody.h"

void enemycontroller::Describe(TypeBuilder<enemycontroller>& t) {
    t.Field("agent", &enemycontroller::agent)
        .Field("player", &enemycontroller::player)
        .Field("rediuse", &enemycontroller::rediuse)
        .Field("lookrediuse", &enemycontroller::lookrediuse)
        .Field("points", &enemycontroller::points)
        .Field("targate", &enemycontroller::targate)
        .Field("close", &enemycontroller::close)
        .Field("shoting", &enemycontroller::shoting)
        .Field("health", &enemycontroller::health)
        .Field("damge", &enemycontroller::damge)
        .Field("speed", &enemycontroller::speed)
        .Field("dronetransfrom", &enemycontroller::dronetransfrom);
}

void enemycontroller::Awake() {
    agent = GetComponent<NavAgent>();
    targate = &player->transform();
    StartRoutine(FiringSequence());
}

// Calling FiringSequence inside itself only makes the next sequence's coroutine (it starts
// suspended), which clang's recursion check cannot tell from a call that never returns.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
Routine enemycontroller::FiringSequence() {
    co_await WaitSeconds(1);
    // The next sequence starts before this one acts, so a failing shot does not end the
    // rhythm.
    StartRoutine(FiringSequence());
    const float distance = Vector3::Distance(transform().position(), targate->position());
    if (distance <= rediuse) Shoot();
    Follow();
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void enemycontroller::Shoot() {
    GameObject* shot = Object::Instantiate(bullts, points->position(), points->rotation());
    if (!shot) return;
    shot->GetComponent<Rigidbody>()->velocity =
        transform().TransformDirection(Vector3::down()) * kShotSpeed;
}

void enemycontroller::Follow() {
    agent->SetDestination(targate->position());
}
