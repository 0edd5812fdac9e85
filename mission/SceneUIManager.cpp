/*
 * Runs a mission's screen layer: HUD switches, pause and result dialogs, reward videos, payouts
 * and the way out to other scenes. Start resets the counters, installs the revive rule and applies
 * the level's look. After that, control enters through button names in ButtonPressed or through
 * GameComplete, GameOver and Later, which start ResultSequence. These share missionWon, which
 * blocks a defeat after a win, while showGameOverDialogues holds back the ordinary results until
 * the fake loading is dismissed. Several steps freeze the game with time scale 0, so the choice
 * between WaitSeconds and WaitRealSeconds matters throughout.
 */
#include "mission/SceneUIManager.h"

#include <memory>

#include "audio/AudioManager.h"
#include "mission/ReviveRule.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/kits/rocket/RocketLauncher.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/RenderSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Localization.h"
#include "startup/CustomAnalytics.h"
#include "state/Coins.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

constexpr const char* kTipPhrases[] = {
    "Take head shots to earn maximum coins...",
    "Buy high specs weapons to save yourself...",
    "Use special glasses to see hidden enemies...",
};
constexpr float kBadgeSeconds = 3;
// Level indices run from 0 to 19, and the Next button wraps on this number.
constexpr int kLevelsPerChapter = 20;

// The ad manager lives in the start-up scene; a mission run without it (a tool, a test)
// simply places no ads.
AdsManagerWrapper* Ads() {
    return AdsManagerWrapper::Instance.Get();
}
AudioManager* Audio() {
    return AudioManager::instance.Get();
}

void ShowTopBanner() {
    if (!Ads()) return;
    // The current banners go first, so the top banner replaces a rectangle instead of joining it.
    Ads()->HideBannerAds();
    Ads()->ShowBanner(AdSize::Banner, AdPosition::Top);
}

void ShowRectangleBanner() {
    if (!Ads()) return;
    Ads()->HideBannerAds();
    Ads()->ShowRectBanner(AdSize::MediumRectangle, AdPosition::BottomLeft);
}

void HideBanners() {
    if (Ads()) Ads()->HideBannerAds();
}

// Takes a pointer to the clip member rather than the clip itself, so a caller can name a sound
// without touching the audio manager, which may be absent.
void PlaySound(AudioClipRef AudioManager::*clip) {
    if (Audio()) Audio()->PlayOneShotSound(Audio()->*clip);
}

void StopMusic() {
    if (Audio()) Audio()->StopBgMusic();
}

void StopGasping() {
    if (Audio()) Audio()->PlayerGasping_AudioSource->Stop();
}

// The missile launcher's crosshair, when the scene has a launcher.
void LauncherCrosshair(bool on) {
    // The launcher is looked up on each call, so one that appears later in the mission is still
    // found.
    if (Ref<RocketLauncher> launcher = Object::FindObjectOfType<RocketLauncher>())
        launcher->SetCrosshair(on);
}

int SelectedMap() {
    return Prefs::GetInt(SavedKeys::Selected_Map);
}

bool IsChapter(int map) {
    return map >= 0 && map <= 5;
}

// Throws where SceneList::At would log and return null, so callers can index the list straight
// after the call. With 20 entries, index 19 passes, while 20 and -1 throw.
template <class T>
void CheckIndex(const SceneUIManager& owner, const std::vector<T>& list, int index,
                const char* listName) {
    if (index >= 0 && index < static_cast<int>(list.size())) return;
    throw IndexError(owner.LogName() + ": " + listName + " has no entry " + std::to_string(index) +
                     " (it holds " + std::to_string(list.size()) + ")");
}

// Handles both animation components because a button may carry either; only the components are
// disabled, and the object itself stays active.
void SwitchOffAnimation(GameObject& object) {
    if (Ref<Animator> animator = object.GetComponent<Animator>()) animator->enabled = false;
    if (Ref<Animation> animation = object.GetComponent<Animation>()) animation->enabled = false;
}

}  // namespace

void SceneUIManager::Describe(TypeBuilder<SceneUIManager>& t) {
    using S = SceneUIManager;
    // Registers `instance` before the mission's other components read it at start.
    t.Order(-50);
    t.Op("Change_Language", &S::Change_Language)
        .Op("showTargetDistanceIndicator", &S::showTargetDistanceIndicator)
        .Op("ZoomSliderActive", &S::ZoomSliderActive)
        .Op("FireButtonRL", &S::FireButtonRL)
        .Op("FireButton", &S::FireButton)
        .Op("AutoShoot", &S::AutoShoot)
        .Op("TransParent", &S::TransParent)
        .Op("HeadShot", &S::HeadShot)
        .Op("KillShot", &S::KillShot)
        .Op("DisableEnemyAfterDeath", &S::DisableEnemyAfterDeath)
        .Op("ButtonPressed", &S::ButtonPressed)
        .Op("ShowBannerLoading", &S::ShowBannerLoading)
        .Op("HideBanner", &S::HideBanner)
        .Op("HideBannerAndNative", &S::HideBannerAndNative)
        .Op("HideBigBanner", &S::HideBigBanner)
        .Op("ShowInterstitial_With_Index", &S::ShowInterstitial_With_Index)
        .Op("GameComplete", &S::GameComplete)
        .Op("GameOver", &S::GameOver)
        .Op("Later", &S::Later)
        .Op("ShowGameOverDialoguesAfterFakeLoading", &S::ShowGameOverDialoguesAfterFakeLoading)
        .Op("Show_RewardedVideo_Revive", &S::Show_RewardedVideo_Revive)
        .Op("RewardSuccess_ReviveHealth", &S::RewardSuccess_ReviveHealth)
        .Op("Show_RewardedVideo_DoubleCoins", &S::Show_RewardedVideo_DoubleCoins)
        .Op("RewardedVideoComplete", &S::RewardedVideoComplete)
        .Op("RewardSuccess_DoubleCoins", &S::RewardSuccess_DoubleCoins)
        .Op("OpenClaimWeaponPopup", &S::OpenClaimWeaponPopup)
        .Op("WatchVideoToClaim_Weapon", &S::WatchVideoToClaim_Weapon)
        .Op("ClaimWeapon", &S::ClaimWeapon)
        .Op("CloseWeaponClaimPopup", &S::CloseWeaponClaimPopup)
        .Op("NextSceneAfterUnlockPopups", &S::NextSceneAfterUnlockPopups);
    t.StaticField("instance", &instance)
        .Field("claimWeaponPopup", &S::claimWeaponPopup)
        .Field("descriptionText", &S::descriptionText)
        .Field("cancel_Button", &S::cancel_Button)
        .Field("watchVideo_Button", &S::watchVideo_Button)
        .Field("continue_Button", &S::continue_Button)
        .Field("weaponImages_GB", &S::weaponImages_GB)
        .Field("isClaimWeaponLevel", &S::isClaimWeaponLevel)
        .Field("whichWeaponTo_Claim", &S::whichWeaponTo_Claim)
        .Field("player_Weapons_Script", &S::player_Weapons_Script)
        .Field("part1_20_Levels", &S::part1_20_Levels)
        .Field("part2_20_Levels", &S::part2_20_Levels)
        .Field("part3_20_Levels", &S::part3_20_Levels)
        .Field("reloadImage", &S::reloadImage)
        .Field("isReloading", &S::isReloading)
        .Field("firebuttonNew", &S::firebuttonNew)
        .Field("autoShootToogle", &S::autoShootToogle)
        .Field("autoShootOn", &S::autoShootOn)
        .Field("autoShootOff", &S::autoShootOff)
        .Field("isHeadShot", &S::isHeadShot)
        .Field("AssaultRifleButton", &S::AssaultRifleButton)
        .Field("rewardedPopup", &S::rewardedPopup)
        .Field("zoomSlider", &S::zoomSlider)
        .Field("zoomImage", &S::zoomImage)
        .Field("doubleCoinsButton", &S::doubleCoinsButton)
        .Field("killCounterText", &S::killCounterText)
        .Field("pauseDialogue", &S::pauseDialogue)
        .Field("gameOverDialogue", &S::gameOverDialogue)
        .Field("gameCompleteDialogue", &S::gameCompleteDialogue)
        .Field("objectiveDialogue", &S::objectiveDialogue)
        .Field("doubleCoinsDialog", &S::doubleCoinsDialog)
        .Field("revivePanelDialog", &S::revivePanelDialog)
        .Field("headshotImage", &S::headshotImage)
        .Field("KillShotImage", &S::KillShotImage)
        .Field("fireButtonRocketLauncher", &S::fireButtonRocketLauncher)
        .Field("totalKillText", &S::totalKillText)
        .Field("totalHeadShotsText", &S::totalHeadShotsText)
        .Field("totalScoreText", &S::totalScoreText)
        .Field("totalKillCollonText", &S::totalKillCollonText)
        .Field("totalHeadShotsCollonText", &S::totalHeadShotsCollonText)
        .Field("loading", &S::loading)
        .Field("minimapCanvas", &S::minimapCanvas)
        .Field("tips", &S::tips)
        .Field("tipsText", &S::tipsText)
        .Field("loadingText", &S::loadingText)
        .Field("targetDistanceIndicator", &S::targetDistanceIndicator)
        .Field("distanceText", &S::distanceText)
        .Field("rewardedVideoShown", &S::rewardedVideoShown)
        .Field("directionalLight", &S::directionalLight)
        .Field("totalscore", &S::totalscore)
        .Field("YouWonDialogue", &S::YouWonDialogue)
        .Field("youwincanves", &S::youwincanves)
        .Field("victorycamera", &S::victorycamera)
        .Field("gameplay_panle", &S::gameplay_panle)
        .Field("pausebtn", &S::pausebtn)
        .Field("healthbtn", &S::healthbtn)
        .Field("minimap", &S::minimap)
        .Field("YouLose_Dialogue", &S::YouLose_Dialogue)
        .Field("autoShoot", &S::autoShoot)
        .Field("reward_grenade", &S::reward_grenade)
        .Field("fakeLoading", &S::fakeLoading)
        .Field("showGameOverDialogues", &S::showGameOverDialogues)
        .Field("missionWon", &S::missionWon);
}

// A kill is worth 100 and a head shot adds 10, so 12 kills with 4 head shots pay 1240. It reads
// the live counters, so callers that need a fixed figure must keep the result.
int SceneUIManager::Payout() {
    return Constants::killCounter * 100 + Constants::headShotCounter * 10;
}

void SceneUIManager::OnEnable() {
    HideBanners();
}

void SceneUIManager::Start() {
    // The counters are static and outlive the scene; without this reset a restarted level would
    // begin with the previous attempt's kills.
    Constants::killCounter = 0;
    Constants::headShotCounter = 0;
    // Must be set before the revive rule can run, since the rule dereferences it on a hit.
    instance = this;
    // Only players found at this moment receive the rule; one created later would need its own
    // InstallOn call.
    for (Ref<FpsPlayer>& player : Object::FindObjectsOfType<FpsPlayer>())
        ReviveRule::InstallOn(*player);

    pauseDialogue->SetActive(false);
    gameCompleteDialogue->SetActive(false);
    gameOverDialogue->SetActive(false);
    rewardedVideoShown = false;

    // With no saved language, English is only recorded here; Localization is not told to switch,
    // so it keeps the language it already has.
    if (Prefs::HasKey(SavedKeys::Language))
        Change_Language(Prefs::GetString(SavedKeys::Language));
    else
        Prefs::SetString(SavedKeys::Language, "English");

    PutLoadingTip();
    if (Audio()) Audio()->PlayBgSound();
    ApplySkyAndLight();
    ShowLevelGroup();

    CheckIndex(*this, isClaimWeaponLevel, Constants::levelSelected, "isClaimWeaponLevel");
    // A claim level starts frozen behind the weapon offer. The early return skips the top banner
    // because the offer shows the rectangle one; CloseWeaponClaimPopup later brings the top banner
    // back and restarts time.
    if (isClaimWeaponLevel[static_cast<size_t>(Constants::levelSelected)]) {
        Time::SetTimeScale(0);
        OpenClaimWeaponPopup();
        return;
    }
    ShowTopBanner();
}

void SceneUIManager::PutLoadingTip() {
    // An empty list leaves the text set in the scene, which still goes through the translation
    // step below.
    if (!tips.empty())
        tipsText->text = tips[static_cast<size_t>(Random::Range(0, static_cast<int>(tips.size())))];
    // Only tips that match one of the known phrases exactly are translated; any other wording is
    // shown as written.
    for (const char* phrase : kTipPhrases)
        if (tipsText->text == phrase) tipsText->text = Localization::Translate(phrase);
    loadingText->text = Localization::Translate("Loading");
    // The panel is prepared now and stays hidden until the player leaves through Home or Next.
    loading->SetActive(false);
}

void SceneUIManager::ApplySkyAndLight() {
    // Only level index 1, the second level, uses skybox entry 1 with the directional light off.
    // The others use entry 0 with the light on, so a second skybox is required only for that
    // level.
    const bool secondSky = Constants::levelSelected == 1;
    const int sky = secondSky ? 1 : 0;
    CheckIndex(*this, skybox, sky, "skybox");
    RenderSettings::SetSkybox(skybox[static_cast<size_t>(sky)]);
    directionalLight->SetActive(!secondSky);
}

void SceneUIManager::ShowLevelGroup() {
    switch (SelectedMap()) {
        case 0:
            part1_20_Levels->SetActive(true);
            break;
        case 2:
            part2_20_Levels->SetActive(true);
            break;
        case 4:
            part3_20_Levels->SetActive(true);
            break;
        default:
            break;  // the other maps have a scene of their own
    }
}

void SceneUIManager::Update() {
    // This only switches the image on. Clearing isReloading does not hide it here, so whoever ends
    // the reload has to do that.
    if (isReloading && !reloadImage->gameObject().activeSelf())
        reloadImage->gameObject().SetActive(true);
    // Rebuilt on each Update from the shared counters, so kills need no notification: 5 kills out
    // of 12 show as "5/12".
    killCounterText->text =
        std::to_string(Constants::killCounter) + "/" + std::to_string(Constants::totalEnemies);
}

void SceneUIManager::Change_Language(std::string language) {
    Localization::SetCurrentLanguage(language);
    // Stores what Localization reports after the switch rather than the argument, so the saved
    // value matches the language in force.
    Prefs::SetString(SavedKeys::Language, Localization::CurrentLanguage());
}

void SceneUIManager::showTargetDistanceIndicator(bool t) {
    targetDistanceIndicator->SetActive(t);
    distanceText->gameObject().SetActive(t);
}

void SceneUIManager::ZoomSliderActive(bool t) {
    zoomSlider->SetActive(t);
    zoomImage->SetActive(t);
}

void SceneUIManager::FireButtonRL(bool t) {
    // The count is refreshed before the button is switched, so it does not appear with an old
    // number.
    RocketCountText().text = std::to_string(Constants::rocketfire);
    fireButtonRocketLauncher->SetActive(t);
}

Text& SceneUIManager::RocketCountText() {
    // Looks the label up on first use and keeps it. The button's first child must carry the Text,
    // so reordering its children in the scene would break this.
    if (!rocketCount) {
        Transform& count = fireButtonRocketLauncher->transform().GetChild(0);
        rocketCount = count.gameObject().GetComponent<Text>();
    }
    return *rocketCount;
}

void SceneUIManager::FireButton(bool t) {
    firebuttonNew->SetActive(t);
}

void SceneUIManager::AutoShoot() {
    autoShoot = !autoShoot;
    // The manual fire button is the inverse of auto shoot: switching the mode on hides it,
    // switching it off shows it again.
    firebuttonNew->SetActive(!autoShoot);
    autoShootToogle->overrideSprite = autoShoot ? autoShootOn : autoShootOff;
}

void SceneUIManager::TransParent(bool t) {
    Constants::transparent = t;
}

void SceneUIManager::HeadShot() {
    PlaySound(&AudioManager::HeadShot_Sound);
    StartRoutine(HeadShotBadge());
    headshotImage->SetActive(true);
}

Routine SceneUIManager::HeadShotBadge() {
    // Game time, so a pause while the badge is up also pauses its countdown. isHeadShot is cleared
    // together with the image.
    co_await WaitSeconds(kBadgeSeconds);
    headshotImage->SetActive(false);
    isHeadShot = false;
}

void SceneUIManager::KillShot() {
    StartRoutine(KillShotBadge());
    KillShotImage->SetActive(true);
}

Routine SceneUIManager::KillShotBadge() {
    co_await WaitSeconds(kBadgeSeconds);
    KillShotImage->SetActive(false);
}

void SceneUIManager::DisableEnemyAfterDeath(Ref<GameObject> body, float delay) {
    // The routine belongs to this controller, not to the body, so it does not depend on the dead
    // object staying active.
    StartRoutine(DestroyAfterRealSeconds(body, delay));
}

Routine SceneUIManager::DestroyAfterRealSeconds(Ref<GameObject> body, float delay) {
    // Real time, so the body is removed after the delay even while a dialog has the game frozen.
    co_await WaitRealSeconds(delay);
    Object::Destroy(body);  // already gone: nothing to do
}

// Buttons are told apart by the name of their scene object, so renaming one there disconnects it.
// An unknown name plays the click sound and does nothing else.
void SceneUIManager::ButtonPressed(Ref<GameObject> button) {
    if (Audio()) Audio()->PlayButtonSound();
    const std::string& name = button->name();
    if (name == "Pause") {
        PauseGame();
    } else if (name == "Resume") {
        ResumeGame();
    } else if (name == "Restart") {
        const int map = SelectedMap();
        if (IsChapter(map)) ReportLevelEvent("_Restart");
        HideBanners();
        // Start does not set the time scale to 1, so a restart from a frozen dialog has to do it
        // before the reload.
        Time::SetTimeScale(1);
        ReloadActiveScene();
        Log::Error("i am in gameplay");
    } else if (name == "PauseRestart") {
        // Differs from "Restart" in sending no analytics event.
        Time::SetTimeScale(1);
        HideBanners();
        ReloadActiveScene();
    } else if (name == "Next") {
        Prefs::SetInt(SavedKeys::NextClicked, 1);
        // Wraps inside the chapter: index 4 becomes 5, and the last index, 19, becomes 0. The
        // selected map is not changed here.
        Constants::levelSelected = (Constants::levelSelected + 1) % kLevelsPerChapter;
        ShowTopBanner();
        Time::SetTimeScale(1);
        minimapCanvas->SetActive(false);
        NextSceneAfterUnlockPopups();
    } else if (name == "Home" || name == "PauseHome") {
        LeaveForMenu();
    } else if (name == "Ok") {
        objectiveDialogue->SetActive(false);
        Time::SetTimeScale(1);
    }
}

// Sets up what ResumeGame undoes: music, dialog, time scale, crosshair, banner and gasping. A step
// added to one of them usually needs its counterpart in the other.
void SceneUIManager::PauseGame() {
    StopMusic();
    pauseDialogue->SetActive(true);
    Time::SetTimeScale(0);
    LauncherCrosshair(false);
    if (Ads()) Ads()->ShowInterstitial();
    ShowRectangleBanner();
    StopGasping();
}

void SceneUIManager::ResumeGame() {
    ShowTopBanner();
    if (Audio()) Audio()->ResumeBgMusic();
    pauseDialogue->SetActive(false);
    Time::SetTimeScale(1);
    LauncherCrosshair(true);
    Ref<FpsPlayer> player = Object::FindObjectOfType<FpsPlayer>();
    // The gasping stopped by the pause comes back only for a player below 100 hit points; the
    // limit is a fixed number, not maximumHitPoints.
    if (Audio() && player && player->hitPoints < 100) Audio()->PlayerGasping_AudioSource->Play();
}

void SceneUIManager::ReloadActiveScene() {
    SceneManager::LoadSceneAsync(SceneManager::ActiveSceneName());
}

void SceneUIManager::LeaveForMenu() {
    // Next stores 1 under this key, so the saved value tells the two ways of leaving the mission
    // apart.
    Prefs::SetInt(SavedKeys::NextClicked, 0);
    ShowRectangleBanner();
    loading->SetActive(true);
    SceneManager::LoadSceneAsync("MainMenu");
}

// Map and level are stored from 0 but reported from 1: map 2 with level index 4 and "_Fail"
// becomes "Chapter_3_Level_5_Fail".
void SceneUIManager::ReportLevelEvent(const std::string& outcome) const {
    CustomAnalytics::logDesignEvent("Chapter_" + std::to_string(SelectedMap() + 1) + "_Level_" +
                                    std::to_string(Constants::levelSelected + 1) + outcome);
}

Routine SceneUIManager::LoadScene(std::string sceneName) {
    // Real time keeps the loading panel up for three seconds whatever the time scale is.
    co_await WaitRealSeconds(3);
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName);
    // Activation is held back so the switch happens only when the loop below permits it, at a
    // progress of 0.9. Without that permission the loop would go on waiting for isDone.
    load->allowSceneActivation = false;
    Log::Info("Pro :" + NumberText::Shortest(load->progress()));
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await NextFrame();
    }
}

void SceneUIManager::ShowBannerLoading() {
    ShowRectangleBanner();
}

void SceneUIManager::HideBanner() {
    HideBanners();
}

void SceneUIManager::HideBannerAndNative() {
    HideBanners();
}

void SceneUIManager::HideBigBanner() {
    HideBanners();
}

// The index is ignored, so each value requests the same interstitial.
void SceneUIManager::ShowInterstitial_With_Index(int /*index*/) {
    if (Ads()) Ads()->ShowInterstitial();
}

void SceneUIManager::GameComplete() {
    const int map = SelectedMap();
    const std::string unlocked = SavedKeys::UnlockedLevels(map);
    const int count = Prefs::GetInt(unlocked);  // a missing count reads 0: never the won level
    // Unlocks the next level only when the newest unlocked one was won. With 5 unlocked, winning
    // index 4 stores 6, while replaying index 1 leaves 5, so replays cannot raise the count.
    if (count == Constants::levelSelected + 1) Prefs::SetInt(unlocked, count + 1);
    // Set before the delayed result starts, so a GameOver or Later call arriving during the wait
    // is ignored.
    missionWon = true;
    Log::Info("Game Complete called");
    StartRoutine(ResultSequence(kVictory));
    if (IsChapter(map)) ReportLevelEvent("_Completed");
}

void SceneUIManager::GameOver() {
    if (missionWon) return;
    // Map 7 ends in the victory result even when the player loses, so the run's kills are paid
    // out. missionWon stays false on this path.
    StartRoutine(ResultSequence(SelectedMap() == 7 ? kVictory : kDefeat));
}

void SceneUIManager::Later(bool gameOver) {
    if (missionWon) return;
    if (gameOver) {
        Log::Info("Gameover true called");
        // The revive offer froze the game, and the result routines contain game-time waits, so the
        // scale must be 1 again before they can finish.
        Time::SetTimeScale(1);
        revivePanelDialog->SetActive(false);
        // Map 4 pays for the kills made despite the defeat; the other maps show the plain defeat
        // result.
        StartRoutine(ResultSequence(SelectedMap() == 4 ? kPaidDefeat : kDefeat));
    } else {
        Log::Info("Gameover false called");
        Time::SetTimeScale(1);
        StartRoutine(ResultSequence(kVictory));
    }
}

void SceneUIManager::ShowGameOverDialoguesAfterFakeLoading() {
    // Releases the WaitUntil in the defeat and victory results. Nothing in this class clears the
    // flag, so a later result in the same scene would skip the fake loading.
    showGameOverDialogues = true;
    reward_grenade->SetActive(true);
}

Routine SceneUIManager::ResultSequence(int i) {
    // Real time, so this first delay passes even if the game is frozen; the awaited results then
    // run to their end inside this routine.
    co_await WaitRealSeconds(1.5f);
    if (i == kDefeat) co_await DefeatResult();
    if (i == kVictory) co_await VictoryResult();
    if (i == kPaidDefeat) co_await PaidDefeatResult();
}

Routine SceneUIManager::DefeatResult() {
    if (IsChapter(SelectedMap())) ReportLevelEvent("_Fail");
    YouLose_Dialogue->SetActive(true);
    StopMusic();
    StopGasping();
    PlaySound(&AudioManager::LevelFailSound);
    // This wait uses game time, so the freeze must come at the end of the routine; frozen earlier,
    // the routine would stop here.
    co_await WaitSeconds(3);
    YouLose_Dialogue->SetActive(false);
    // Shown only if it is neither up already nor dismissed earlier; the routine then rests until
    // showGameOverDialogues turns true.
    if (!fakeLoading->activeSelf() && !showGameOverDialogues) fakeLoading->SetActive(true);
    auto dismissed = [this] { return showGameOverDialogues; };
    co_await WaitUntil(dismissed);
    gameOverDialogue->SetActive(true);
    Time::SetTimeScale(0);
    LauncherCrosshair(false);
}

// Plays the victory scene for five seconds of game time with the HUD hidden, restores the HUD,
// waits for the fake loading to be dismissed and only then pays and shows the figures.
Routine SceneUIManager::VictoryResult() {
    co_await WaitSeconds(2);
    for (Ref<GameObject>* shown : {&YouWonDialogue, &youwincanves, &victorycamera})
        (*shown)->SetActive(true);
    for (Ref<GameObject>* hud : {&gameplay_panle, &pausebtn, &healthbtn, &minimap})
        (*hud)->SetActive(false);
    StopMusic();
    PlaySound(&AudioManager::levelCompleteSound);
    co_await WaitSeconds(5);
    // Undoes the swap above with the same two lists, so an object added to one pair of loops
    // belongs in the other pair too.
    for (Ref<GameObject>* shown : {&YouWonDialogue, &youwincanves, &victorycamera})
        (*shown)->SetActive(false);
    for (Ref<GameObject>* hud : {&gameplay_panle, &pausebtn, &healthbtn, &minimap})
        (*hud)->SetActive(true);
    if (!fakeLoading->activeSelf() && !showGameOverDialogues) {
        ShowInterstitial_With_Index(7);
        fakeLoading->SetActive(true);
    }
    auto dismissed = [this] { return showGameOverDialogues; };
    co_await WaitUntil(dismissed);

    const int headShotCoins = Constants::headShotCounter * 10;
    const int killCoins = Constants::killCounter * 100;
    // Taken once after the wait, so the coins added and the total counted up on screen are the
    // same amount.
    const int payout = Payout();
    ShowResultFigures(0, 0, 0);
    // Paid before the count-up starts, so leaving the screen during the animation does not cost
    // the player coins.
    Coins::Add(payout);
    // The three counters run side by side and wait in real time, so they keep counting after the
    // freeze below.
    StartRoutine(TextCounter(totalHeadShotsText, 3, headShotCoins, 0));
    StartRoutine(TextCounter(totalKillText, 3, killCoins, 1));
    StartRoutine(TextCounter(totalScoreText, 3, payout, 2));
    Time::SetTimeScale(0);
    LauncherCrosshair(false);
}

// Shows the defeat dialog for three seconds of game time, then replaces it with the reward panel.
// The coins are added and the final figures written at once, without a count-up.
Routine SceneUIManager::PaidDefeatResult() {
    gameOverDialogue->SetActive(true);
    StopMusic();
    PlaySound(&AudioManager::LevelFailSound);
    co_await WaitSeconds(3);
    gameOverDialogue->SetActive(false);
    const int payout = Payout();
    ShowResultFigures(Constants::headShotCounter * 10, Constants::killCounter * 100, payout);
    Coins::Add(payout);
    reward_grenade->SetActive(true);
    Time::SetTimeScale(0);
    LauncherCrosshair(false);
}

void SceneUIManager::ShowResultFigures(int headShotCoins, int killCoins, int total) {
    // The "x" texts show how many, the others what they earned: 4 head shots read "x4" beside an
    // amount of 40.
    totalHeadShotsCollonText->text = "x" + std::to_string(Constants::headShotCounter);
    totalKillCollonText->text = "x" + std::to_string(Constants::killCounter);
    totalHeadShotsText->text = kHeadShotsPrefix + std::to_string(headShotCoins);
    totalKillText->text = kCoinsPrefix + std::to_string(killCoins);
    totalScoreText->text = kCoinsPrefix + std::to_string(total);
}

// The numbers match the index arguments VictoryResult passes to TextCounter, so both places must
// change together.
Text& SceneUIManager::ResultText(int index) const {
    switch (index) {
        case 0:
            return *totalHeadShotsText;
        case 1:
            return *totalKillText;
        case 2:
            return *totalScoreText;
        default:
            throw IndexError(LogName() + ": result text index " + std::to_string(index) +
                             " is not 0, 1 or 2");
    }
}

// The label is chosen by index, not by the passed text, and timeStart is the delay before
// counting, not its duration. A cash of 40 takes four steps; a cash of 0 takes none and leaves the
// text as ShowResultFigures wrote it.
Routine SceneUIManager::TextCounter(Ref<Text> /*text*/, float timeStart, int cash, int index) {
    const char* prefix = index == 0 ? kHeadShotsPrefix : kCoinsPrefix;
    int counter = 0;
    co_await WaitRealSeconds(timeStart);
    // Amounts are multiples of 10, so the count meets `cash` exactly; `<` keeps any other
    // amount from counting forever.
    while (counter < cash) {
        co_await WaitRealSeconds(0.005f);
        // Double coins paid during the count-up show the doubled total: counting on would
        // write the smaller figure back over it.
        if (index == 2 && doubleCoinsPaid) break;
        if (Audio()) Audio()->PlayCounterSound();
        counter += 10;
        ResultText(index).text = prefix + std::to_string(counter);
    }
}

void SceneUIManager::Show_RewardedVideo_Revive() {
    // Each reward button overwrites this shared callback before asking for a video, so the video
    // pays the reward requested last.
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &SceneUIManager::RewardSuccess_ReviveHealth);
    if (Ads()) Ads()->ShowRewardedVideo();
}

void SceneUIManager::RewardSuccess_ReviveHealth() {
    Log::Info("Rewarded revive before");
    Time::SetTimeScale(1);
    // Clearing the flag lets the offer open again if the revived player later falls below the
    // limit.
    rewardedVideoShown = false;
    Ref<FpsPlayer> player = Object::FindObjectOfType<FpsPlayer>();
    // Restores the player's own maximum rather than a fixed value; a player must exist in the
    // scene at this point.
    player->hitPoints = player->maximumHitPoints;
    Log::Info("Player Revived : " + NumberText::Shortest(player->hitPoints));
    revivePanelDialog->SetActive(false);
    // Puts the sprint flags back into a state that lets the player run; a player without a
    // movement component is still revived.
    if (FpsMovement* movement = player->movement.Get()) {
        movement->sprintActive = true;
        movement->canRun = true;
        movement->cancelSprint = false;
    }
    Log::Info("Rewarded revive after");
}

void SceneUIManager::Show_RewardedVideo_DoubleCoins() {
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &SceneUIManager::RewardSuccess_DoubleCoins);
    if (Ads()) Ads()->ShowRewardedVideo();
}

// Pays nothing despite its name: it only forwards to the request for the double-coins video.
void SceneUIManager::RewardedVideoComplete() {
    Show_RewardedVideo_DoubleCoins();
}

void SceneUIManager::RewardSuccess_DoubleCoins() {
    Log::Info("Rewarded Double Coins Paid before");
    totalscore = Constants::headShotCounter * 10 + Constants::killCounter * 105;
    Coins::Add(2 * totalscore);
    doubleCoinsPaid = true;
    totalScoreText->text = kCoinsPrefix + std::to_string(2 * totalscore);
    // Blocks a second claim for the same result; the animation is stopped as well, so the spent
    // button no longer draws attention.
    doubleCoinsButton->interactable = false;
    SwitchOffAnimation(doubleCoinsButton->gameObject());
    doubleCoinsDialog->SetActive(false);
    rewardedPopup->SetActive(false);
    Log::Info("Rewarded Double Coins Paid after");
}

void SceneUIManager::OpenClaimWeaponPopup() {
    claimWeaponPopup->SetActive(true);
    // The index picks the picture here and becomes claimedGunIndex in ClaimWeapon, so the pictures
    // must follow the order of the player's weapons. A missing picture throws after the popup is
    // already open.
    CheckIndex(*this, weaponImages_GB, whichWeaponTo_Claim, "weaponImages_GB");
    weaponImages_GB[static_cast<size_t>(whichWeaponTo_Claim)]->SetActive(true);
    ShowRectangleBanner();
}

void SceneUIManager::WatchVideoToClaim_Weapon() {
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &SceneUIManager::ClaimWeapon);
    if (Ads()) Ads()->ShowRewardedVideo();
}

void SceneUIManager::ClaimWeapon() {
    // The claim is recorded before the delayed SetUpWeapons call, so both fields are in place when
    // the weapons are set up.
    player_Weapons_Script->isClaimingGun = true;
    player_Weapons_Script->claimedGunIndex = whichWeaponTo_Claim;
    // Stops only the weapon script's own routines. ClaimDelay runs on this controller and is not
    // affected.
    player_Weapons_Script->StopAllRoutines();
    StartRoutine(ClaimDelay());
    // Once the gun is claimed, declining or watching again makes no sense, so only the continue
    // button remains.
    cancel_Button->SetActive(false);
    watchVideo_Button->SetActive(false);
    continue_Button->SetActive(true);
    descriptionText->text = "Congratulations! You Have Claimed This Gun.";
    HideBanners();
    Log::Error("i am close claim gun");
    if (Ads()) Ads()->ShowBanner(AdSize::Banner, AdPosition::Top);
}

Routine SceneUIManager::ClaimDelay() {
    // Game time: the offer holds the game frozen, so this runs out after it closes.
    co_await WaitSeconds(0.2f);
    player_Weapons_Script->SetUpWeapons();
}

void SceneUIManager::CloseWeaponClaimPopup() {
    ShowTopBanner();
    // Ends the freeze begun in Start, which also lets a pending ClaimDelay run out and set up the
    // claimed weapon.
    Time::SetTimeScale(1);
    claimWeaponPopup->SetActive(false);
    if (Audio()) Audio()->AttackSound();
}

void SceneUIManager::NextSceneAfterUnlockPopups() {
    ShowRectangleBanner();
    loading->SetActive(true);
    Constants::nextButtonPressed = true;
    // Takes the delayed load, so the loading panel stays up for its three seconds, whereas
    // LeaveForMenu starts loading the same scene at once.
    StartRoutine(LoadScene("MainMenu"));
}
