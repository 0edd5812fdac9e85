#pragma once
// SceneUIManager: the controller of a gameplay scene, reached by the rest of the mission
// through `instance`. At scene start it resets the mission counters, applies the stored
// language, picks the sky, light and level group of the selected level, puts a loading
// tip up, installs the revive rule in the player's damage step, and either opens the
// weapon-claim offer (the mission starts frozen) or shows the top banner. Every frame it
// shows the reload image while a reload runs and writes the kill counter.
//
// It serves the HUD (zoom slider, fire buttons, auto-shoot, distance indicator, see-through
// view, head-shot and kill-shot badges), answers the HUD and dialog buttons through
// ButtonPressed (keyed by the button object's name), and ends the mission:
//   GameComplete / GameOver / Later -> ResultSequence(variant) -> results (time scale 0)
// with variant 0 defeat, 1 victory (pays, counts the figures up), 2 defeat that pays.
// A won mission stays won: after GameComplete, GameOver and Later start nothing.
// The revive, double-coins and weapon-claim offers follow the rewarded-video contract of
// AdsManagerWrapper; "Next" leaves through NextSceneAfterUnlockPopups.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/media/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class WeaponInventory;

class SceneUIManager : public Behaviour {
    COMPONENT(SceneUIManager)
public:
    static void Describe(TypeBuilder<SceneUIManager>& t);

    // Result variants of ResultSequence.
    static constexpr int kDefeat = 0, kVictory = 1, kPaidDefeat = 2;
    // The two prefixes of the result figures (a colon and 13, or 15, spaces).
    static constexpr const char* kHeadShotsPrefix = ":             ";
    static constexpr const char* kCoinsPrefix = ":               ";

    static inline Ref<SceneUIManager> instance;

    // Weapon-claim offer.
    Ref<GameObject> claimWeaponPopup;
    Ref<Text> descriptionText;
    Ref<GameObject> cancel_Button;
    Ref<GameObject> watchVideo_Button;
    Ref<GameObject> continue_Button;
    std::vector<Ref<GameObject>> weaponImages_GB;
    std::vector<bool> isClaimWeaponLevel;
    int whichWeaponTo_Claim = 6;
    Ref<WeaponInventory> player_Weapons_Script;
    // What a dying soldier leaves behind.
    Prefab cube;
    Prefab Coin_particle;
    // The three 20-level groups sharing one scene (maps 0, 2 and 4).
    Ref<GameObject> part1_20_Levels;
    Ref<GameObject> part2_20_Levels;
    Ref<GameObject> part3_20_Levels;
    Ref<Image> reloadImage;
    bool isReloading = false;
    Ref<GameObject> firebuttonNew;
    Ref<Image> autoShootToogle;
    std::string autoShootOn;  // sprite names of the toggle's two faces
    std::string autoShootOff;
    bool isHeadShot = false;
    Ref<GameObject> AssaultRifleButton;
    Ref<GameObject> rewardedPopup;
    Ref<GameObject> zoomSlider;
    Ref<GameObject> zoomImage;
    Ref<Button> doubleCoinsButton;
    Ref<Text> killCounterText;
    Ref<GameObject> pauseDialogue;
    Ref<GameObject> gameOverDialogue;
    Ref<GameObject> gameCompleteDialogue;
    Ref<GameObject> objectiveDialogue;
    Ref<GameObject> doubleCoinsDialog;
    Ref<GameObject> revivePanelDialog;
    Ref<GameObject> headshotImage;
    Ref<GameObject> KillShotImage;
    // Its first child carries the rocket count.
    Ref<GameObject> fireButtonRocketLauncher;
    Ref<Text> totalKillText;
    Ref<Text> totalHeadShotsText;
    Ref<Text> totalScoreText;
    Ref<Text> totalKillCollonText;
    Ref<Text> totalHeadShotsCollonText;
    Ref<GameObject> loading;
    Ref<GameObject> minimapCanvas;
    std::vector<std::string> tips;
    Ref<Text> tipsText;
    Ref<Text> loadingText;
    Ref<GameObject> targetDistanceIndicator;
    Ref<Text> distanceText;
    bool rewardedVideoShown = false;  // the revive offer is up
    std::vector<MaterialRef> skybox;
    Ref<GameObject> directionalLight;
    int totalscore = 0;
    Ref<GameObject> YouWonDialogue;
    Ref<GameObject> youwincanves;
    Ref<GameObject> victorycamera;
    Ref<GameObject> gameplay_panle;
    Ref<GameObject> pausebtn;
    Ref<GameObject> healthbtn;
    Ref<GameObject> minimap;
    Ref<GameObject> YouLose_Dialogue;
    bool autoShoot = false;
    Ref<GameObject> reward_grenade;
    Ref<GameObject> fakeLoading;
    bool showGameOverDialogues = false;  // the fake-loading panel has been dismissed
    // GameComplete has run: the mission is won whatever happens during the victory
    // presentation (walkers still attack), so no revive offer and no defeat follow.
    bool missionWon = false;

    // HUD.
    void Change_Language(std::string language);
    void showTargetDistanceIndicator(bool t);
    void ZoomSliderActive(bool t);
    void FireButtonRL(bool t);
    void FireButton(bool t);
    void AutoShoot();
    void TransParent(bool t);
    void HeadShot();
    void KillShot();
    void DisableEnemyAfterDeath(Ref<GameObject> body, float delay);
    void ButtonPressed(Ref<GameObject> button);
    // The delayed loader: 3 s of real time, then a held background load of `sceneName`.
    Routine LoadScene(std::string sceneName);
    void ShowBannerLoading();
    void HideBanner();
    void HideBannerAndNative();
    void HideBigBanner();
    void ShowInterstitial_With_Index(int index);

    // Mission end.
    void GameComplete();
    void GameOver();
    void Later(bool gameOver);
    void ShowGameOverDialoguesAfterFakeLoading();
    Routine ResultSequence(int i);
    // Counts `cash` up on the result text chosen by `index` (`text` is not read).
    Routine TextCounter(Ref<Text> text, float timeStart, int cash, int index);

    // Rewarded offers.
    void Show_RewardedVideo_Revive();
    void RewardSuccess_ReviveHealth();
    void Show_RewardedVideo_DoubleCoins();
    void RewardedVideoComplete();
    void RewardSuccess_DoubleCoins();

    // Weapon claim.
    void OpenClaimWeaponPopup();
    void WatchVideoToClaim_Weapon();
    void ClaimWeapon();
    void CloseWeaponClaimPopup();

    void NextSceneAfterUnlockPopups();

    // The kills and head shots as the results pay them.
    static int Payout();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void PutLoadingTip();
    void ApplySkyAndLight();
    void ShowLevelGroup();
    void PauseGame();
    void ResumeGame();
    void ReloadActiveScene();
    void LeaveForMenu();
    void ReportLevelEvent(const std::string& outcome) const;
    void ShowResultFigures(int headShotCoins, int killCoins, int total);
    Text& ResultText(int index) const;
    // The rocket button's count, looked up once: the HUD shows it every frame.
    Text& RocketCountText();

    Routine HeadShotBadge();
    Routine KillShotBadge();
    Routine DestroyAfterRealSeconds(Ref<GameObject> body, float delay);
    Routine DefeatResult();
    Routine VictoryResult();
    Routine PaidDefeatResult();
    Routine ClaimDelay();

    bool doubleCoinsPaid = false;  // the total shows the doubled figure from then on
    Ref<Text> rocketCount;
};
