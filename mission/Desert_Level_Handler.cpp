/*
 * Start clears the cover counters, shows the level's holder and opens its group 0; from then on
 * ActiveNextCover hands each further step to CoverGroups.
 */
#include "mission/Desert_Level_Handler.h"

#include "mission/CoverGroups.h"
#include "mission/SceneUIManager.h"
#include "state/Constants.h"

void Desert_Level_Handler::Describe(TypeBuilder<Desert_Level_Handler>& t) {
    // After the mission controller's start, which the first group's indicator needs.
    t.Order(10)
        .Op("ActiveNextCover", &Desert_Level_Handler::ActiveNextCover)
        .Field("zombiesLevelPositions", &Desert_Level_Handler::zombiesLevelPositions)
        .StaticField("instance", &Desert_Level_Handler::instance);
}

void Desert_Level_Handler::Awake() {
    instance = this;
}

void Desert_Level_Handler::Start() {
    instance = this;
    CoverGroups::ResetCounters();
    GameObject* holder = CoverGroups::Holder(zombiesLevelPositions, *this);
    if (!holder) return;
    holder->SetActive(true);
    // Leaving here keeps totalCovers at zero, so later ActiveNextCover calls open no group either.
    if (!CoverGroups::Open(*holder, 0, true, *this)) return;
    Constants::totalCovers = holder->transform().childCount();
    SceneUIManager::instance->showTargetDistanceIndicator(true);
    // Group 0 is already open, so the next one to open is 1.
    Constants::coverIndex = 1;
}

void Desert_Level_Handler::ActiveNextCover() {
    CoverGroups::ActivateNext(zombiesLevelPositions, *this);
}
