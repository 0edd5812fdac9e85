/*
 * Counts health down on collisions while its own object is tagged Player, testing the value held
 * before each loss: a start of 10 hides `player` on the second.
 */
#include "mission/GAMEOVER.h"

#include "platform/core/Log.h"

void GAMEOVER::Describe(TypeBuilder<GAMEOVER>& t) {
    t.Field("player", &GAMEOVER::player).Field("health", &GAMEOVER::health);
}

void GAMEOVER::OnCollisionEnter(Collision& /*collision*/) {
    if (!CompareTag("Player")) return;
    Log::Error("game over.....");
    const int before = health;
    health -= 5;
    if (before == 5) player->SetActive(false);
}
