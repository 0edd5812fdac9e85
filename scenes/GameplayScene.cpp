/*
 * Builds a playable scene from parsed level data. The data comes from a cache that lasts as long
 * as the program, keyed by file path and checked against the file's write time. One context then
 * carries the data and the selected map and level through the builders in turn, from the world to
 * the bullet camera. Without data the build ends early, with the enemy rules installed and only a
 * camera added.
 */
#include "scenes/GameplayScene.h"

#include <map>
#include <memory>
#include <system_error>

#include "mission/EnemyRules.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "scenes/gameplay/GameplayContext.h"
#include "scenes/gameplay/GameplayDialogs.h"
#include "scenes/gameplay/GameplayHud.h"
#include "scenes/gameplay/GameplayLevels.h"
#include "scenes/gameplay/GameplayPlayer.h"
#include "scenes/gameplay/GameplayWorld.h"
#include "scenes/ui/SceneKit.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

// Level files are read once per run (and again when one changes on disk): a mission starts
// on every restart and "Next", and parsing the largest file is the slowest part of a build.
struct CachedFile {
    std::filesystem::file_time_type stamp;
    std::shared_ptr<const SceneLevelData> data;
};

std::shared_ptr<const SceneLevelData> LevelsOf(const std::string& sceneName) {
    static std::map<std::string, CachedFile> cache;
    const std::filesystem::path file = LevelDataPath(sceneName);
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(file, error);
    const std::string key = file.string();
    if (auto found = cache.find(key);
        found != cache.end() && !error && found->second.stamp == stamp)
        return found->second.data;
    JsonExpected<SceneLevelData> loaded = LoadLevelData(file);
    if (!loaded) {
        Log::Error("Gameplay scene \"" + sceneName + "\" has no levels: " + loaded.Error());
        ContentFaults::Report(
            {file, loaded.Error(), "the mission \"" + sceneName + "\" has no levels"});
        // Failures are not cached, so each later build reads the file again and reports its
        // problem again.
        cache.erase(key);
        return nullptr;
    }
    auto data = std::make_shared<const SceneLevelData>(*std::move(loaded));
    // Without a readable write time, a later change could not be noticed, so such data is used
    // once and not stored.
    if (!error) cache[key] = {stamp, data};
    return data;
}

}  // namespace

void BuildGameplayScene(Scene&, const std::string& sceneName) {
    // Before any kit component is made, prefab-spawned ones included.
    EnemyRules::Install();
    const std::shared_ptr<const SceneLevelData> data = LevelsOf(sceneName);
    if (!data) {
        SceneKit::AddCamera("Main Camera");
        return;
    }
    GameplayContext g;
    g.data = data.get();
    // Shares ownership, so the raw pointer above stays valid even after the cache replaces its
    // entry for a changed file.
    g.dataOwner = data;
    g.selectedMap = Prefs::GetInt(SavedKeys::Selected_Map);
    g.selectedLevel = Constants::levelSelected;
    GameplayWorld::Build(g);
    GameplayPlayer::Build(g);
    GameplayHud::Build(g);
    GameplayDialogs::Build(g);
    GameplayLevels::Build(g);
    GameplayWorld::BuildProps(g);
    if (data->bulletMover) GameplayWorld::MakeBulletCamera(g);
}
