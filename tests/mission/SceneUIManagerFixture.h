/*
 * SetUp only registers the scenes; the objects come from the gameplay scene's build callback. A
 * test sets the with... flags and configure, calls StartMission, and then uses the pointers
 * BuildMission has filled in. A reload builds the scene again, so the pointers then refer to the
 * new objects and builds goes up. NewRun starts over within one test but keeps the flags and
 * configure, while the static state of Constants and AdsManagerWrapper lies outside the engine and
 * is reset separately.
 */
#pragma once
// Shared set-up of the mission controller tests: a gameplay scene ("DustEnvironment")
// built from code with the controller and every reference a scene sets, plus, on request,
// the audio manager (its clips and sources named so the audio log tells them apart), the
// kit player, the rocket launcher and the weapon inventory; and the persistent ad manager
// on the simulated network. "MainMenu" is in the build (empty) for the ways out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "audio/AudioManager.h"
#include "mission/SceneUIManager.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/kits/rocket/RocketLauncher.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioLog.h"
#include "platform/media/Light.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConsentController.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "state/Constants.h"

class SceneUIManagerFixture : public EngineFixture {
protected:
    static constexpr const char* kGameplayScene = "DustEnvironment";
    // Sizes both the controller's weapon images and the inventory, so an index is valid in both or
    // in neither.
    static constexpr int kWeaponCount = 8;

    // What the gameplay scene holds besides the controller (set before StartMission).
    bool withAudio = false;
    bool withPlayer = false;
    bool withLauncher = false;
    bool withInventory = false;
    std::function<void(SceneUIManager&)> configure;  // last changes to the controller

    // Filled by each build of the scene.
    SceneUIManager* ui = nullptr;
    AudioManager* audio = nullptr;
    FpsPlayer* player = nullptr;
    RocketLauncher* launcher = nullptr;
    WeaponInventory* inventory = nullptr;
    // 1 after StartMission and 2 after a reload, which is how tests notice that the scene was
    // built again.
    int builds = 0;

    void SetUp() override {
        EngineFixture::SetUp();
        SetUpScenes();
    }
    // A fresh install for the next case of a table: a new engine on an empty store.
    void NewRun() {
        // The engine is replaced first, since the scenes must be registered with the new one. The
        // store is emptied before any scene loads, so the next controller cannot read prefs left
        // by the previous case.
        RestartEngine();
        Prefs::DeleteAll();
        SetUpScenes();
    }
    void SetUpScenes() {
        // Because this resets Constants, tests set values such as levelSelected after SetUp or
        // NewRun, not before.
        ResetClassState();
        builds = 0;
        engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
        // The callback runs at load time, so it sees the flags as they are then, not as they are
        // now.
        engine().Scenes().AddToBuild(kGameplayScene, [this](Scene&) { BuildMission(); });
    }
    void TearDown() override {
        // The engine goes down first, so anything its objects still write to the static state is
        // cleared afterwards.
        EngineFixture::TearDown();
        ResetClassState();
    }
    static void ResetClassState() {
        Constants::Reset();
        AdsManagerWrapper::ResetClassState();
    }

    // Loads the gameplay scene; after this one frame the controller has started.
    void StartMission() {
        // The load removes objects of the scene before it unless they persist, as the ad manager
        // does. Tests therefore call StartAds first but create their own extra buttons after this.
        SceneManager::LoadScene(kGameplayScene);
        StepFrames(1);
    }

    // The persistent ad manager of the start-up scene, initialized with its first ads.
    AdsManagerWrapper* StartAds() {
        GameObject* object = Make("AdsManager");
        auto* consent = object->AddComponent<ConsentController>();
        auto* manager = object->AddComponent<AdsManagerWrapper>();
        manager->_consentController = consent;
        // ASSERT_TRUE works only in functions returning void, so a failure here is recorded and
        // the set-up goes on.
        EXPECT_TRUE(StepUntil([] { return AdsManagerWrapper::_isInitialized == true; }, 1));
        StepFrames(3);
        return manager;
    }
    // Looked up on each call instead of stored, because NewRun replaces the engine along with its
    // modules.
    SimulatedAdNetwork& sim() { return engine().Module<AdsService>().Simulation(); }
    // Empty when no banner is on screen, so tests check it before reading its size or position.
    std::optional<BannerOnScreen> Banner() { return sim().CurrentBanner(); }
    int Interstitials() { return sim().Count(AdFormat::Interstitial, "show"); }

    bool Logged(const std::string& event) {
        return engine().Module<AnalyticsService>().Logged(event);
    }
    int Plays(const std::string& clip) { return engine().Module<AudioLog>().CountPlays(clip); }
    // Matches the name of the object holding the source, such as "Audio", whereas Plays matches
    // the clip name, such as "click".
    int Stops(const std::string& source) {
        int stops = 0;
        for (const AudioEvent& e : engine().Module<AudioLog>().Events())
            if (e.kind == AudioEventKind::Stop && e.source == source) ++stops;
        return stops;
    }

    // The mission counters of a level with `kills` kills and `headShots` head shots.
    static void Score(int kills, int headShots) {
        Constants::killCounter = kills;
        Constants::headShotCounter = headShots;
    }

    GameObject* Screen(const std::string& name, bool shown = false) {
        GameObject* object = Make(name);
        object->SetActive(shown);
        return object;
    }
    Text* Label(const std::string& name) { return Make(name)->AddComponent<Text>(); }

private:
    void BuildMission() {
        ++builds;
        // Each optional pointer is set to null when its flag is off, so none keeps pointing at an
        // object from an earlier build.
        audio = withAudio ? MakeAudio() : nullptr;
        player = withPlayer ? MakePlayer() : nullptr;
        launcher = nullptr;
        if (withLauncher) {
            launcher = Make("Launcher")->AddComponent<RocketLauncher>();
            launcher->crosshair = Screen("Crosshair", true);
        }
        // Has to come before MakeController, which hands this pointer to the controller.
        inventory = withInventory ? MakeInventory() : nullptr;
        ui = MakeController();
        if (configure) configure(*ui);
    }

    SceneUIManager* MakeController() {
        auto* c = Make("SceneUIManager")->AddComponent<SceneUIManager>();
        c->claimWeaponPopup = Screen("ClaimWeaponPopup");
        c->descriptionText = Label("Description");
        c->cancel_Button = Screen("Cancel", true);
        c->watchVideo_Button = Screen("WatchVideo", true);
        c->continue_Button = Screen("Continue");
        for (int i = 0; i < kWeaponCount; ++i)
            c->weaponImages_GB.push_back(Screen("WeaponImage" + std::to_string(i)));
        // One entry for each level index from 0 to 19. No level offers a weapon until configure
        // switches one on.
        c->isClaimWeaponLevel.assign(20, false);
        c->player_Weapons_Script = inventory;
        c->part1_20_Levels = Screen("Part1");
        c->part2_20_Levels = Screen("Part2");
        c->part3_20_Levels = Screen("Part3");
        c->reloadImage = Screen("Reload")->AddComponent<Image>();
        c->firebuttonNew = Screen("FireButton", true);
        c->autoShootToogle = Make("AutoShootToggle")->AddComponent<Image>();
        c->autoShootOn = "autoShootOn";
        c->autoShootOff = "autoShootOff";
        c->AssaultRifleButton = Screen("AssaultRifle", true);
        c->rewardedPopup = Screen("RewardedPopup", true);
        c->zoomSlider = Screen("ZoomSlider");
        c->zoomImage = Screen("ZoomImage");
        GameObject* doubleCoins = Make("DoubleCoins");
        doubleCoins->AddComponent<Animator>();
        c->doubleCoinsButton = doubleCoins->AddComponent<Button>();
        c->killCounterText = Label("KillCounter");
        // Starts shown, so a test that finds it hidden after StartMission knows the controller
        // closed it.
        c->pauseDialogue = Screen("PauseDialogue", true);
        c->gameOverDialogue = Screen("GameOverDialogue", true);
        c->gameCompleteDialogue = Screen("GameCompleteDialogue", true);
        c->objectiveDialogue = Screen("Objective", true);
        c->doubleCoinsDialog = Screen("DoubleCoinsDialog", true);
        c->revivePanelDialog = Screen("RevivePanel");
        c->headshotImage = Screen("HeadShotBadge");
        c->KillShotImage = Screen("KillShotBadge");
        c->fireButtonRocketLauncher = Screen("RocketFire");
        // The count label is not assigned to a field; it is placed below the fire button and can
        // be reached from there.
        Make("RocketCount", &c->fireButtonRocketLauncher->transform())->AddComponent<Text>();
        c->totalKillText = Label("TotalKill");
        c->totalHeadShotsText = Label("TotalHeadShots");
        c->totalScoreText = Label("TotalScore");
        c->totalKillCollonText = Label("KillCount");
        c->totalHeadShotsCollonText = Label("HeadShotCount");
        c->loading = Screen("Loading", true);
        c->minimapCanvas = Screen("MinimapCanvas", true);
        // With a single entry the tip shown is the same whichever index is picked.
        c->tips = {"Stay behind cover..."};
        c->tipsText = Label("Tip");
        c->loadingText = Label("LoadingTitle");
        c->targetDistanceIndicator = Screen("TargetIndicator");
        c->distanceText = Screen("Distance")->AddComponent<Text>();
        c->skybox = {Material::Create("DaySky"), Material::Create("NightSky")};
        GameObject* sun = Screen("Sun", true);
        sun->AddComponent<Light>();
        c->directionalLight = sun;
        c->YouWonDialogue = Screen("YouWon");
        c->youwincanves = Screen("YouWinCanvas");
        c->victorycamera = Screen("VictoryCamera");
        c->gameplay_panle = Screen("GameplayPanel", true);
        c->pausebtn = Screen("PauseButton", true);
        c->healthbtn = Screen("HealthButton", true);
        c->minimap = Screen("Minimap", true);
        c->YouLose_Dialogue = Screen("YouLose");
        c->reward_grenade = Screen("RewardGrenade");
        c->fakeLoading = Screen("FakeLoading");
        return c;
    }

    AudioManager* MakeAudio() {
        GameObject* object = Make("Audio");
        // Switched off so that the audio log holds no play that merely came from creating the
        // source.
        object->AddComponent<AudioSource>()->playOnAwake = false;
        auto* manager = object->AddComponent<AudioManager>();
        // The clip names are what tests pass to Plays, so renaming one here makes its count drop
        // to 0.
        manager->bgSound = AudioClip::Create("bg", 60);
        manager->buttonSound = AudioClip::Create("click", 0.1f);
        manager->HeadShot_Sound = AudioClip::Create("headshot", 0.5f);
        manager->LevelFailSound = AudioClip::Create("fail", 1);
        manager->levelCompleteSound = AudioClip::Create("complete", 1);
        manager->Attack_Sound = AudioClip::Create("attack", 30);
        manager->counterAudio = Source("Counter", "counter");
        manager->PlayerGasping_AudioSource = Source("Gasping", "gasp");
        return manager;
    }
    AudioSource* Source(const std::string& name, const std::string& clip) {
        auto* source = Make(name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = AudioClip::Create(clip, 0.2f);
        return source;
    }

    FpsPlayer* MakePlayer() {
        GameObject* object = Make("Player");
        object->SetTag("Player");
        // Nothing here assigns player->movement, which tests read, so the player has to find this
        // component itself; that is why it is added first.
        object->AddComponent<FpsMovement>();
        return object->AddComponent<FpsPlayer>();
    }

    // Weapons 0 to 7 on children, starting with weapon 1.
    WeaponInventory* MakeInventory() {
        GameObject* object = Make("Weapons");
        auto* weapons = object->AddComponent<WeaponInventory>();
        // Weapon i becomes entry i of weaponOrder, so a claimedGunIndex of 6 means the object
        // Weapon6.
        for (int i = 0; i < kWeaponCount; ++i)
            weapons->weaponOrder.push_back(Make("Weapon" + std::to_string(i), &object->transform())
                                               ->AddComponent<FpsWeapon>());
        return weapons;
    }
};
