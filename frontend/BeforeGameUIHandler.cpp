/*
 * Runs the main menu: its buttons switch between the mode, map, level, gun and loading screens,
 * open dialogs, place ads and pay coin rewards. Start decides from saved keys and the Constants
 * flags which screen opens first, settles consent and begins loading the mission scene in the
 * background. The chosen mode and map are read from Prefs at the moment of a click, so they must
 * be stored before the play buttons run. Most handlers go through a few shared helpers for the
 * click sound, dialogs, loading texts and banners.
 */
#include "frontend/BeforeGameUIHandler.h"

#include "audio/AudioManager.h"
#include "frontend/GunsSelection.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Application.h"
#include "platform/services/Localization.h"
#include "startup/Consent.h"
#include "startup/CustomAnalytics.h"
#include "startup/RemoteValues.h"
#include "state/Coins.h"
#include "state/Constants.h"
#include "state/GameSettings.h"
#include "state/SavedKeys.h"

namespace {

constexpr const char* kDialogState = "DialogueAnim";
// Paid by both reward methods. The log lines in RewardedVideoComplete spell the amount out, so
// they need changing along with it.
constexpr int kFreeCoins = 500;
// PrepareLoadingTexts compares the chosen tip with these letter for letter. A phrase edited here
// but not in the tips list, or the other way round, is shown untranslated.
constexpr const char* kTipPhrases[] = {
    "Take head shots to earn maximum coins...",
    "Buy high specs weapons to save yourself...",
    "Use special glasses to see hidden enemies...",
};

// The ad manager lives in the start-up scene; a menu run without it (a tool, a test)
// simply places no ads.
AdsManagerWrapper* Ads() {
    return AdsManagerWrapper::Instance.Get();
}

}  // namespace

// Makes handlers and fields reachable by name. The strings must stay in step with their uses:
// Start schedules "ChangePlayBTnImages" and RateUsStarBtnCallBack schedules
// "RateUsCrossBtnCallBack" by text, so renaming one here alone would break the timer.
void BeforeGameUIHandler::Describe(TypeBuilder<BeforeGameUIHandler>& t) {
    using B = BeforeGameUIHandler;
    t.Op("ChangePlayBTnImages", &B::ChangePlayBTnImages)
        .Op("PlayButton", &B::PlayButton)
        .Op("New_PlayButton", &B::New_PlayButton)
        .Op("Mode_Selection_Play", &B::Mode_Selection_Play)
        .Op("MapSelection_Play", &B::MapSelection_Play)
        .Op("LevelSelectionBack", &B::LevelSelectionBack)
        .Op("LevelSelectionPlay", &B::LevelSelectionPlay)
        .Op("Desert_LevelSelection_Play", &B::Desert_LevelSelection_Play)
        .Op("GunSelectionBack", &B::GunSelectionBack)
        .Op("GunSelectionPlay", &B::GunSelectionPlay)
        .Op("New_GunSelectionPlay", &B::New_GunSelectionPlay)
        .Op("OptionPress", &B::OptionPress)
        .Op("OptionClose", &B::OptionClose)
        .Op("Exit_Button", &B::Exit_Button)
        .Op("NoExit", &B::NoExit)
        .Op("YesExit", &B::YesExit)
        .Op("PlayAnimation", &B::PlayAnimation)
        .Op("MoreApps", &B::MoreApps)
        .Op("OnGameClicked", &B::OnGameClicked)
        .Op("RateUs", &B::RateUs)
        .Op("RateUsStarBtnCallBack", &B::RateUsStarBtnCallBack)
        .Op("RateUsCrossBtnCallBack", &B::RateUsCrossBtnCallBack)
        .Op("watchVideo", &B::watchVideo)
        .Op("OnClick_RewardedFreeCoins", &B::OnClick_RewardedFreeCoins)
        .Op("RewardedVideoComplete", &B::RewardedVideoComplete)
        .Op("RewardSuccess_FreeCoins", &B::RewardSuccess_FreeCoins)
        .Op("updategame", &B::updategame)
        .Op("OnWithdrawButtonClicked", &B::OnWithdrawButtonClicked)
        .Op("OnSettingsYesClicked", &B::OnSettingsYesClicked)
        .Op("OnSettingsNoClicked", &B::OnSettingsNoClicked)
        .Op("OnGunSelectionButtonClick", &B::OnGunSelectionButtonClick)
        .Op("OnHomeButtonClick", &B::OnHomeButtonClick)
        .Op("ShowInterstitial", &B::ShowInterstitial)
        .Op("ShowBannerLoading", &B::ShowBannerLoading)
        .Op("ShowBanner_WithIndex", &B::ShowBanner_WithIndex)
        .Op("HideBanner", &B::HideBanner);
    t.StaticField("instance", &instance)
        .Field("playBTNImage", &B::playBTNImage)
        .Field("playBTN_Sprites", &B::playBTN_Sprites)
        .Field("index", &B::index)
        .Field("rateUsPanel", &B::rateUsPanel)
        .Field("rewardedpopup", &B::rewardedpopup)
        .Field("ExitPanel", &B::ExitPanel)
        .Field("optionPannel", &B::optionPannel)
        .Field("anim", &B::anim)
        .Field("cashText", &B::cashText)
        .Field("GunSelection_CashText", &B::GunSelection_CashText)
        .Field("MapSelection_CashText", &B::MapSelection_CashText)
        .Field("LevelSelection_CashText", &B::LevelSelection_CashText)
        .Field("Desert_LevelSelection_CashText", &B::Desert_LevelSelection_CashText)
        .Field("gunsmodel", &B::gunsmodel)
        .Field("GunSelection_BG", &B::GunSelection_BG)
        .Field("buyButton", &B::buyButton)
        .Field("MapSelection", &B::MapSelection)
        .Field("Mode_Selection", &B::Mode_Selection)
        .Field("LevelSelection", &B::LevelSelection)
        .Field("Desert_Level_Selection", &B::Desert_Level_Selection)
        .Field("Third_Map_Level_Selection", &B::Third_Map_Level_Selection)
        .Field("loadingImage", &B::loadingImage)
        .Field("loading2", &B::loading2)
        .Field("tips", &B::tips)
        .Field("tipsText", &B::tipsText)
        .Field("loadingText", &B::loadingText)
        .Field("moreGamesPopup", &B::moreGamesPopup)
        .Field("UPDATEPANEL", &B::UPDATEPANEL)
        .Field("SettingsPopup", &B::SettingsPopup)
        .Field("GDPRPopup", &B::GDPRPopup)
        .Field("AccetptButton", &B::AccetptButton)
        .Field("AfterAccetpt", &B::AfterAccetpt)
        .Field("OkButton", &B::OkButton)
        .Field("AfterOk", &B::AfterOk);
}

// Clears the shared instance and lets go of the scene load, so a later run does not begin with
// leftovers of an earlier one.
void BeforeGameUIHandler::ResetClassState() {
    instance = nullptr;
    asyncOperation.reset();
}

// Order matters in places: the saved "next" mark is used before it is cleared, and the consent
// popup is set up before the choice between gun selection and the ordinary menu at the end.
void BeforeGameUIHandler::Start() {
    if (!RemoteValues::Instance().isGameVersionUpdated()) UPDATEPANEL->SetActive(true);
    StartRoutine(LoadGamePlayAtStartOfScene());
    // First call after 1 second, then one every 2 seconds.
    InvokeRepeating("ChangePlayBTnImages", 1, 2);
    if (Ads()) Ads()->HideBannerAds();
    // Reopens a level screen after a mission, but only when the gun selection branch at the end of
    // Start is not going to be used. Maps for which LevelScreenOf has no screen, such as 4, fall
    // back to LevelSelection.
    if (Prefs::GetInt(SavedKeys::NextClicked) == 1 && !Constants::nextButtonPressed) {
        // The selected chapter's own level screen, the one its back button closes.
        const Ref<GameObject> screen = LevelScreenOf(Prefs::GetInt(SavedKeys::Selected_Map));
        (screen ? screen : LevelSelection)->SetActive(true);
        // The mark works once; left at 1 it would open the level screen at each later menu start.
        Prefs::SetInt(SavedKeys::NextClicked, 0);
    }
    instance = this;
    // The time scale is global, so a value set before this scene would otherwise carry over into
    // the menu.
    Time::SetTimeScale(1);
    // Tests for the key and not for a zero balance, so a player who has spent everything does not
    // get the starting coins again.
    if (!Prefs::HasKey(SavedKeys::totalCoins))
        Prefs::SetInt(SavedKeys::totalCoins, SavedKeys::kStartingCoins);
    // With an answer stored, the popup stays hidden and the services are started at once, remote
    // values first. Without one, the popup is shown and this method starts neither.
    if (Prefs::GetInt(SavedKeys::GDRPEnable) != 0) {
        GDPRPopup->SetActive(false);
        RemoteValues::Instance().iniliaze();
        GDPRPopup->GetComponent<Consent>()->InitEveryThingAfterConsent(2);
    } else {
        GDPRPopup->SetActive(true);
    }
    CustomAnalytics::logDesignEvent("MainMenu");
    // Each branch places the top banner exactly once: OnGunSelectionButtonClick does it directly,
    // the other goes through the delayed routine. GunsSelection::instance must already be set
    // here. The flag is left as it is; GunSelectionBack clears it.
    if (Constants::nextButtonPressed) {
        OnGunSelectionButtonClick();
        GunsSelection::instance->GunSelectionBG->SetActive(true);
        GunsSelection::instance->GunsToShow->SetActive(true);
    } else {
        StartRoutine(ShowBanner());
    }
}

// Writes the balance to all five labels every frame, so coins paid or spent anywhere show up
// without a notification. Each label is dereferenced without a test and must be assigned, even
// when its screen is hidden.
void BeforeGameUIHandler::Update() {
    const std::string balance = std::to_string(Coins::Balance());
    for (Ref<Text>* label : {&cashText, &GunSelection_CashText, &MapSelection_CashText,
                             &LevelSelection_CashText, &Desert_LevelSelection_CashText})
        (*label)->text = balance;
    // Acts on release, so holding the key down does not repeat it. The effect is the same as that
    // of Exit_Button.
    if (Input::GetKeyUp(KeyCode::Escape)) {
        Click();
        OpenDialog(*ExitPanel);
        if (Ads()) Ads()->ShowInterstitial();
    }
}

void BeforeGameUIHandler::ChangePlayBTnImages() {
    if (playBTN_Sprites.empty()) return;  // nothing to cycle through
    // The index is a registered field and can hold any value from outside, so it is brought into
    // range before use. With three sprites it runs 0, 1, 2, 0.
    if (index < 0 || index >= static_cast<int>(playBTN_Sprites.size())) index = 0;
    playBTNImage->sprite = playBTN_Sprites[static_cast<size_t>(index)];
    index = (index + 1) % static_cast<int>(playBTN_Sprites.size());
}

// Loads the mission scene behind the menu after a short wait. Switching activation off keeps the
// menu on screen when loading is done; asyncOperation is stored so that the flag can be turned on
// later.
Routine BeforeGameUIHandler::LoadGamePlayAtStartOfScene() {
    co_await WaitSeconds(0.2f);
    asyncOperation = SceneManager::LoadSceneAsync("DustEnvironment");
    asyncOperation->allowSceneActivation = false;
}

// Runs 0.1 s after Start has set up the screens, unlike the direct calls to ShowTopBanner from the
// buttons.
Routine BeforeGameUIHandler::ShowBanner() {
    co_await WaitSeconds(0.1f);
    ShowTopBanner();
}

void BeforeGameUIHandler::PlayButton() {
    Click();
    MapSelection->SetActive(true);
    CustomAnalytics::logDesignEvent("Map_Selection_Enabled");
}

void BeforeGameUIHandler::New_PlayButton() {
    Click();
    CustomAnalytics::logDesignEvent("Gun_Selection");
    gunsmodel->SetActive(true);
    GunSelection_BG->SetActive(true);
    // Called after the gun model and background have been switched on.
    GunsSelection::instance->CheckGun();
    // Closes all three level screens without asking which was open, so the button works from each
    // of them.
    Desert_Level_Selection->SetActive(false);
    Third_Map_Level_Selection->SetActive(false);
    LevelSelection->SetActive(false);
}

// Mode 0 skips the map and goes straight to the loading screen; mode 1 opens the map. The mode
// screen is closed last in both cases.
void BeforeGameUIHandler::Mode_Selection_Play() {
    Click();
    const int mode = Prefs::GetInt(SavedKeys::Mode_Selected);
    if (mode == 0) Desert_LevelSelection_Play();
    if (mode == 1) MapSelection->SetActive(true);
    Mode_Selection->SetActive(false);
}

// Maps 0 to 2 open their level screen and 4 goes directly to loading. The default case returns
// before the last line, since hiding the map there would leave the player with no screen.
void BeforeGameUIHandler::MapSelection_Play() {
    Click();
    switch (Prefs::GetInt(SavedKeys::Selected_Map)) {
        case 0:
            LevelSelection->SetActive(true);
            break;
        case 1:
            Desert_Level_Selection->SetActive(true);
            break;
        case 2:
            Third_Map_Level_Selection->SetActive(true);
            break;
        // Has no entry in LevelScreenOf, because there is no level screen to go back from.
        case 4:
            Desert_LevelSelection_Play();
            break;
        default:
            return;  // maps without a level screen of their own stay on the map
    }
    MapSelection->SetActive(false);
}

// The one table that Start and LevelSelectionBack share; MapSelection_Play has the same pairs in
// its own switch, so a new map must be added to both. An empty reference means no level screen,
// and callers have to test for it.
Ref<GameObject> BeforeGameUIHandler::LevelScreenOf(int map) const {
    switch (map) {
        case 0:
            return LevelSelection;
        case 1:
            return Desert_Level_Selection;
        case 2:
            return Third_Map_Level_Selection;
        default:
            return {};
    }
}

void BeforeGameUIHandler::LevelSelectionBack() {
    const Ref<GameObject> screen = LevelScreenOf(Prefs::GetInt(SavedKeys::Selected_Map));
    // Tested before the click sound, so a map without a level screen gives no response at all.
    if (!screen) return;
    Click();
    screen->SetActive(false);
    MapSelection->SetActive(true);
}

void BeforeGameUIHandler::LevelSelectionPlay() {
    (Constants::levelSelected == 9 ? loading2 : loadingImage)->SetActive(true);
    // The loading picture is already up at this point, so the texts are filled in and the ads
    // requested over it.
    Click();
    PrepareLoadingTexts();
    ShowInterstitial();
    ShowRectangleBanner();
}

// The common way into loading, used by mode 0, map 4 and New_GunSelectionPlay. It requests no ad
// itself; New_GunSelectionPlay asks for one before calling it.
void BeforeGameUIHandler::Desert_LevelSelection_Play() {
    loading2->SetActive(true);
    Click();
    PrepareLoadingTexts();
}

void BeforeGameUIHandler::GunSelectionBack() {
    // Back leaves the way "Next" opened: the next menu start is an ordinary one again.
    Constants::nextButtonPressed = false;
    buyButton->SetActive(false);
    Click();
    gunsmodel->SetActive(false);
    GunSelection_BG->SetActive(false);
    MapSelection->SetActive(true);
}

void BeforeGameUIHandler::GunSelectionPlay() {
    buyButton->SetActive(false);
    Click();
    gunsmodel->SetActive(false);
    LevelSelection->SetActive(true);
    CustomAnalytics::logDesignEvent("Map_Selection_Enabled");
}

// Goes from gun selection directly to loading, where GunSelectionPlay opens the level screen
// instead.
void BeforeGameUIHandler::New_GunSelectionPlay() {
    Click();
    gunsmodel->SetActive(false);
    buyButton->SetActive(false);
    ShowInterstitial();
    Log::Error("Big Banner Called for loading");
    Desert_LevelSelection_Play();
}

void BeforeGameUIHandler::OptionPress() {
    Click();
    OpenDialog(*optionPannel);
}

void BeforeGameUIHandler::OptionClose() {
    Click();
    CloseDialog(*optionPannel);
}

void BeforeGameUIHandler::Exit_Button() {
    Click();
    OpenDialog(*ExitPanel);
    ShowInterstitial();
}

void BeforeGameUIHandler::NoExit() {
    Click();
    CloseDialog(*ExitPanel);
}

void BeforeGameUIHandler::YesExit() {
    Application::Quit();
}

// Plays one clip forwards and another backwards at the same time, for swapping two panels. Both
// objects need an Animation component holding the named clip, as neither is tested.
void BeforeGameUIHandler::PlayAnimation(Ref<GameObject> forwardAnimObject,
                                        std::string forwardAnimName,
                                        Ref<GameObject> reverseAnimObject,
                                        std::string reversedAnimName) {
    Animation& forward = *forwardAnimObject->GetComponent<Animation>();
    // Set each time, because an earlier reverse run may have left this state at -1.
    forward[forwardAnimName].speed = 1;
    forward.Play(forwardAnimName);
    Animation& reverse = *reverseAnimObject->GetComponent<Animation>();
    AnimationState& back = reverse[reversedAnimName];
    // Playing backwards has to begin at the end: a clip of 0.5 s runs from 0.5 down to 0. Starting
    // at 0 with speed -1 would leave nothing to play.
    back.time = back.length;
    back.speed = -1;
    reverse.Play(reversedAnimName);
}

void BeforeGameUIHandler::MoreApps() {
    moreGamesPopup->SetActive(true);
}

void BeforeGameUIHandler::OnGameClicked(std::string id) {
    Application::OpenURL(GameSettings::Get().links.storeDetailsMarket + id);
}

void BeforeGameUIHandler::RateUs() {
    rateUsPanel->SetActive(true);
}

// One to three stars open a mail to the feedback address, four or five open the store page. Any
// other number opens nothing, but the panel still closes.
void BeforeGameUIHandler::RateUsStarBtnCallBack(int starNumber) {
    const GameSettings& settings = GameSettings::Get();
    if (starNumber >= 1 && starNumber <= 3) {
        Application::OpenURL("mailto:" + settings.links.feedbackEmail);
    } else if (starNumber == 4 || starNumber == 5) {
        Application::OpenURL(settings.links.storeDetailsMarket + settings.app.identifier);
    }
    // The panel stays for 0.3 s after the tap, then closes through the method registered under
    // this name in Describe.
    Invoke("RateUsCrossBtnCallBack", 0.3f);
}

void BeforeGameUIHandler::RateUsCrossBtnCallBack() {
    rateUsPanel->SetActive(false);
}

void BeforeGameUIHandler::watchVideo() {
    rewardedpopup->SetActive(true);
}

void BeforeGameUIHandler::OnClick_RewardedFreeCoins() {
    // Set before the video is requested, so the callback is in place however soon the ad reports
    // back. The action belongs to the class, not an instance, so it can be set even when there is
    // no ad manager.
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &BeforeGameUIHandler::RewardedVideoComplete);
    if (Ads()) Ads()->ShowRewardedVideo();
}

// Reward callback for the free coins video: pays and then closes the popup.
// RewardSuccess_FreeCoins pays the same amount but leaves the popup alone.
void BeforeGameUIHandler::RewardedVideoComplete() {
    Log::Info("Rewarded 500 Coins Paid before");
    Coins::Add(kFreeCoins);
    rewardedpopup->SetActive(false);
    Log::Info("Rewarded 500 Coins Paid after");
}

void BeforeGameUIHandler::RewardSuccess_FreeCoins() {
    Coins::Add(kFreeCoins);
}

// Uses the web address of the store page, while the rating and more-games buttons use the market
// link.
void BeforeGameUIHandler::updategame() {
    const GameSettings& settings = GameSettings::Get();
    Application::OpenURL(settings.links.storeDetailsWeb + settings.app.identifier);
}

void BeforeGameUIHandler::OnWithdrawButtonClicked() {
    SettingsPopup->SetActive(true);
}

// Only shows the consent popup again; the stored answer in GDRPEnable is not touched here.
void BeforeGameUIHandler::OnSettingsYesClicked() {
    SettingsPopup->SetActive(false);
    GDPRPopup->SetActive(true);
    // Back to the popup's first step: accept first, then confirm.
    AccetptButton->SetActive(true);
    AfterAccetpt->SetActive(false);
    OkButton->SetActive(true);
    AfterOk->SetActive(false);
}

void BeforeGameUIHandler::OnSettingsNoClicked() {
    SettingsPopup->SetActive(false);
}

void BeforeGameUIHandler::OnGunSelectionButtonClick() {
    ShowTopBanner();
    CustomAnalytics::logDesignEvent("Gun_Selection");
}

void BeforeGameUIHandler::OnHomeButtonClick() {
    ShowTopBanner();
}

void BeforeGameUIHandler::ShowInterstitial() {
    if (Ads()) Ads()->ShowInterstitial();
}

void BeforeGameUIHandler::ShowBannerLoading() {
    ShowRectangleBanner();
}

// The argument is accepted to fit the registered signature and has no effect: size and position
// are fixed. Unlike ShowRectangleBanner, this does not hide an earlier banner first.
void BeforeGameUIHandler::ShowBanner_WithIndex(int /*index*/) {
    if (Ads()) Ads()->ShowRectBanner(AdSize::MediumRectangle, AdPosition::BottomLeft);
}

void BeforeGameUIHandler::HideBanner() {
    if (Ads()) Ads()->HideBannerAds();
}

// Silent when no audio manager exists, so handlers can call it without a test.
void BeforeGameUIHandler::Click() {
    if (AudioManager::instance) AudioManager::instance->PlayButtonSound();
}

// Plays the panel's animation forwards and remembers it in anim. The speed must be set each time,
// because CloseDialog leaves the same state at -1.
void BeforeGameUIHandler::OpenDialog(GameObject& panel) {
    anim = panel.GetComponent<Animation>();
    (*anim)[kDialogState].speed = 1;
    anim->Play();
}

// Runs the opening animation backwards, from its last moment to its first, so one clip serves both
// directions. The panel object itself is not deactivated.
void BeforeGameUIHandler::CloseDialog(GameObject& panel) {
    anim = panel.GetComponent<Animation>();
    AnimationState& state = (*anim)[kDialogState];
    state.time = state.length;
    state.speed = -1;
    anim->Play();
}

// Fills in the texts of the loading screens. An empty tips list leaves the text already in the
// label, which then still goes through the translation step.
void BeforeGameUIHandler::PrepareLoadingTexts() {
    if (!tips.empty())
        tipsText->text = tips[static_cast<size_t>(Random::Range(0, static_cast<int>(tips.size())))];
    // Only the known phrases are translated; any other tip is shown as written. The comparison
    // needs the original text, so it comes after the random choice.
    for (const char* phrase : kTipPhrases)
        if (tipsText->text == phrase) tipsText->text = Localization::Translate(phrase);
    loadingText->text = Localization::Translate("Loading");
}

// Hides the current banner first, so that the top banner replaces a rectangle left from a loading
// screen and does not join it. Without an ad manager nothing happens.
void BeforeGameUIHandler::ShowTopBanner() {
    if (!Ads()) return;
    Ads()->HideBannerAds();
    Ads()->ShowBanner(AdSize::Banner, AdPosition::Top);
}

// The counterpart for loading screens, with the same hide-then-show order.
void BeforeGameUIHandler::ShowRectangleBanner() {
    if (!Ads()) return;
    Ads()->HideBannerAds();
    Ads()->ShowRectBanner(AdSize::MediumRectangle, AdPosition::BottomLeft);
}
