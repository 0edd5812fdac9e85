/*
 * Turns a player's entry into two delayed calls of fireRocket, which looks up the audio manager
 * only when each call comes due.
 */
#include "mission/playExtraSounds.h"

#include "audio/AudioManager.h"
#include "platform/physics/Collider.h"

void playExtraSounds::Describe(TypeBuilder<playExtraSounds>& t) {
    t.Op("fireRocket", &playExtraSounds::fireRocket);
}

void playExtraSounds::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Invoke("fireRocket", 3);
    Invoke("fireRocket", 5);
}

void playExtraSounds::fireRocket() {
    if (AudioManager::instance) AudioManager::instance->PlayRocketFireSounds();
}
