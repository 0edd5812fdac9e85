#include "startup/SplashMusic.h"

void SplashMusic::Describe(TypeBuilder<SplashMusic>& t) {
    t.Op("PlayFirstSound", &SplashMusic::PlayFirstSound)
        .Op("PlaySecondSound", &SplashMusic::PlaySecondSound)
        .Op("PlayLogoSound", &SplashMusic::PlayLogoSound);
    t.Field("firstSound", &SplashMusic::firstSound)
        .Field("secondSound", &SplashMusic::secondSound)
        .Field("logoSound", &SplashMusic::logoSound);
}

void SplashMusic::PlayFirstSound() {
    firstSound->Play();
}

void SplashMusic::PlaySecondSound() {
    secondSound->Play();
}

void SplashMusic::PlayLogoSound() {
    logoSound->Play();
}
