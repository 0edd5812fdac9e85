#pragma once
// SplashMusic: the splash's logo sounds, each played once when the scene asks (an
// animation event or a button), while the sound switch is on.
#include "platform/core/Behaviour.h"
#include "platform/media/AudioSource.h"

class SplashMusic : public Behaviour {
    COMPONENT(SplashMusic)
public:
    static void Describe(TypeBuilder<SplashMusic>& t);

    Ref<AudioSource> firstSound;
    Ref<AudioSource> secondSound;
    Ref<AudioSource> logoSound;

    void PlayFirstSound();
    void PlaySecondSound();
    void PlayLogoSound();

private:
    static void PlayIfSoundOn(AudioSource& source);
};
