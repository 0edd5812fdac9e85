/*
 * Keeps the trigger found by name in mT, so Update turns the arrow without searching the scene
 * each frame.
 */
#include "mission/PointingArrowIndicating.h"

void PointingArrowIndicating::Describe(TypeBuilder<PointingArrowIndicating>& t) {
    t.Op("ResetArrowposition", &PointingArrowIndicating::ResetArrowposition);
    t.Field("mT", &PointingArrowIndicating::mT);
}

void PointingArrowIndicating::Awake() {
    ResetArrowposition();
}

void PointingArrowIndicating::ResetArrowposition() {
    // A repeated call replaces the reference with the current search result.
    mT = GameObject::Find(kMonsterTrigger);
}

void PointingArrowIndicating::Update() {
    transform().LookAt(mT->transform());
}
