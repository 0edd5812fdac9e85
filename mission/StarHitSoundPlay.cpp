/*
 * Gives the scene one operation that plays the assigned source, which must be set.
 */
#include "mission/StarHitSoundPlay.h"

void StarHitSoundPlay::Describe(TypeBuilder<StarHitSoundPlay>& t) {
    t.Op("PlaySound", &StarHitSoundPlay::PlaySound);
    t.Field("hitSoundPlay", &StarHitSoundPlay::hitSoundPlay);
}

void StarHitSoundPlay::PlaySound() {
    hitSoundPlay->Play();
}
