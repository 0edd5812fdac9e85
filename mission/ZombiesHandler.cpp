/*
 * Opens a level's cover groups one after another. Start resets the shared counters and launches a
 * coroutine that picks the opening by the saved map number; later calls to ActiveNextCover go on
 * through CoverGroups.
 */
#include "mission/ZombiesHandler.h"

#include "mission/CoverGroups.h"
#include "mission/SceneList.h"
#include "mission/SceneUIManager.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

constexpr int kNoPlayMap = 6, kEndlessMap = 7;

}  // namespace

void ZombiesHandler::Describe(TypeBuilder<ZombiesHandler>& t) {
    t.Op("ActiveNextCover", &ZombiesHandler::ActiveNextCover)
        .Field("zombiesLevelPositions", &ZombiesHandler::zombiesLevelPositions)
        .Field("coversNode", &ZombiesHandler::coversNode)
        .Field("selectedDesertLevel", &ZombiesHandler::selectedDesertLevel)
        .Field("isDebug", &ZombiesHandler::isDebug)
        .StaticField("instance", &ZombiesHandler::instance);
}

void ZombiesHandler::Awake() {
    instance = this;
}

void ZombiesHandler::Start() {
    instance = this;
    // Overwrites the saved map choice, and does so before ActivateLevel reads it.
    if (isDebug) Prefs::SetInt(SavedKeys::Selected_Map, 0);
    // Done before the coroutine starts, because ShowFirstCover reads and advances coverIndex.
    CoverGroups::ResetCounters();
    StartRoutine(ActivateLevel());
}

Routine ZombiesHandler::ActivateLevel() {
    if (coversNode) coversNode->SetActive(true);
    co_await WaitRealSeconds(1);
    const int map = Prefs::GetInt(SavedKeys::Selected_Map);
    // Map 6, like a number outside 0 to 7, matches neither branch, so only coversNode is shown.
    if (map >= 0 && map <= 5) {
        ShowFirstCover();
    } else if (map == kEndlessMap) {
        ShowEndlessHolder();
    }
}

void ZombiesHandler::ShowFirstCover() {
    GameObject* holder = CoverGroups::Holder(zombiesLevelPositions, *this);
    if (!holder) return;
    holder->SetActive(true);
    // If the group cannot be opened, the holder stays shown but the cover total, the distance
    // indicator and coverIndex are left as they were.
    if (!CoverGroups::Open(*holder, Constants::coverIndex, false, *this)) return;
    Constants::totalCovers = holder->transform().childCount();
    SceneUIManager::instance->showTargetDistanceIndicator(true);
    // Now counts past the group just opened: opening 0 leaves 1.
    Constants::coverIndex += 1;
}

void ZombiesHandler::ShowEndlessHolder() {
    if (const Ref<GameObject>* holder = SceneList::At(zombiesLevelPositions, selectedDesertLevel,
                                                      *this, "zombiesLevelPositions"))
        (*holder)->SetActive(true);
}

void ZombiesHandler::ActiveNextCover() {
    if (Prefs::GetInt(SavedKeys::Selected_Map) == kNoPlayMap) return;
    CoverGroups::ActivateNext(zombiesLevelPositions, *this);
}
