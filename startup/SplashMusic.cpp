#include "startup/SplashMusic.h"

#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

void SplashMusic::Describe(TypeBuilder<SplashMusic>& t) {
    t.Op("PlayFirstSound", &SplashMusic::PlayFirstSound)
        .Op("PlaySecondSound", &SplashMusic::PlaySecondSound)
        .Op("PlayLogoSound", &SplashMusic::PlayLogoSound);
    t.Field("firstSound", &SplashMusic::firstSound)
        .Field("secondSound", &SplashMusic::secondSound)
        .Field("logoSound", &SplashMusic::logoSound);
}

void SplashMusic::PlayFirstSound() {
    PlayIfSoundOn(*firstSound);
}

void SplashMusic::PlaySecondSound() {
    PlayIfSoundOn(*secondSound);
}

void SplashMusic::PlayLogoSound() {
    PlayIfSoundOn(*logoSound);
}

// Like every effect, under the player's sound switch; a first launch has no switch saved
// yet, and sound starts on.
void SplashMusic::PlayIfSoundOn(AudioSource& source) {
    if (Prefs::GetInt(Constants::soundPref, 1) == 1) source.Play();
}
