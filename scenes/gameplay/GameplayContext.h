#pragma once
// GameplayContext: what the gameplay scene's builders share while a gameplay scene is
// built: the scene's level content, the map and level being started, the HUD canvas, and
// the components that several parts wire to (the mission controller, the player, its
// camera and weapons, the audio manager). Each builder adds its objects in scene order and
// fills the references the components keep to them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/media/Material.h"
#include "scenes/LevelData.h"

class AudioManager;
class BulletMover;
class Desert_Level_Handler;
class Camera;
class FpsPlayer;
class FpsWeapon;
class InputControl;
class SceneUIManager;
class TargetDirectionIndicator;
class WeaponInventory;

struct GameplayContext {
    const SceneLevelData* data = nullptr;
    std::shared_ptr<const SceneLevelData> dataOwner;  // keeps `data` for parts built later
    int selectedMap = 0;    // "Selected_Map" as the scene is built
    int selectedLevel = 0;  // Constants::levelSelected as the scene is built

    GameObject* sun = nullptr;
    std::vector<MaterialRef> skies;  // the first by day, the second for the dusk level

    SceneUIManager* ui = nullptr;
    TargetDirectionIndicator* indicator = nullptr;
    AudioManager* audio = nullptr;
    GameObject* canvas = nullptr;  // the HUD canvas
    GameObject* hud = nullptr;     // the play HUD (gameplay_panle), hidden in the victory view

    GameObject* player = nullptr;  // "FPS Player"
    FpsPlayer* fpsPlayer = nullptr;
    InputControl* input = nullptr;
    Camera* camera = nullptr;
    WeaponInventory* inventory = nullptr;
    std::vector<FpsWeapon*> weapons;
    BulletMover* bulletMover = nullptr;
    Desert_Level_Handler* desert = nullptr;  // the scene's reinforcement handler, if any

    bool Endless() const { return selectedMap == 7; }
};
