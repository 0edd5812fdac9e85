#pragma once
// Constants: the game's one shared state for the whole run of the app. It carries the
// menu's choices into a mission (level, gun), the mission counters that decide victory,
// a few flags, and the names of the main saved keys (their texts are SavedKeys'). Nothing
// here is saved; the values survive scene loads and take their initial values once, at
// app start (Reset puts back the values declared here).
#include <string>

#include "platform/core/Behaviour.h"
#include "state/SavedKeys.h"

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
    static inline const std::string lastLevelUnlock{SavedKeys::Unlocked_Desert_Levels};
    static inline int levelSelected = 0;
    static inline int gunSelected = 0;
    static inline int totalEnemies = 0;
    static inline int killCounter = 0;
    static inline int headShotCounter = 0;
    static inline const std::string totalCoins{SavedKeys::totalCoins};
    static inline const std::string musicPref{SavedKeys::musicPref};
    static inline const std::string soundPref{SavedKeys::soundPref};
    static inline const std::string gun2 = SavedKeys::Gun(2);
    static inline const std::string gun1 = SavedKeys::Gun(1);
    static inline const std::string gun3 = SavedKeys::Gun(3);
    static inline const std::string gun0 = SavedKeys::Gun(0);
    static inline const std::string gun4 = SavedKeys::Gun(4);
    static inline const std::string gun5 = SavedKeys::Gun(5);
    static inline const std::string gun6 = SavedKeys::Gun(6);
    static inline const std::string gun7 = SavedKeys::Gun(7);
    static inline const std::string gun8 = SavedKeys::Gun(8);
    static inline const std::string gun9 = SavedKeys::Gun(9);
    static inline const std::string gun10 = SavedKeys::Gun(10);
    static inline bool transparent = false;
    static inline bool nextButtonPressed = false;
    static inline const std::string jacket{SavedKeys::jacket};

    // Puts every value back to its initial value (app start and tests only).
    static void Reset();
};
