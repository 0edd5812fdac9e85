#include "state/Constants.h"

void Constants::Describe(TypeBuilder<Constants>& t) {
    // Declared order: tools print the state in this order.
    t.StaticField("rocketfire", &rocketfire)
        .StaticField("totalCovers", &totalCovers)
        .StaticField("coverIndex", &coverIndex)
        .StaticField("zombiesInCover", &zombiesInCover)
        .StaticField("tempKillCounter", &tempKillCounter)
        .StaticField("fired", &fired)
        .StaticField("lastLevelUnlock", &lastLevelUnlock)
        .StaticField("levelSelected", &levelSelected)
        .StaticField("gunSelected", &gunSelected)
        .StaticField("totalEnemies", &totalEnemies)
        .StaticField("killCounter", &killCounter)
        .StaticField("headShotCounter", &headShotCounter)
        .StaticField("totalCoins", &totalCoins)
        .StaticField("musicPref", &musicPref)
        .StaticField("soundPref", &soundPref)
        .StaticField("gun2", &gun2)
        .StaticField("gun1", &gun1)
        .StaticField("gun3", &gun3)
        .StaticField("gun0", &gun0)
        .StaticField("gun4", &gun4)
        .StaticField("gun5", &gun5)
        .StaticField("gun6", &gun6)
        .StaticField("gun7", &gun7)
        .StaticField("gun8", &gun8)
        .StaticField("gun9", &gun9)
        .StaticField("gun10", &gun10)
        .StaticField("transparent", &transparent)
        .StaticField("nextButtonPressed", &nextButtonPressed)
        .StaticField("jacket", &jacket);
}

void Constants::Reset() {
    rocketfire = 4;
    totalCovers = 0;
    coverIndex = 0;
    zombiesInCover = 0;
    tempKillCounter = 0;
    fired = false;
    levelSelected = 0;
    gunSelected = 0;
    totalEnemies = 0;
    killCounter = 0;
    headShotCounter = 0;
    transparent = false;
    nextButtonPressed = false;
}
