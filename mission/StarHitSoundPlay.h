#pragma once
// StarHitSoundPlay: plays one sound source when the scene calls PlaySound (a button or an
// animation event).
#include "platform/core/Behaviour.h"
#include "platform/media/AudioSource.h"

class StarHitSoundPlay : public Behaviour {
    COMPONENT(StarHitSoundPlay)
public:
    static void Describe(TypeBuilder<StarHitSoundPlay>& t);

    Ref<AudioSource> hitSoundPlay;

    void PlaySound();
};
