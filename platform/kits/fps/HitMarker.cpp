/*
 * Show switches the mark on and sets a deadline that Update polls. A hit while the mark is up only
 * moves the deadline, so rapid hits keep it lit without a gap.
 */
#include "platform/kits/fps/HitMarker.h"

#include "platform/core/Time.h"
#include "platform/kits/fps/FpsKitHooks.h"

void HitMarker::Describe(TypeBuilder<HitMarker>& t) {
    t.Op("Show", &HitMarker::Show);
    t.Field("marker", &HitMarker::marker);
    t.Field("showTime", &HitMarker::showTime);
    t.Field("timesShown", &HitMarker::timesShown);
}

void HitMarker::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    instance = this;
    if (marker) marker->SetActive(false);
}

void HitMarker::Show() {
    ++timesShown;
    hideAt = Time::timeAsDouble() + showTime;
    if (marker) marker->SetActive(true);
}

void HitMarker::ShowMarker() {
    if (HitMarker* scene = instance.Get()) scene->Show();
}

void HitMarker::Update() {
    // A negative hideAt means no hide is pending, so the mark is switched off once per show.
    if (hideAt < 0 || Time::timeAsDouble() < hideAt) return;
    hideAt = -1;
    if (marker) marker->SetActive(false);
}
