/*
 * Runs a timed panel that pauses the game and shows a rectangle banner. OnEnable freezes time,
 * resets the countdown and places the banner; Update counts down and then swaps the timer for the
 * close button. OnDisable undoes the freeze, clears the banner and, in the main menu, picks the
 * one that fits the screen beneath. Banner calls do nothing when there is no ad manager.
 */
#include "startup/FakeLoadingAdHandler.h"

#include "frontend/BeforeGameUIHandler.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "startup/SceneList.h"

namespace {

// The ad manager lives in the start-up scene; without it no banner is placed.
AdsManagerWrapper* Ads() {
    return AdsManagerWrapper::Instance.Get();
}

}  // namespace

void FakeLoadingAdHandler::Describe(TypeBuilder<FakeLoadingAdHandler>& t) {
    t.Op("ShowBanners", &FakeLoadingAdHandler::ShowBanners)
        .Op("HideBanners", &FakeLoadingAdHandler::HideBanners);
    t.Field("mainMenuLoading", &FakeLoadingAdHandler::mainMenuLoading)
        .Field("timeFillImage", &FakeLoadingAdHandler::timeFillImage)
        .Field("timeText", &FakeLoadingAdHandler::timeText)
        .Field("timeToEnable_Cross_BTN", &FakeLoadingAdHandler::timeToEnable_Cross_BTN)
        .Field("time_GB", &FakeLoadingAdHandler::time_GB)
        .Field("cross_Btn_GB", &FakeLoadingAdHandler::cross_Btn_GB)
        .Field("time", &FakeLoadingAdHandler::time)
        .Field("fillTime", &FakeLoadingAdHandler::fillTime)
        .Field("disableAuto", &FakeLoadingAdHandler::disableAuto);
}

void FakeLoadingAdHandler::OnEnable() {
    Time::SetTimeScale(0);
    time = timeToEnable_Cross_BTN;
    fillTime = 0;
    time_GB->SetActive(true);
    cross_Btn_GB->SetActive(false);
    if (!onEnable.empty()) onEnable.Invoke();
    ShowBanners();
}

void FakeLoadingAdHandler::Update() {
    // The cast drops the fraction, so the countdown stops below 1. From 3, a first frame of 0.02 s
    // leaves 2.98 and shows "2"; at 0.99 the text is "0" and the close button appears.
    if (static_cast<int>(time) != 0) {
        const float dt = Time::unscaledDeltaTime();
        time -= dt;
        fillTime += dt;
        // The fill grows by the accumulated time each frame, so it is full well before
        // the countdown ends.
        timeFillImage->fillAmount = timeFillImage->fillAmount + fillTime;
        timeText->text = std::to_string(static_cast<int>(time));
    }
    // Tests for 0 or less because one long frame can jump past zero: 1.5 less 3 s is -1.5, cast to
    // -1.
    if (static_cast<int>(time) <= 0) {
        time_GB->SetActive(false);
        cross_Btn_GB->SetActive(true);
        if (disableAuto) gameObject().SetActive(false);
    }
}

void FakeLoadingAdHandler::OnDisable() {
    Time::SetTimeScale(1);
    if (!onDisable.empty()) onDisable.Invoke();
    // Must come before the menu banner is restored, or it would remove that banner again.
    HideBanners();
    if (SceneManager::ActiveSceneName() == SceneList::MainMenu) RestoreMenuBanner();
}

// The two checks are independent, and the later one wins: if the map selection is also active,
// ShowTopBanner hides the rectangle before placing its own banner. With both loading panels up,
// the top banner is left out.
void FakeLoadingAdHandler::RestoreMenuBanner() {
    if (mainMenuLoading && mainMenuLoading->activeInHierarchy()) ShowBanners();
    // The menu controller may already be gone when the menu scene itself is ending.
    BeforeGameUIHandler* menu = BeforeGameUIHandler::instance.Get();
    if (!menu || !menu->MapSelection->activeInHierarchy()) return;
    const bool bothLoadingPanels =
        menu->loading2->activeInHierarchy() && menu->loadingImage->activeInHierarchy();
    if (!bothLoadingPanels) ShowTopBanner();
}

void FakeLoadingAdHandler::ShowBanners() {
    if (!Ads()) return;
    // Clears the current banner first, so that the rectangle replaces it.
    Ads()->HideBannerAds();
    Ads()->ShowRectBanner(AdSize::MediumRectangle, AdPosition::BottomLeft);
}

void FakeLoadingAdHandler::HideBanners() {
    if (Ads()) Ads()->HideBannerAds();
}

void FakeLoadingAdHandler::ShowTopBanner() {
    if (!Ads()) return;
    Ads()->HideBannerAds();
    Ads()->ShowBanner(AdSize::Banner, AdPosition::Top);
}
