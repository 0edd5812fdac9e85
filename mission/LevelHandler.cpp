/*
 * Turns the saved map and the chosen level into a kill target and a start pose. Start caches the
 * saved selections, writes the level's enemy count to Constants::totalEnemies and ends in
 * ResetPlayer, which reads the map again so that it does not depend on Start having run. Both go
 * through ReadMap, which in debug mode overwrites Constants::levelSelected, so it has to run
 * before that value is used as an index.
 */
#include "mission/LevelHandler.h"

#include <string>

#include "mission/SceneList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

bool IsChapter(int map) {
    // Both ends are included, so map 6 is neither a chapter nor the endless map.
    return map >= 0 && map <= 5;
}
constexpr int kEndlessMap = 7;

}  // namespace

void LevelHandler::Describe(TypeBuilder<LevelHandler>& t) {
    t.Op("ResetPlayer", &LevelHandler::ResetPlayer)
        .Op("TempRestart", &LevelHandler::TempRestart)
        .Field("playerPositions", &LevelHandler::playerPositions)
        .Field("playerRoot", &LevelHandler::playerRoot)
        .Field("mainPlayerRoot", &LevelHandler::mainPlayerRoot)
        .Field("fpsCamera", &LevelHandler::fpsCamera)
        .Field("levelEnemies", &LevelHandler::levelEnemies)
        .Field("isDebug", &LevelHandler::isDebug)
        .Field("tempSelectedMap", &LevelHandler::tempSelectedMap)
        .Field("selectedDesertLevel", &LevelHandler::selectedDesertLevel)
        .Field("selectedThirdMapLevel", &LevelHandler::selectedThirdMapLevel)
        .Field("selectedMap", &LevelHandler::selectedMap)
        .StaticField("instance", &LevelHandler::instance);
}

void LevelHandler::Awake() {
    instance = this;
}

void LevelHandler::Start() {
    instance = this;
    Constants::rocketfire = 10;
    selectedDesertLevel = Prefs::GetInt(SavedKeys::Desert_Level_Selected, 0);
    selectedThirdMapLevel = Prefs::GetInt(SavedKeys::Third_Map_Level_Selected, 0);
    selectedMap = ReadMap();
    // Map 3 uses levelSelected, map 7 the saved desert level, and map 6 gives -1, which leaves
    // totalEnemies as it was.
    const int level = IsChapter(selectedMap)       ? Constants::levelSelected
                      : selectedMap == kEndlessMap ? selectedDesertLevel
                                                   : -1;
    if (level >= 0)
        if (const int* target = SceneList::At(levelEnemies, level, *this, "levelEnemies"))
            Constants::totalEnemies = *target;
    ResetPlayer();
}

int LevelHandler::ReadMap() {
    if (!isDebug) return Prefs::GetInt(SavedKeys::Selected_Map);
    Constants::levelSelected = Prefs::GetInt(SavedKeys::TempLevel);
    return tempSelectedMap;
}

void LevelHandler::ResetPlayer() {
    selectedMap = ReadMap();
    Log::Error("SelectedMap: " + std::to_string(Prefs::GetInt(SavedKeys::Selected_Map)));
    Log::Error("LevelSelected: " + std::to_string(Constants::levelSelected));
    if (!IsChapter(selectedMap)) return;
    const Ref<Transform>* point =
        SceneList::At(playerPositions, Constants::levelSelected, *this, "playerPositions");
    if (!point) return;
    const Transform& start = **point;
    PlaceAt(*mainPlayerRoot, start);
    PlaceAt(*playerRoot, start);
    // The camera may be left unset, while both roots above must be assigned.
    if (fpsCamera) {
        fpsCamera->SetPosition(start.position());
        fpsCamera->SetLocalRotation(start.localRotation());
    }
}

void LevelHandler::PlaceAt(GameObject& root, const Transform& point) const {
    root.transform().SetPosition(point.position());
    root.transform().SetLocalRotation(point.localRotation());
}

void LevelHandler::TempRestart(int index) {
    // The level goes through the preferences because the reload replaces this object; the new
    // handler's ReadMap picks it up in debug mode.
    Prefs::SetInt(SavedKeys::TempLevel, index);
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}
