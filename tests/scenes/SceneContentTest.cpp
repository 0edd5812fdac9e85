#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "audio/AudioManager.h"
#include "frontend/BeforeGameUIHandler.h"
#include "frontend/ChangeLanguage.h"
#include "frontend/GunsSelection.h"
#include "frontend/LevelSelectionController.h"
#include "frontend/MapSelection_Script.h"
#include "frontend/PanelController_Script.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneAudit.h"
#include "state/Constants.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fields the scenes leave empty on purpose: the components fill them at run time, or the
// collaborator belongs to another scene, or the component works without it.
const std::set<std::string> kRunTimeFields = {
    "BeforeGameUIHandler.anim",   // the dialog last driven, a cache
    "AudioManager.audioSource",   // taken from its own object at start
    "loadingtext.rectComponent",  // taken when the panel shows
    "loadingtext.imageComp",
    // The mission's sources; the menu has no enemies, no count-up and no gasping player.
    "AudioManager.counterAudio", "AudioManager.enemyDead_AudioSource",
    "AudioManager.PlayerGasping_AudioSource",
    // The mission's.
    "SmoothMouseLook.InputComponent",  // taken from the player object at start
    "SmoothMouseLook.playerObj",       // the camera control's player, at start
    "SmoothMouseLook.myTransform",     // its own transform, at start
    "FpsPlayer.heldWeapon",            // the weapon drawn sets itself when it comes out
    "FpsMovement.lookTransform",       // optional: the main camera steers the walk without it
    "FpsWeapon.weapon",                // optional: only the rocket weapon carries a launcher
    "WeaponInventory.weaponOrder",     // slot 0 is the empty slot (checked below)
    "PointingArrowIndicating.mT",      // found by name at start and at each cover group's start
    "FakeLoadingAdHandler.mainMenuLoading",  // the menu's loading image; no other scene has one
    "ZombiesHandler.coversNode",             // optional: shown at start only when present
    "CoverPoint.occupant",                   // the soldier that claims the cover while it fights
    "SoldierBaseAI.arrowFollow",         // the scene's arrow, found by the soldier rule at start
    "SoldierTarget.currentEnemyTarget",  // the enemy it has seen, when it sees one
    "ChangeBehaviourCompanion.targetEnemyTransform",  // its target's enemy, every frame
    "SoldierGun.bulletSpawn",          // optional: the gun fires from muzzleOffset without it
    "NpcDamage.deadBody",              // the ragdoll made at death
    "EnemyAi.dead",                    // the body made at death
    "BreakableObject.brokenInstance",  // the pieces made when it breaks
};
const std::set<std::string> kGameplayScenes = {"DustEnvironment", "DockYard", "Dust2", "GamePlay",
                                               "Endless_Mode"};
// The menu's consent popup callbacks have no splash to start.
const std::set<std::string> kMenuOnlyFields = {"GDRPPopupCallbacks.splashScene"};
// The three 20-level groups live in "DustEnvironment" (maps 0, 2 and 4); the controller
// reads them only on those maps.
const std::set<std::string> kLevelGroupFields = {"SceneUIManager.part1_20_Levels",
                                                 "SceneUIManager.part2_20_Levels",
                                                 "SceneUIManager.part3_20_Levels"};

class SceneContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameScenes::Register(engine());
    }
    // Builds a scene of the build as a load does (objects woken, nothing started yet).
    Scene& Build(const std::string& name) {
        engine().ReplaceScene(name, *engine().Scenes().FindBuilder(name));
        return engine().ActiveScene();
    }
    template <class T>
    T& Only(const Scene& scene) {
        T* found = nullptr;
        int count = 0;
        for (const auto& object : scene.Objects())
            if (auto component = object->GetComponent<T>()) found = component.Get(), ++count;
        EXPECT_EQ(count, 1) << T::kTypeName;
        return *found;
    }
};

TEST_F(SceneContentTest, TheBuildListsTheScenesInOrderWithTheStartUpSceneFirst) {
    EXPECT_THAT(engine().Scenes().BuildList(),
                ElementsAre("StartUp", "MainMenu", "DustEnvironment", "DockYard", "Dust2",
                            "GamePlay", "Endless_Mode", "RelayaAdsSample"));
}

TEST_F(SceneContentTest, EverySceneIsWiredToOperationsAndObjectsThatExist) {
    for (const std::string& name : engine().Scenes().BuildList()) {
        SCOPED_TRACE(name);
        const Scene& scene = Build(name);
        EXPECT_THAT(SceneAudit::UnboundCalls(scene), IsEmpty());
        EXPECT_THAT(SceneAudit::DuplicateButtonNames(scene), IsEmpty());
        std::set<std::string> optional = kRunTimeFields;
        if (name == "MainMenu") optional.insert(kMenuOnlyFields.begin(), kMenuOnlyFields.end());
        if (kGameplayScenes.count(name) && name != "DustEnvironment")
            optional.insert(kLevelGroupFields.begin(), kLevelGroupFields.end());
        EXPECT_THAT(SceneAudit::EmptyReferences(scene, optional), IsEmpty());
    }
}

// The two list fields the audit leaves out, checked entry by entry: the player holds the
// eleven guns in slots 1 to 11, and the last of them carries the rocket launcher.
TEST_F(SceneContentTest, EveryGameplayPlayerHoldsElevenGunsAndOneRocketLauncher) {
    for (const std::string& name : kGameplayScenes) {
        SCOPED_TRACE(name);
        const Scene& scene = Build(name);
        const WeaponInventory& inventory = Only<WeaponInventory>(scene);
        ASSERT_EQ(inventory.weaponOrder.size(), 12u);
        EXPECT_FALSE(inventory.weaponOrder.front());
        for (size_t slot = 1; slot < inventory.weaponOrder.size(); ++slot)
            EXPECT_TRUE(inventory.weaponOrder[slot]) << "slot " << slot;
        std::vector<std::string> launchers;
        for (const auto& object : scene.Objects())
            if (auto weapon = object->GetComponent<FpsWeapon>(); weapon && weapon->weapon)
                launchers.push_back(object->name());
        EXPECT_EQ(launchers.size(), 1u) << ::testing::PrintToString(launchers);
        ASSERT_TRUE(inventory.weaponOrder.back());
        EXPECT_TRUE(inventory.weaponOrder.back()->weapon) << "the last gun has no launcher";
    }
}

TEST_F(SceneContentTest, TheMenuListsHoldEveryGunChapterLevelGateAndLanguage) {
    const Scene& menu = Build("MainMenu");
    const GunsSelection& guns = Only<GunsSelection>(menu);
    for (size_t size : {guns.guns.size(), guns.gunSpecs.size(), guns.Guns_Names.size(),
                        guns.gunsNames.size(), guns.gunsPrice.size()})
        EXPECT_EQ(size, 11u);
    EXPECT_EQ(guns.gunsPrice.front(), 0);  // gun 0 is free
    EXPECT_TRUE(std::is_sorted(guns.gunsPrice.begin(), guns.gunsPrice.end()));

    const MapSelection_Script& map = Only<MapSelection_Script>(menu);
    EXPECT_EQ(map.watchvideoBTNS.size(), 6u);
    EXPECT_EQ(map.GLOW.size(), 6u);
    const PanelController_Script& panels = Only<PanelController_Script>(menu);
    for (const auto* outlines :
         {&panels.btns_Outline_Map_1, &panels.btns_Outline_Map_2, &panels.btns_Outline_Map_3,
          &panels.btns_Outline_Map_4, &panels.btns_Outline_Map_5, &panels.btns_Outline_Map_6})
        EXPECT_EQ(outlines->size(), 20u);
    // One level screen for chapter 1 and one level list on each chapter's panel.
    std::vector<int> chapters;
    for (const auto& object : menu.Objects())
        if (auto levels = object->GetComponent<LevelSelectionController>()) {
            EXPECT_EQ(levels->allLevels.size(), 20u);
            chapters.push_back(levels->chapterIndex);
        }
    EXPECT_THAT(chapters, ElementsAre(0, 1, 2, 3, 4, 5, 0));
    EXPECT_EQ(Only<ChangeLanguage>(menu).tickImages.size(), ChangeLanguage::kLanguages.size());

    const AudioManager& audio = Only<AudioManager>(menu);
    ASSERT_TRUE(audio.bgSound && audio.buttonSound);
    EXPECT_GT(audio.bgSound->length(), 0);
    EXPECT_GT(audio.buttonSound->length(), 0);
}

// The scene components that others read before their first frame come first.
TEST_F(SceneContentTest, TheGunSelectionRegistersBeforeTheMenuControllerStarts) {
    EXPECT_LT(TypeOf<GunsSelection>().executionOrder, TypeOf<BeforeGameUIHandler>().executionOrder);
    const Scene& menu = Build("MainMenu");
    // On an object active from the start, so its start-up runs with the controller's.
    EXPECT_TRUE(Only<GunsSelection>(menu).gameObject().activeInHierarchy());
    EXPECT_TRUE(Only<ChangeLanguage>(menu).gameObject().activeInHierarchy());
}

// The front end's operations are all on its buttons, except these, which run by other
// means or stay unused on purpose.
TEST_F(SceneContentTest, EveryFrontEndOperationIsOnAButtonUnlessItRunsOtherwise) {
    const std::set<std::string> notOnButtons = {
        "BeforeGameUIHandler.ChangePlayBTnImages",        // repeated by name from the start-up
        "BeforeGameUIHandler.RewardedVideoComplete",      // the reward handler of the free coins
        "BeforeGameUIHandler.RewardSuccess_FreeCoins",    // a second reward nobody grants
        "BeforeGameUIHandler.OnGunSelectionButtonClick",  // run by the start-up after "Next"
        "BeforeGameUIHandler.New_GunSelectionPlay",       // run by the gun selection after "Next"
        "BeforeGameUIHandler.ShowBanner_WithIndex",       // the loading panels ask for their
        "BeforeGameUIHandler.HideBanner",                 // banners through the other operations
        "GunsSelection.checkWeaponLock",                  // the screen's own refresh steps
        "GunsSelection.CheckGun", "GunsSelection.Equip_Button",
        "GunsSelection.Mode_ScreenSpace",  // canvas switches the menu does not need
        "GunsSelection.Mode_Overlay",
        // A plain load of chapter 6's scene that skips the loading panel and its analytics.
        "GunsSelection.Play",
        "MapSelection_Script.CheckChapterLocks",  // run each time the map shows
        "MapSelection_Script.Chapters_Progess", "MapSelection_Script.IncrementProgress_Update",
        "MapSelection_Script.UnlockChapters",  // the reward handler of a gate
        // The endless card goes through Select_Map(7) and the loading panel, so the
        // mission sees map 7 and the start is reported; this shortcut does neither.
        "MapSelection_Script.Open_Endless_Mode", "MapSelection_Script.LoadScene",
        "PanelController_Script.CloseOtherMaps",  // part of every panel toggle
        "PanelController_Script.OutlineMap1",     // spare highlights of keys nothing writes
        "PanelController_Script.OutlineMap2", "PanelController_Script.OutlineMap3",
        "ChangeLanguage.Update_Text",  // part of every language change
    };
    const std::set<std::string> bound = SceneAudit::BoundOperations(Build("MainMenu"));
    const TypeInfo* types[] = {&TypeOf<BeforeGameUIHandler>(), &TypeOf<GunsSelection>(),
                               &TypeOf<MapSelection_Script>(), &TypeOf<PanelController_Script>(),
                               &TypeOf<ChangeLanguage>()};
    for (const TypeInfo* type : types)
        for (const auto& [name, operation] : type->operations) {
            const std::string op = type->name + "." + name;
            if (notOnButtons.count(op))
                EXPECT_FALSE(bound.count(op)) << op << " is bound after all";
            else
                EXPECT_TRUE(bound.count(op)) << op << " is on no button";
        }
}

}  // namespace
