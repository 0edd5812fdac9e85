/*
 * Casts a single ray per call and passes the damage to the DRONEDEAD on whatever it meets.
 */
#include "mission/Player_DroneAttack.h"

#include "mission/DRONEDEAD.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void Player_DroneAttack::Describe(TypeBuilder<Player_DroneAttack>& t) {
    t.Op("killdrone", &Player_DroneAttack::killdrone);
    t.Field("player", &Player_DroneAttack::player)
        .Field("damage", &Player_DroneAttack::damage)
        .Field("range", &Player_DroneAttack::range);
}

void Player_DroneAttack::killdrone() {
    // `range` is not applied: the shot reaches as far as the ray goes.
    RaycastHit hit;
    if (!Physics::Raycast(player->transform().position(), transform().forward(), hit)) return;
    // The component is looked up on the collider's own object, so a wall in front of the drone
    // takes the shot and nothing is damaged.
    if (auto drone = hit.collider->gameObject().GetComponent<DRONEDEAD>())
        drone->takedamage(damage);
}
