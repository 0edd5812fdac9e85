/*
 * Holds the reflection table and the reset of the shared game state. A snapshot of the initial
 * values is copied out of the static members at start-up, and Reset writes it back over whatever
 * the menu or a mission left there. The saved-key names are constant strings, so they are listed
 * in Describe but take no part in the snapshot. A new changeable value needs an entry in the
 * struct, in its initializer and in Reset, all in step, or it survives a reset.
 */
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

namespace {

// The declared initial values, read before anything runs (they are constant-initialized),
// so Reset cannot drift from the declarations.
struct ConstantsAtStart {
    int rocketfire, totalCovers, coverIndex, zombiesInCover, tempKillCounter;
    bool fired;
    int levelSelected, gunSelected, totalEnemies, killCounter, headShotCounter;
    bool transparent, nextButtonPressed;
};
// Values are matched to members by position, not by name: swapping two neighbouring ints such as
// levelSelected and gunSelected would still compile and restore each into the wrong field.
const ConstantsAtStart kConstantsAtStart{
    Constants::rocketfire,       Constants::totalCovers,     Constants::coverIndex,
    Constants::zombiesInCover,   Constants::tempKillCounter, Constants::fired,
    Constants::levelSelected,    Constants::gunSelected,     Constants::totalEnemies,
    Constants::killCounter,      Constants::headShotCounter, Constants::transparent,
    Constants::nextButtonPressed};

}  // namespace

void Constants::Reset() {
    const ConstantsAtStart& v = kConstantsAtStart;
    // Not every value goes back to zero: after a run that left rocketfire at 1 and killCounter at
    // 12, Reset gives 4 and 0.
    rocketfire = v.rocketfire;
    totalCovers = v.totalCovers;
    coverIndex = v.coverIndex;
    zombiesInCover = v.zombiesInCover;
    tempKillCounter = v.tempKillCounter;
    fired = v.fired;
    levelSelected = v.levelSelected;
    gunSelected = v.gunSelected;
    totalEnemies = v.totalEnemies;
    killCounter = v.killCounter;
    headShotCounter = v.headShotCounter;
    transparent = v.transparent;
    nextButtonPressed = v.nextButtonPressed;
}
