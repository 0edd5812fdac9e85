/*
 * Assembles the player in one pass over the shared GameplayContext. Build finds the start point,
 * creates the body with its input, movement and collision counters, and stores the pointers in the
 * context; MakeWeapons and MakeCamera then read them back, so they can run only after that. The
 * weapons hang under the player and move with it, while the camera is an object of its own that is
 * told whom to follow. The table of gun figures feeds the weapon loop, and its row numbers decide
 * the inventory slots.
 */
#include "scenes/gameplay/GameplayPlayer.h"

#include <array>
#include <string>

#include "mission/ArrowFollow.h"
#include "mission/DEAD.h"
#include "mission/GAMEOVER.h"
#include "mission/InputControl.h"
#include "mission/Player_DroneAttack.h"
#include "mission/PointingArrowIndicating.h"
#include "mission/SmoothMouseLook.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/kits/rocket/RocketLauncher.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "scenes/gameplay/GameplayAssets.h"
#include "scenes/gameplay/GameplayContext.h"

namespace {

struct GunStats {
    const char* name;
    int damage;
    float fireRate;  // seconds between shots
    int clip;
    float startZoomFOV, maxZoomFOV;
};

// The shop's guns 0 to 10, weakest first; the assault rifle (gun 4) trades reach for rate.
constexpr std::array<GunStats, GameplayPlayer::kGuns> kGunTable = {{
    {"Hunter", 40, 1.0f, 5, 40, 20},
    {"Scout", 45, 0.9f, 5, 38, 18},
    {"Marksman", 50, 0.8f, 6, 36, 16},
    {"Ranger", 55, 0.8f, 8, 35, 15},
    {"Assault", 30, 0.15f, 30, 45, 25},
    {"Falcon", 65, 0.7f, 6, 32, 13},
    {"Viper", 70, 0.7f, 8, 30, 12},
    {"Longbow", 80, 0.8f, 5, 28, 10},
    {"Thunder", 90, 0.9f, 5, 26, 9},
    {"Reaper", 100, 0.9f, 6, 25, 8},
    {"Titan", 120, 1.0f, 5, 24, 6},
}};
// Counts from 0 as kGunTable and g.weapons do, so it means the last row, Titan; in weaponOrder the
// same gun sits at 11.
constexpr int kRocketGun = 10;
// The player's eyes stand kPlayerEyeHeight above its feet (the kit's stand height is 2).
constexpr float kStandHeight = 2;
// Collisions the player's two counters let through before they act (20 each).
constexpr int kCollisionAllowance = 100;

Renderer* Look(GameObject& object, PrimitiveShape shape, const std::string& material) {
    Renderer* renderer = object.AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->materials = {GameplayAssets::MaterialNamed(material)};
    return renderer;
}

AudioClipRef Clip(const std::string& name, float seconds) {
    return GameplayAssets::Clip(name, seconds);
}

// Where a round lands: the view draws a puff of dust or blood by its name and age, and the
// mark it leaves. No collider: it never stops a later round.
Prefab ImpactEffect(const std::string& name) {
    return Prefab{name, [](GameObject& root) { Look(root, PrimitiveShape::Sphere, "effect"); }};
}

}  // namespace

// The map and the level fall back separately: an unknown map takes the first group but keeps the
// level number, so level 5 of an unknown map becomes level 5 of the first group. With no group, or
// a group without levels, the result is a default StartPoint.
StartPoint GameplayPlayer::StartOfSelectedLevel(const GameplayContext& g) {
    const LevelGroupData* group = g.data->Group(g.selectedMap);
    if (!group && !g.data->groups.empty()) group = &g.data->groups.front();
    if (!group || group->levels.empty()) return {};
    // Both ends are checked before the cast to size_t, which would turn -1 into a huge index. With
    // 20 levels, 19 is the last number accepted and 20 gives level 0.
    const int level =
        g.selectedLevel >= 0 && g.selectedLevel < static_cast<int>(group->levels.size())
            ? g.selectedLevel
            : 0;
    return group->levels[static_cast<size_t>(level)].start;
}

void GameplayPlayer::Build(GameplayContext& g) {
    const StartPoint start = StartOfSelectedLevel(g);
    GameObject* player = GameObject::Create("FPS Player");
    player->transform().SetPositionAndRotation(start.position,
                                               Quaternion::Euler(0, start.facing, 0));
    player->SetTag("Player");
    auto* capsule = player->AddComponent<CapsuleCollider>();
    // Half the height puts the capsule's bottom at the object's origin: centre 1 and height 2 make
    // it span 0 to 2 above the feet.
    capsule->SetCenter({0, kStandHeight / 2, 0});
    capsule->SetRadius(0.4f);
    capsule->SetHeight(kStandHeight);
    g.player = player;
    // The input first: the kit's movement and player pick it up when they are created.
    g.input = player->AddComponent<InputControl>();
    FpsMovement* movement = player->AddComponent<FpsMovement>();
    movement->standHeight = kStandHeight;
    AudioSource* voice = player->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    g.fpsPlayer = player->AddComponent<FpsPlayer>();
    g.fpsPlayer->audioSource = voice;
    g.fpsPlayer->painSound = Clip("player_pain", 0.4f);
    g.fpsPlayer->dieSound = Clip("player_die", 1.2f);
    SoldierTarget* side = player->AddComponent<SoldierTarget>();
    side->team = SoldierTarget::kPlayerTeam;
    side->seeksEnemies = false;

    GameObject* body = GameObject::Create("PlayerBody", &player->transform());
    // The visible capsule is centred 1 up, like the collider. It is a child, so the two counters
    // below can be given the body alone and not the root that carries the input and the weapons.
    body->transform().SetLocalPosition({0, 1, 0});
    Look(*body, PrimitiveShape::Capsule, "player_body");
    GAMEOVER* knocks = player->AddComponent<GAMEOVER>();
    knocks->player = body;
    knocks->health = kCollisionAllowance;
    DEAD* bruises = player->AddComponent<DEAD>();
    bruises->Player = body;
    bruises->health = kCollisionAllowance;

    MakeWeapons(g);
    MakeCamera(g, start.facing);
}

// Each gun enters two lists in table order: g.weapons at its row number and weaponOrder one place
// later. The rocket set-up at the end indexes g.weapons directly, so that list has to be empty
// when this starts.
void GameplayPlayer::MakeWeapons(GameplayContext& g) {
    GameObject* holder = GameObject::Create("Weapons", &g.player->transform());
    holder->transform().SetLocalPosition({0.25f, 1.45f, 0.4f});
    g.inventory = holder->AddComponent<WeaponInventory>();
    g.inventory->weaponOrder.emplace_back();  // slot 0: no weapon
    for (int i = 0; i < kGuns; ++i) {
        const GunStats& stats = kGunTable[static_cast<size_t>(i)];
        GameObject* object = GameObject::Create(stats.name, &holder->transform());
        Look(*object, PrimitiveShape::Box, std::string("gun_") + stats.name);
        FpsWeapon* weapon = object->AddComponent<FpsWeapon>();
        weapon->damage = stats.damage;
        weapon->fireRate = stats.fireRate;
        weapon->bulletsPerClip = weapon->bulletsLeft = stats.clip;
        weapon->ammo = 300;
        weapon->reloadTime = 1.2f;
        weapon->startZoomFOV = weapon->zoomFOV = stats.startZoomFOV;
        weapon->maxZoomFOV = stats.maxZoomFOV;
        // Guns that fire faster than every 0.3 s kick less per shot. Only Assault, at 0.15 s, gets
        // 0.4; the next fastest take 0.7 s and get 1.5.
        weapon->kickUp = stats.fireRate < 0.3f ? 0.4f : 1.5f;
        AudioSource* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        weapon->audioSource = source;
        weapon->fireSnd = Clip(std::string("fire_") + stats.name, 0.6f);
        weapon->reloadSnd = Clip("reload", 1.2f);
        weapon->readySnd = Clip("weapon_ready", 0.3f);
        weapon->surfaceImpact = ImpactEffect("SurfaceImpact");
        weapon->bloodImpact = ImpactEffect("BloodImpact");
        g.inventory->weaponOrder.emplace_back(weapon);
        g.weapons.push_back(weapon);
    }
    // Done after the loop, when row 10 exists. The one launcher is handed to both the gun and the
    // input, so both refer to the same object.
    FpsWeapon& titan = *g.weapons[kRocketGun];
    GameObject::Create("Sniper", &titan.transform());
    GameObject* tube = GameObject::Create("RocketLauncher", &titan.transform());
    tube->transform().SetLocalPosition({0, 0.15f, 0.3f});
    RocketLauncher* launcher = tube->AddComponent<RocketLauncher>();
    launcher->muzzle = &tube->transform();
    launcher->launchSound = Clip("rocket_launch", 0.8f);
    titan.weapon = launcher;
    g.input->weapon = launcher;
}

void GameplayPlayer::MakeCamera(GameplayContext& g, float facing) {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPositionAndRotation(
        g.player->transform().position() + Vector3(0, kPlayerEyeHeight, 0),
        Quaternion::Euler(0, facing, 0));
    g.camera = object->AddComponent<Camera>();
    FpsCameraControl* follow = object->AddComponent<FpsCameraControl>();
    follow->playerObj = g.player;
    // Measured down from the top of the standing capsule, whereas the eye height used above counts
    // up from the feet; both come from the same constants and have to stay in step.
    follow->eyeDrop = kStandHeight - kPlayerEyeHeight;
    object->AddComponent<SmoothMouseLook>();
    // The drone shot starts at the eye and goes along the view, where the player aims.
    object->AddComponent<Player_DroneAttack>()->player = object;

    GameObject* nearest = GameObject::Create("NearestEnemyArrow", &object->transform());
    // Local to the camera, so the arrow keeps its place in the view, 1.5 ahead and low, while the
    // other one sits high. The longer z scale stretches the box along its forward axis.
    nearest->transform().SetLocalPosition({0, -0.35f, 1.5f});
    nearest->transform().SetLocalScale({0.05f, 0.05f, 0.2f});
    Look(*nearest, PrimitiveShape::Box, "arrow_red");
    nearest->AddComponent<ArrowFollow>();
    GameObject* objective = GameObject::Create("ObjectiveArrow", &object->transform());
    objective->transform().SetLocalPosition({0, 0.4f, 1.5f});
    objective->transform().SetLocalScale({0.05f, 0.05f, 0.2f});
    Look(*objective, PrimitiveShape::Box, "arrow_yellow");
    objective->AddComponent<PointingArrowIndicating>();
}
