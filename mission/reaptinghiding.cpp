#include "mission/reaptinghiding.h"

#include "monetization/AdsManagerWrapper.h"

void reaptinghiding::Describe(TypeBuilder<reaptinghiding>& t) {
    t.Op("onclick", &reaptinghiding::onclick);
}

void reaptinghiding::Awake() {
    StartRoutine(HideBannersRepeatedly());
}

void reaptinghiding::onclick() {
    StartRoutine(HideBannersRepeatedly());
}

Routine reaptinghiding::HideBannersRepeatedly() {
    for (;;) {
        co_await WaitSeconds(0.2f);
        // A gameplay scene opened on its own (tools, tests) has no ad manager.
        if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->HideBannerAds();
    }
}
