#include "frontend/LevelSelectionController.h"

#include <iterator>
#include <string>

#include "audio/AudioManager.h"
#include "frontend/MenuLists.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

namespace {
// Kill targets preset for level indices 0 to 14; later levels keep the previous value.
constexpr int kPresetTargets[] = {14, 20, 25, 30, 35, 11, 5, 10, 12, 15, 7, 12, 14, 15, 20};
constexpr int kPresetCount = static_cast<int>(std::size(kPresetTargets));
}  // namespace

void LevelSelectionController::Describe(TypeBuilder<LevelSelectionController>& t) {
    t.Op("SelectLevel", &LevelSelectionController::SelectLevel);
    t.Field("chapterIndex", &LevelSelectionController::chapterIndex)
        .Field("lastlevelUnlock", &LevelSelectionController::lastlevelUnlock)
        .Field("allLevels", &LevelSelectionController::allLevels);
}

void LevelSelectionController::Start() {
    const std::string key = Constants::lastLevelUnlock + std::to_string(chapterIndex);
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, 1);
    lastlevelUnlock = Prefs::GetInt(key);
    // 21 after the last level is won: every button, no more.
    MenuLists::ForFirst(allLevels, lastlevelUnlock,
                        [](Button& button) { button.interactable = true; });
    Constants::levelSelected = 0;
    SelectLevel(0);
}

void LevelSelectionController::SelectLevel(int level) {
    if (AudioManager::instance) AudioManager::instance->PlayButtonSound();
    if (level < 0 || level >= kLevels) {
        // The mission indexes its level tables with this; keep the last good choice.
        Log::Warning("LevelSelectionController: level " + std::to_string(level) +
                     " is not a level of the chapter (0 to 19)");
        return;
    }
    Constants::levelSelected = level;
    if (level < kPresetCount) Constants::totalEnemies = kPresetTargets[level];
}
