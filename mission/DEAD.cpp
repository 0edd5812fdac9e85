/*
 * Collisions count down `health` in fixed steps until Player is hidden.
 */
#include "mission/DEAD.h"

#include "platform/media/Renderer.h"

void DEAD::Describe(TypeBuilder<DEAD>& t) {
    t.Field("Player", &DEAD::Player).Field("health", &DEAD::health);
}

void DEAD::OnCollisionEnter(Collision&) {
    if (!CompareTag("Player")) return;
    Player->GetComponent<Renderer>()->material().color = Color::blue();
    const int before = health;
    health -= kStep;
    // Compares the value from before the subtraction, so the hiding hit is the one that brings
    // health to 0.
    if (before == kStep) Player->SetActive(false);
}
