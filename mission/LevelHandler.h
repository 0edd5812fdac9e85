#pragma once
// LevelHandler: places the player at the level's start point and sets the number of kills
// that wins the mission. The map is "Selected_Map" (in debug mode `tempSelectedMap`, with
// the level taken from "TempLevel"); maps 0 to 5 use the level's entries, the endless
// mode (7) takes its kill target from the endless level and keeps the scene's own player
// position. `instance` is set when created, so the look control's start-up call to
// ResetPlayer reaches this scene's handler.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class LevelHandler : public Behaviour {
    COMPONENT(LevelHandler)
public:
    static void Describe(TypeBuilder<LevelHandler>& t);
    static inline Ref<LevelHandler> instance;

    std::vector<Ref<Transform>> playerPositions;
    Ref<GameObject> playerRoot;
    Ref<GameObject> mainPlayerRoot;
    Ref<Transform> fpsCamera;
    std::vector<int> levelEnemies;
    bool isDebug = false;
    int tempSelectedMap = 0;
    int selectedDesertLevel = 0;
    int selectedThirdMapLevel = 0;
    int selectedMap = 0;

    void ResetPlayer();
    // Debug: plays level `index` by reloading this scene.
    void TempRestart(int index);

protected:
    void Awake() override;
    void Start() override;

private:
    // The map in force; in debug mode it also reloads the level from "TempLevel".
    int ReadMap();
    void PlaceAt(GameObject& root, const Transform& point) const;
};
