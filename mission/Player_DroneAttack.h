#pragma once
// Player_DroneAttack: the player's shot at a drone (a HUD button calls killdrone): a ray
// from `player`'s position along this object's forward direction; a drone it hits takes
// `damage` through its DRONEDEAD. One hit with the defaults breaks a drone (50 against 10).
// The gameplay scenes put it on the main camera with `player` the camera itself, so the
// ray leaves the eye along the view.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Player_DroneAttack : public Behaviour {
    COMPONENT(Player_DroneAttack)
public:
    static void Describe(TypeBuilder<Player_DroneAttack>& t);

    Ref<GameObject> player;
    float damage = 50;
    float range = 100;

    void killdrone();
};
