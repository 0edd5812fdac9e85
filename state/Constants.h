#pragma once
// Constants: the game's one shared state for the whole run of the app. It carries the
// menu's choices into a mission (level, gun), the mission counters that decide victory,
// a few flags, and the names of the main saved keys. Nothing here is saved; the values
// survive scene loads and take their initial values once, at app start (Reset).
#include <string>

#include "platform/core/Behaviour.h"

class Constants : public Behaviour {
    COMPONENT(Constants)
public:
    static void Describe(TypeBuilder<Constants>& t);

    static inline int rocketfire = 4;
    static inline int totalCovers = 0;
    static inline int coverIndex = 0;
    static inline int zombiesInCover = 0;
    static inline int tempKillCounter = 0;
    static inline bool fired = false;
    static inline const std::string lastLevelUnlock = "Unlocked_Desert_Levels";
    static inline int levelSelected = 0;
    static inline int gunSelected = 0;
    static inline int totalEnemies = 0;
    static inline int killCounter = 0;
    static inline int headShotCounter = 0;
    static inline const std::string totalCoins = "totalCoins";
    static inline const std::string musicPref = "musicPref";
    static inline const std::string soundPref = "soundPref";
    static inline const std::string gun2 = "gun2";
    static inline const std::string gun1 = "gun1";
    static inline const std::string gun3 = "gun3";
    static inline const std::string gun0 = "gun0";
    static inline const std::string gun4 = "gun4";
    static inline const std::string gun5 = "gun5";
    static inline const std::string gun6 = "gun6";
    static inline const std::string gun7 = "gun7";
    static inline const std::string gun8 = "gun8";
    static inline const std::string gun9 = "gun9";
    static inline const std::string gun10 = "gun10";
    static inline bool transparent = false;
    static inline bool nextButtonPressed = false;
    static inline const std::string jacket = "jacket";

    // Puts every value back to its initial value (app start and tests only).
    static void Reset();
};
