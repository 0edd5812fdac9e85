#pragma once
// playerHealth: the player's health bar. When created it gives the player the level's hit
// points (`playerHealth_Levels` by level index; in the endless mode 350 on levels 12 and
// 13, 400 on 14, else the player's own) and makes them the bar's maximum; every frame the
// bar follows the player's hit points.
#include <vector>

#include "platform/core/Behaviour.h"

class FpsPlayer;
class Slider;

class playerHealth : public Behaviour {
    COMPONENT(playerHealth)
public:
    static void Describe(TypeBuilder<playerHealth>& t);

    Ref<FpsPlayer> player;
    Ref<Slider> healthSlider;
    bool fail = false;
    std::vector<int> playerHealth_Levels;

protected:
    void Awake() override;
    void Update() override;
};
