#include "scenes/GameplayScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "mission/BulletCam.h"
#include "mission/BulletMover.h"
#include "mission/EnemiesHandler.h"
#include "mission/EnemyAi.h"
#include "mission/LevelHandler.h"
#include "mission/SceneUIManager.h"
#include "mission/ZombiesHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/LevelData.h"
#include "scenes/SceneAudit.h"
#include "scenes/gameplay/HoldButton.h"
#include "state/Constants.h"

using ::testing::IsEmpty;

namespace {

class GameplaySceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        for (const GameplaySceneInfo& info : GameplayScenes()) {
            const std::string name(info.scene);
            engine().Scenes().AddToBuild(name, [name](Scene& s) { BuildGameplayScene(s, name); });
        }
        engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
        // The level handler reports the map and level it places the player for.
        ExpectError("SelectedMap: ");
        ExpectError("LevelSelected: ");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Constants::Reset();
    }

    void Start(const std::string& scene, int map, int level) {
        Prefs::SetInt("Selected_Map", map);
        Constants::levelSelected = level;
        SceneManager::LoadScene(scene);
        StepFrames(1);
    }
    // Past the cover handler's one-second wait.
    void StartAndOpen(const std::string& scene, int map, int level) {
        Start(scene, map, level);
        StepSeconds(1.2f);
    }

    static const LevelData& Level(const std::string& scene, int map, int level) {
        static std::map<std::string, SceneLevelData> files;
        if (!files.count(scene)) files.emplace(scene, *LoadLevelData(LevelDataPath(scene)));
        return files.at(scene).Group(map)->levels.at(static_cast<size_t>(level));
    }
    static GameObject& Holder(int level) {
        return *ZombiesHandler::instance->zombiesLevelPositions.at(static_cast<size_t>(level));
    }
    static GameObject& Group(int level, int group) {
        return Holder(level).transform().GetChild(group).gameObject();
    }
    // Kills a soldier with a head shot through its head hit box.
    static void HeadShot(GameObject& soldier) {
        // The body left the soldier when it woke: it follows the soldier on its own.
        auto pose = soldier.GetComponent<SoldierAnimation>();
        ASSERT_TRUE(pose && pose->myAIBodyTransform) << soldier.name();
        for (auto& box :
             pose->myAIBodyTransform->gameObject().GetComponentsInChildren<SoldierHitBox>(true))
            if (box->isHead) return box->Damage(10000);
        FAIL() << soldier.name() << " has no head hit box";
    }
    // Every soldier alive in the group, killed by a head shot.
    void ClearGroup(int level, int group) {
        std::vector<Ref<GameObject>> soldiers;
        for (Transform* child : Group(level, group).transform().Children())
            soldiers.emplace_back(&child->gameObject());
        for (auto& soldier : soldiers)
            if (soldier && soldier->activeInHierarchy()) HeadShot(*soldier);
        StepFrames(1);
    }
    void PressFakeLoadingClose() {
        ASSERT_TRUE(
            StepUntil([] { return static_cast<bool>(GameObject::Find("FakeLoadingClose")); }, 30));
        ASSERT_EQ(engine().Module<UIEventSystem>().ClickButton("FakeLoadingClose"), "");
    }
};

// The flow the first mission of a new player takes.
TEST_F(GameplaySceneTest, ChapterOneLevelOneOpensItsFirstCoverGroup) {
    StartAndOpen("DustEnvironment", 0, 0);
    ASSERT_TRUE(SceneUIManager::instance);
    EXPECT_TRUE(Holder(0).activeInHierarchy());
    EXPECT_TRUE(Group(0, 0).activeSelf());
    EXPECT_EQ(Constants::totalEnemies, Level("DustEnvironment", 0, 0).killTarget);
    EXPECT_EQ(Constants::zombiesInCover, 3);
    EXPECT_EQ(SceneUIManager::instance->killCounterText->text, "0/3");
}

// An object's subtree as text: names, shown flags, component types and local positions.
std::string Tree(const Transform& at) {
    const GameObject& object = at.gameObject();
    std::string text = object.name() + (object.activeSelf() ? "" : " (hidden)");
    for (const auto& component : object.Components()) text += " " + component->GetType().name;
    const Vector3 p = at.localPosition();
    text += " @" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    text += " {";
    for (const Transform* child : at.Children()) text += Tree(*child) + "; ";
    return text + "}";
}

// A level neither shown nor started has its scenery's and cover holder's contents built
// when first looked at; they come out as the ones built at once when it is the level
// started (the scenery's own shown flag aside).
TEST_F(GameplaySceneTest, ALevelBuiltWhenNeededMatchesTheLevelBuiltAtOnce) {
    const auto level6 = [] {
        const Transform* scenery =
            GameObject::Find("Scenery")->transform().Find("Map0Level6Scenery");
        if (!scenery) return std::string("no scenery");
        std::string text;
        for (const Transform* child : scenery->Children()) text += Tree(*child) + "\n";
        return text + Tree(Holder(5).transform());
    };
    Start("DustEnvironment", 0, 2);
    const std::string later = level6();
    Start("DustEnvironment", 0, 5);
    const std::string atOnce = level6();
    EXPECT_EQ(later, atOnce);
    EXPECT_NE(later.find("SoldierHealth"), std::string::npos) << later;
}

struct SceneCase {
    const char* label;
    const char* scene;
    int map, level;
};

class EveryGameplaySceneTest : public GameplaySceneTest,
                               public ::testing::WithParamInterface<SceneCase> {};

// Each scene starts its first and its last level of each map: the player stands on the
// level's start, the kill counter shows the level's target, the level's first group (in
// the endless mode its whole holder) is up, and nothing in the scene reports an error.
TEST_P(EveryGameplaySceneTest, StartsTheSelectedLevel) {
    const SceneCase& c = GetParam();
    StartAndOpen(c.scene, c.map, c.level);
    const LevelData& level = Level(c.scene, c.map, c.level);
    const bool endless = c.map == 7;
    EXPECT_EQ(Constants::totalEnemies, level.killTarget);
    EXPECT_EQ(SceneUIManager::instance->killCounterText->text,
              "0/" + std::to_string(level.killTarget));
    const Vector3 feet = GameObject::Find("FPS Player")->transform().position();
    EXPECT_NEAR((feet - level.start.position).magnitude(), 0, 0.2f);
    GameObject& holder = Holder(endless ? 0 : c.level);
    EXPECT_TRUE(holder.activeInHierarchy());
    EXPECT_TRUE(holder.transform().GetChild(0).gameObject().activeSelf());
    if (!endless) {
        EXPECT_EQ(Constants::zombiesInCover, static_cast<int>(level.covers[0].enemies.size()));
        EXPECT_EQ(Constants::totalCovers, static_cast<int>(level.covers.size()));
    }
    if (level.walkers) {
        ASSERT_TRUE(EnemiesHandler::instance);
        EXPECT_EQ(EnemiesHandler::instance->totalEnemiesCreated, level.walkers->alreadyCreated);
        EXPECT_EQ(static_cast<int>(GameObject::FindGameObjectsWithTag("Flesh").size()),
                  level.walkers->alreadyCreated);
    }
    EXPECT_EQ(Time::timeScale(), level.claimWeapon ? 0 : 1);
    EXPECT_EQ(GameObject::Find("ClaimWeaponPopup") != nullptr, level.claimWeapon);
    StepSeconds(5);  // soldiers wake, look, peek and fire
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryGameplaySceneTest,
                         ::testing::Values(SceneCase{"Chapter1First", "DustEnvironment", 0, 0},
                                           SceneCase{"Chapter1Last", "DustEnvironment", 0, 19},
                                           SceneCase{"Chapter3Claim", "DustEnvironment", 2, 4},
                                           SceneCase{"Chapter5Last", "DustEnvironment", 4, 19},
                                           SceneCase{"Chapter2First", "DockYard", 1, 0},
                                           SceneCase{"Chapter2Last", "DockYard", 1, 19},
                                           SceneCase{"Chapter4First", "Dust2", 3, 0},
                                           SceneCase{"Chapter4Last", "Dust2", 3, 19},
                                           SceneCase{"Chapter6First", "GamePlay", 5, 0},
                                           SceneCase{"Chapter6Crowded", "GamePlay", 5, 11},
                                           SceneCase{"EndlessFirst", "Endless_Mode", 7, 0},
                                           SceneCase{"EndlessLast", "Endless_Mode", 7, 19}),
                         [](const auto& info) { return std::string(info.param.label); });

// References a scene may leave empty: the parts of the one scene with three level groups,
// the empty weapon slot 0, and targets the game finds or sets at run time.
// References that may stay empty: the ones the game fills while it plays (the cover a
// soldier holds, the enemy it fights, the weapon out, the bodies left behind), the empty
// weapon slot 0, the rocket launcher only one gun carries, and the fields the components
// say may be empty.
const std::set<std::string> kOptional = {
    "CoverPoint.occupant",
    "SoldierTarget.currentEnemyTarget",
    "SoldierBaseAI.arrowFollow",
    "ChangeBehaviourCompanion.targetEnemyTransform",
    "EnemyAi.dead",
    "NpcDamage.deadBody",
    "BreakableObject.brokenInstance",
    "FpsPlayer.heldWeapon",
    "WeaponInventory.weaponOrder",
    "FpsWeapon.weapon",
    "FpsMovement.lookTransform",
    "FakeLoadingAdHandler.mainMenuLoading",
    "ZombiesHandler.coversNode",
    "SoldierGun.bulletSpawn",
};

class GameplaySceneAuditTest : public GameplaySceneTest,
                               public ::testing::WithParamInterface<SceneCase> {};

// Every button and event of the scene calls an operation its target binds, every
// reference the scene must set is set, and no two buttons share a name.
TEST_P(GameplaySceneAuditTest, WiringIsComplete) {
    const SceneCase& c = GetParam();
    Start(c.scene, c.map, c.level);
    const Scene& scene = SceneManager::GetActiveScene();
    EXPECT_THAT(SceneAudit::UnboundCalls(scene), IsEmpty());
    EXPECT_THAT(SceneAudit::DuplicateButtonNames(scene), IsEmpty());
    // One line per kind of gap: the same field of many enemies says the same thing.
    std::set<std::string> optional = kOptional;
    // Only the scene of three level groups has the parts that hold them.
    if (std::string(c.scene) != "DustEnvironment")
        for (const char* part : {"part1_20_Levels", "part2_20_Levels", "part3_20_Levels"})
            optional.insert(std::string("SceneUIManager.") + part);
    std::set<std::string> empty;
    for (const std::string& line : SceneAudit::EmptyReferences(scene, optional))
        empty.insert(line.substr(line.find("' ") + 2));
    EXPECT_THAT(empty, IsEmpty());
    // The held buttons' press and release lists, which the audit does not know.
    for (const auto& object : scene.Objects())
        if (object)
            if (auto hold = object->GetComponent<HoldButton>())
                for (const EventList* list : {&hold->onPress, &hold->onRelease})
                    for (const EventCall& call : list->Calls()) {
                        ASSERT_TRUE(call.target) << object->name();
                        const OperationInfo* op =
                            call.target->GetType().FindOperation(call.operation);
                        ASSERT_NE(op, nullptr) << object->name() << " calls " << call.operation;
                        EXPECT_EQ(op->arity, static_cast<int>(call.args.size())) << call.operation;
                    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameplaySceneAuditTest,
                         ::testing::Values(SceneCase{"DustEnvironment", "DustEnvironment", 2, 0},
                                           SceneCase{"DockYard", "DockYard", 1, 3},
                                           SceneCase{"Dust2", "Dust2", 3, 7},
                                           SceneCase{"GamePlay", "GamePlay", 5, 2},
                                           SceneCase{"Endless_Mode", "Endless_Mode", 7, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Clearing the first level's soldiers wins it: the victory presentation, then the fake-
// loading panel, whose close button lets the results pay 3 kills and 3 head shots.
TEST_F(GameplaySceneTest, HeadShotsOnEverySoldierWinAndPayAfterTheFakeLoading) {
    Prefs::SetInt("Unlocked_Desert_Levels0", 1);
    Prefs::SetInt("totalCoins", 500);
    StartAndOpen("DustEnvironment", 0, 0);
    ClearGroup(0, 0);
    EXPECT_EQ(Constants::killCounter, 3);
    EXPECT_EQ(Constants::headShotCounter, 3);
    EXPECT_EQ(Prefs::GetInt("Unlocked_Desert_Levels0"), 2);
    PressFakeLoadingClose();
    ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0; }, 5));
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500 + 3 * 100 + 3 * 10);
    EXPECT_TRUE(GameObject::Find("ResultsPanel"));
    EXPECT_TRUE(GameObject::Find("Next"));
    EXPECT_FALSE(GameObject::Find("GameOverDialogue"));
}

// In a level of several groups each cleared group brings in the next.
TEST_F(GameplaySceneTest, ClearedGroupsBringInTheNextOnes) {
    const LevelData& level = Level("DustEnvironment", 0, 10);
    ASSERT_GE(level.covers.size(), 2u);
    StartAndOpen("DustEnvironment", 0, 10);
    for (size_t g = 0; g + 1 < level.covers.size(); ++g) {
        EXPECT_FALSE(Group(10, static_cast<int>(g) + 1).activeSelf());
        ClearGroup(10, static_cast<int>(g));
        EXPECT_TRUE(Group(10, static_cast<int>(g) + 1).activeSelf()) << "group " << g + 2;
    }
}

// An officer of a reinforcement scene calls the next squad in as he falls, while the rest
// of his own squad still fights.
TEST_F(GameplaySceneTest, AnOfficersFallBringsTheNextSquadAtOnce) {
    const LevelData& level = Level("Dust2", 3, 7);
    ASSERT_TRUE(level.covers[0].enemies[0].callsReinforcements);
    ASSERT_GE(level.covers[0].enemies.size(), 2u);
    StartAndOpen("Dust2", 3, 7);
    EXPECT_TRUE(Group(7, 0).activeSelf());
    EXPECT_FALSE(Group(7, 1).activeSelf());
    HeadShot(Group(7, 0).transform().GetChild(0).gameObject());
    StepFrames(1);
    EXPECT_TRUE(Group(7, 1).activeSelf());
    EXPECT_EQ(Constants::coverIndex, 2);
}

// Walker deaths bring the next walker from the spawn points; the last walker falls to the
// bullet camera, which wins the mission.
TEST_F(GameplaySceneTest, WalkersComeUntilTheBulletCameraMakesTheLastKill) {
    const LevelData& level = Level("GamePlay", 5, 0);
    StartAndOpen("GamePlay", 5, 0);
    // Only walkers are killed here, one at a time; each death brings one more.
    int kills = 0;
    while (Constants::killCounter < level.killTarget - 1) {
        auto walkers = Object::FindObjectsOfType<EnemyAi>();
        ASSERT_FALSE(walkers.empty()) << "after " << kills << " kills";
        walkers.front()->Die();
        StepFrames(2);
        ++kills;
        EXPECT_EQ(EnemiesHandler::instance->totalEnemiesCreated,
                  std::min(level.walkers->alreadyCreated + kills, level.killTarget));
    }
    auto last = Object::FindObjectsOfType<EnemyAi>();
    ASSERT_FALSE(last.empty());
    auto projectile = Object::FindObjectOfType<BulletMover>();
    ASSERT_TRUE(projectile);
    const Vector3 walker = last.front()->transform().position();
    last.front()->enabled = false;
    BulletCam::Launch(*projectile, walker + Vector3(0, 1.2f, -20), walker + Vector3(0, 1.2f, 0));
    ASSERT_TRUE(StepUntil([&] { return Constants::killCounter == level.killTarget; }, 10));
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(GameObject::Find("YouWonDialogue")); }, 5));
}

// In the endless mode walking back into the extraction zone ends the fight as a victory.
TEST_F(GameplaySceneTest, TheEndlessExtractionZoneIsAVictory) {
    StartAndOpen("Endless_Mode", 7, 0);
    Ref<GameObject> zone = GameObject::Find("ExtractionZone");
    ASSERT_TRUE(zone);
    GameObject::Find("FPS Player")->transform().SetPosition(zone->transform().position());
    ASSERT_TRUE(StepUntil([this] { return LogContains("calling game over from here"); }, 2));
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(GameObject::Find("YouWonDialogue")); }, 5));
}

TEST_F(GameplaySceneTest, AMissingLevelFileLeavesAnEmptySceneAndSaysWhy) {
    const std::filesystem::path dir = dataDir() / "content";
    std::filesystem::create_directories(dir / "levels");
    setenv("SNIPER_CONTENT_DIR", dir.c_str(), 1);
    ExpectError("Gameplay scene \"DockYard\" has no levels: ");
    Start("DockYard", 1, 0);
    unsetenv("SNIPER_CONTENT_DIR");
    EXPECT_TRUE(LogContains((dir / "levels" / "DockYard.json").string()));
    EXPECT_FALSE(SceneUIManager::instance);
    EXPECT_TRUE(GameObject::Find("Main Camera"));
}

}  // namespace
