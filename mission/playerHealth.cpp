/*
 * Awake settles the player's hit points before it sizes the bar, and Update then copies them one
 * way, from player to slider.
 */
#include "mission/playerHealth.h"

#include "mission/SceneList.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

constexpr int kEndlessMap = 7;

}  // namespace

void playerHealth::Describe(TypeBuilder<playerHealth>& t) {
    t.Field("player", &playerHealth::player)
        .Field("healthSlider", &playerHealth::healthSlider)
        .Field("fail", &playerHealth::fail)
        .Field("playerHealth_Levels", &playerHealth::playerHealth_Levels);
}

void playerHealth::Awake() {
    const int level = Constants::levelSelected;
    // These values stand only if the table below gives none: on level 12 outside the endless map,
    // an entry of 200 replaces 350.
    if (level == 12 || level == 13) player->hitPoints = 350;
    if (level == 14) player->hitPoints = 400;
    if (auto own = GetComponent<Slider>()) healthSlider = own;
    if (Prefs::GetInt(SavedKeys::Selected_Map) != kEndlessMap)
        if (const int* points =
                SceneList::At(playerHealth_Levels, level, *this, "playerHealth_Levels"))
            player->hitPoints = static_cast<float>(*points);
    // Must follow every hit point change above, or the full bar would not match the starting
    // health.
    healthSlider->SetMaxValue(player->hitPoints);
}

void playerHealth::Update() {
    healthSlider->SetValue(player->hitPoints);
}
