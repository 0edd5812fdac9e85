/*
 * Checks what a mission sets up when its scene starts: the player's start point, the kill target,
 * the enemy groups that open one after another, and the coins, loot and waypoints of the level.
 * Tests that need their own handlers assign `level` before calling Play, because the scene build
 * inside Play runs it. The handlers publish their progress in the static Constants, which the
 * checks read together with the visibility of the holders and groups. Values set in Constants
 * before Play stand for leftovers of an earlier mission; values needed during the mission are set
 * after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MissionEnemiesFixture.h"
#include "mission/CoinPickUp.h"
#include "mission/Desert_Level_Handler.h"
#include "mission/LevelHandler.h"
#include "mission/LootManager.h"
#include "mission/PointingArrowIndicating.h"
#include "mission/Waypoint.h"
#include "platform/physics/Rigidbody.h"

class LevelSetupTest : public MissionEnemiesFixture {
protected:
    void SetUp() override {
        MissionEnemiesFixture::SetUp();
        // ResetPlayer reports the map and level at error level, as the game always did.
        ExpectError("SelectedMap: ");
        ExpectError("LevelSelected: ");
    }

    // A level handler with a start point per level (point i at x = 10 i, turned i x 10
    // degrees) and `kills` as the kill targets.
    LevelHandler* MakeLevelHandler(std::vector<int> kills, int points = 20) {
        GameObject* object = Make("LevelHandler");
        // Kept inactive until the lists and references are filled, so that the handler wakes with
        // complete data.
        object->SetActive(false);
        auto* handler = object->AddComponent<LevelHandler>();
        for (int i = 0; i < points; ++i) {
            GameObject* point = Make("Start" + std::to_string(i));
            point->transform().SetPosition({10.0f * i, 0, 5});
            point->transform().SetLocalEulerAngles({0, 10.0f * i, 0});
            handler->playerPositions.push_back(&point->transform());
        }
        // The scene build makes the HUD and the player before it runs `level`, so fpsPlayer
        // already belongs to the scene being built.
        handler->mainPlayerRoot = fpsPlayer;
        handler->playerRoot = Make("PlayerRoot");
        handler->fpsCamera = &Make("FpsCamera")->transform();
        handler->levelEnemies = std::move(kills);
        object->SetActive(true);
        return handler;
    }

    // A holder whose groups hold `sizes[g]` soldiers each; holder and groups start hidden.
    GameObject* MakeHolder(const std::string& name, const std::vector<int>& sizes,
                           std::vector<Soldier>* soldiers = nullptr) {
        GameObject* holder = Make(name);
        for (size_t g = 0; g < sizes.size(); ++g) {
            GameObject* group = Make(name + " group " + std::to_string(g), &holder->transform());
            for (int i = 0; i < sizes[g]; ++i) {
                Soldier s =
                    QuietSoldier({static_cast<float>(g) * 20, 0, static_cast<float>(i) * 3});
                s.root->transform().SetParent(&group->transform());
                // Stored group by group, so one index runs through the whole holder: with sizes
                // {2, 1, 2}, soldiers 0 and 1 are in group 0, soldier 2 in group 1, and soldiers 3
                // and 4 in group 2.
                if (soldiers) soldiers->push_back(s);
            }
            group->SetActive(false);
        }
        holder->SetActive(false);
        return holder;
    }
    static Transform& Group(GameObject* holder, int g) { return holder->transform().GetChild(g); }
    static bool Shown(Transform& t) { return t.gameObject().activeSelf(); }
};

TEST_F(LevelSetupTest, LevelHandlerPlacesThePlayerAndSetsTheKillTargetPerMap) {
    struct Case {
        int map;
        int level;
        int desertLevel;
        int totalEnemies;  // 99: left as the menu set it
        bool placed;
    };
    const Case cases[] = {
        {0, 3, 0, 13, true},   // a chapter: the level's entry and start point
        {5, 19, 2, 29, true},  // the last chapter's last level
        {7, 3, 2, 12, false},  // endless: the endless level's target, the scene's position
        {6, 3, 2, 99, false},  // no playable map: nothing
    };
    LevelHandler* handler = nullptr;
    // Assigned once for all cases: FreshRun renews the scene configuration but leaves `level`
    // alone, so every Play builds a new handler and `handler` follows it.
    level = [&] {
        std::vector<int> kills;
        // Entry i holds 10 + i, so the resulting target reveals which index was read: level 3
        // gives 13, level 19 gives 29, and the endless level 2 gives 12.
        for (int i = 0; i < 20; ++i) kills.push_back(10 + i);
        handler = MakeLevelHandler(kills);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        FreshRun();
        ExpectError("SelectedMap: ");
        ExpectError("LevelSelected: ");
        Prefs::SetInt("Desert_Level_Selected", c.desertLevel);
        Prefs::SetInt("Third_Map_Level_Selected", 4);
        // Lies outside the list's range of 10 to 29, so finding 99 afterwards means that no entry
        // was taken.
        Constants::totalEnemies = 99;
        Play(c.map, c.level);
        EXPECT_EQ(LevelHandler::instance, handler);
        EXPECT_EQ(Constants::rocketfire, 10);
        EXPECT_EQ(Constants::totalEnemies, c.totalEnemies);
        EXPECT_EQ(handler->selectedMap, c.map);
        EXPECT_EQ(handler->selectedDesertLevel, c.desertLevel);
        EXPECT_EQ(handler->selectedThirdMapLevel, 4);
        // An unplaced player must still stand at (0, 0, -20), where the fixture's HUD set-up puts
        // it.
        const Vector3 expected = c.placed ? Vector3{10.0f * c.level, 0, 5} : Vector3{0, 0, -20};
        EXPECT_EQ(fpsPlayer->transform().position(), expected);
        if (c.placed) {
            for (GameObject* moved : {handler->playerRoot.Get(), &handler->fpsCamera->gameObject()})
                EXPECT_EQ(moved->transform().position(), expected) << moved->name();
            EXPECT_EQ(handler->playerRoot->transform().localRotation(),
                      Quaternion::Euler(0, 10.0f * c.level, 0));
        }
        EXPECT_TRUE(LogContains("SelectedMap: " + std::to_string(c.map)));
        EXPECT_TRUE(LogContains("LevelSelected: " + std::to_string(c.level)));
    }
}

TEST_F(LevelSetupTest, DebugModeTakesTheLevelFromTempLevelAndTempRestartReloads) {
    LevelHandler* handler = nullptr;
    level = [&] {
        handler = MakeLevelHandler({4, 5, 6, 7, 8, 9});
        handler->isDebug = true;
        handler->tempSelectedMap = 1;
    };
    Prefs::SetInt("TempLevel", 4);
    // Both arguments must lose to the debug values: the map comes from tempSelectedMap (1) and the
    // level from TempLevel (4). Entry 4 of the kill list is 8, and start point 4 stands at x = 40.
    Play(7, 0);
    EXPECT_EQ(Constants::levelSelected, 4);
    EXPECT_EQ(handler->selectedMap, 1);
    EXPECT_EQ(Constants::totalEnemies, 8);
    EXPECT_EQ(fpsPlayer->transform().position(), (Vector3{40, 0, 5}));

    // The chosen level crosses the reload through the TempLevel preference: the rebuilt handler
    // reads 2 and takes entry 2 of the kill list, which is 6.
    handler->TempRestart(2);
    StepFrames(2);
    EXPECT_EQ(Prefs::GetInt("TempLevel"), 2);
    EXPECT_EQ(builds, 2) << "the same scene loaded again";
    EXPECT_EQ(Constants::levelSelected, 2);
    EXPECT_EQ(Constants::totalEnemies, 6);
}

TEST_F(LevelSetupTest, ShortListsAreAnErrorNamingTheListAndSkipTheStep) {
    // Two kill targets and three start points are both too few for level index 7. Each lookup
    // reports its own list, so the first failure must not keep the second step from being tried.
    level = [&] { MakeLevelHandler({4, 5}, 3); };
    ExpectError("levelEnemies has no entry 7");
    ExpectError("playerPositions has no entry 7");
    Constants::totalEnemies = 99;
    Play(2, 7);
    EXPECT_EQ(Constants::totalEnemies, 99);
    EXPECT_EQ(fpsPlayer->transform().position(), (Vector3{0, 0, -20}));
}

TEST_F(LevelSetupTest, CoverGroupsOpenOneAfterAnotherUpToTheLastAndPastIt) {
    ZombiesHandler* zombies = nullptr;
    GameObject* holder = nullptr;
    std::vector<Soldier> soldiers;
    level = [&] {
        Make("Level0");  // the holder of level index 0, unused here
        holder = MakeHolder("Level1", {2, 1, 2}, &soldiers);
        zombies = Make("ZombiesHandler")->AddComponent<ZombiesHandler>();
        // The list is indexed by level, so index 0 needs a filler for the holder to answer to
        // level index 1.
        zombies->zombiesLevelPositions = {Make("Holder0"), holder};
    };
    Play(3, 1);
    // Has to follow Play, because the scene start resets the kill state. The target of 5 equals
    // the soldiers in the holder (2 + 1 + 2), so the last kill also completes the mission.
    Mission(0, 5);
    EXPECT_EQ(ZombiesHandler::instance, zombies);
    StepSeconds(0.9f);
    EXPECT_FALSE(holder->activeSelf()) << "the level comes in after 1 s of real time";
    StepSeconds(0.2f);
    ASSERT_TRUE(holder->activeSelf());
    EXPECT_TRUE(Shown(Group(holder, 0)));
    EXPECT_FALSE(Shown(Group(holder, 1)));
    EXPECT_EQ(Constants::zombiesInCover, 2);
    EXPECT_EQ(Constants::totalCovers, 3);
    EXPECT_EQ(Constants::coverIndex, 1);
    EXPECT_TRUE(ui->targetDistanceIndicator->activeSelf());

    struct Step {
        int soldier;
        int coverIndex;
        int zombiesInCover;
        int tempKillCounter;
        int shownGroup;  // -1: no new group
    };
    // coverIndex is the number of groups opened so far, and tempKillCounter the kills within the
    // current one. When the kills reach zombiesInCover and another group is left, the index rises
    // and the counter returns to 0. After the last group nothing opens, so the counter stays at 2
    // and the index at 3.
    const Step steps[] = {
        {0, 1, 2, 1, -1}, {1, 2, 1, 0, 1},   // the first group cleared: the second opens
        {2, 3, 2, 0, 2},                     // the second (one soldier) cleared: the last opens
        {3, 3, 2, 1, -1}, {4, 3, 2, 2, -1},  // the last cleared: nothing more to open
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("soldier " + std::to_string(s.soldier));
        // One blow of 500 is enough to kill, so each step adds exactly one kill.
        soldiers[static_cast<size_t>(s.soldier)].health->Damage(500, false);
        EXPECT_EQ(Constants::coverIndex, s.coverIndex);
        EXPECT_EQ(Constants::zombiesInCover, s.zombiesInCover);
        EXPECT_EQ(Constants::tempKillCounter, s.tempKillCounter);
        if (s.shownGroup >= 0) {
            EXPECT_TRUE(Shown(Group(holder, s.shownGroup)));
            EXPECT_EQ(indicator->targetpos, &Group(holder, s.shownGroup));
        }
    }
    EXPECT_EQ(Constants::killCounter, 5);
    EXPECT_EQ(CountLog("Game Complete called"), 1);

    // Asked again with no group left, it still resets the indicator and the arrow.
    GameObject* pointer = Make("Pointer");
    auto* arrow = pointer->AddComponent<PointingArrowIndicating>();
    GameObject* trigger = Make("MonsterTrigger");
    // The indicator is hidden by hand, the trigger is made after the arrow, and no frame runs
    // before the call, so the checks below show the work of ActiveNextCover itself.
    ui->targetDistanceIndicator->SetActive(false);
    zombies->ActiveNextCover();
    EXPECT_EQ(Constants::coverIndex, 3);
    EXPECT_TRUE(ui->targetDistanceIndicator->activeSelf());
    EXPECT_EQ(arrow->mT, trigger);
}

TEST_F(LevelSetupTest, OtherMapsOfTheCoverHandler) {
    struct Case {
        int map;
        bool endlessHolderShown;
    };
    for (const Case c : {Case{7, true}, Case{6, false}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        FreshRun();
        ZombiesHandler* zombies = nullptr;
        GameObject* chapterHolder = nullptr;
        GameObject* endlessHolder = nullptr;
        level = [&] {
            chapterHolder = MakeHolder("Chapter", {1});
            endlessHolder = MakeHolder("Endless", {1, 1});
            zombies = Make("ZombiesHandler")->AddComponent<ZombiesHandler>();
            // The endless holder sits at index 2 to match selectedDesertLevel, while level index 0
            // would lead to the chapter holder. Showing the wrong one therefore exposes a mixed-up
            // index.
            zombies->zombiesLevelPositions = {chapterHolder, Make("Spare"), endlessHolder};
            zombies->selectedDesertLevel = 2;
            zombies->coversNode = Screen("CoversNode");
        };
        Play(c.map, 0);
        // Runs past the 1 s opening delay, so a holder still hidden on map 6 was skipped and is
        // not merely late.
        StepSeconds(1.1f);
        EXPECT_TRUE(zombies->coversNode->activeSelf());
        EXPECT_FALSE(chapterHolder->activeSelf());
        EXPECT_EQ(endlessHolder->activeSelf(), c.endlessHolderShown);
        EXPECT_EQ(Constants::totalCovers, 0) << "no cover bookkeeping";
        EXPECT_FALSE(Shown(Group(endlessHolder, 0)));
        ui->targetDistanceIndicator->SetActive(false);
        zombies->ActiveNextCover();
        // Map 6 ignores the call; map 7 resets the indicator but has no group to open.
        EXPECT_EQ(ui->targetDistanceIndicator->activeSelf(), c.map == 7);
    }
}

TEST_F(LevelSetupTest, DebugCoverHandlerPlaysMapZero) {
    level = [&] {
        auto* zombies = Make("ZombiesHandler")->AddComponent<ZombiesHandler>();
        zombies->isDebug = true;
        zombies->zombiesLevelPositions = {MakeHolder("Level0", {1})};
    };
    // Play saves map 4 first, so the 0 read back shows that the debug handler replaced the saved
    // choice.
    Play(4, 0);
    EXPECT_EQ(Prefs::GetInt("Selected_Map"), 0);
}

TEST_F(LevelSetupTest, DesertHandlerOpensTheFirstGroupAtOnceOnEveryMap) {
    Desert_Level_Handler* desert = nullptr;
    GameObject* holder = nullptr;
    level = [&] {
        holder = MakeHolder("Level0", {1, 2});
        desert = Make("Desert")->AddComponent<Desert_Level_Handler>();
        desert->zombiesLevelPositions = {holder};
    };
    // Holder "Level0" has only two groups, so a start that kept this 5 would point past them; the
    // index must begin again and stand at 1 once the first group is open.
    Constants::coverIndex = 5;  // the last mission's progress
    Play(6, 0);
    EXPECT_EQ(Desert_Level_Handler::instance, desert);
    // No time is stepped after Play, unlike with the cover handler, whose holder appears only
    // after a delay.
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(Shown(Group(holder, 0)));
    EXPECT_EQ(indicator->targetpos, &Group(holder, 0));
    EXPECT_EQ(Constants::zombiesInCover, 1);
    EXPECT_EQ(Constants::totalCovers, 2);
    EXPECT_EQ(Constants::coverIndex, 1);
    EXPECT_TRUE(ui->targetDistanceIndicator->activeSelf());

    // Nobody dies in this test, so the counter is raised by hand to make its return to 0 visible.
    Constants::tempKillCounter = 1;
    desert->ActiveNextCover();
    EXPECT_TRUE(Shown(Group(holder, 1)));
    EXPECT_EQ(indicator->targetpos, &Group(holder, 1));
    EXPECT_EQ(Constants::zombiesInCover, 2);
    EXPECT_EQ(Constants::tempKillCounter, 0);
    EXPECT_EQ(Constants::coverIndex, 2);
}

TEST_F(LevelSetupTest, AMissingHolderIsAnErrorNamingTheListAndTheIndex) {
    level = [&] {
        auto* desert = Make("Desert")->AddComponent<Desert_Level_Handler>();
        desert->zombiesLevelPositions = {MakeHolder("Level0", {1})};
    };
    ExpectError("zombiesLevelPositions has no entry 4 (it holds 1)");
    // Level index 4 asks for a fifth holder where there is one. The zero in totalCovers shows that
    // no groups were counted after the error.
    Play(0, 4);
    EXPECT_EQ(Constants::totalCovers, 0);
}

TEST_F(LevelSetupTest, CoinPickUpPaysThePlayerOnce) {
    Prefs::SetInt("totalCoins", 500);
    GameObject* coin = Make("Coin");
    coin->AddComponent<BoxCollider>()->isTrigger = true;
    auto* pickup = coin->AddComponent<CoinPickUp>();
    GameObject* shine = Make("Shine", &coin->transform());
    GameObject* glow = Make("Glow", &coin->transform());
    GameObject* third = Make("Third", &coin->transform());
    auto mover = [&](const char* name, const char* tag) {
        GameObject* o = Make(name);
        o->SetTag(tag);
        o->transform().SetPosition({10, 0, 0});
        o->AddComponent<SphereCollider>();
        // Kinematic, so that the mover stays where the test puts it and does not fall away from
        // the coin.
        o->AddComponent<Rigidbody>()->isKinematic = true;
        return o;
    };
    // Three frames on the coin let the contact be noticed, and three frames away end it, so that a
    // second visit is a new entry and not a continued one.
    auto visit = [&](GameObject* o) {
        o->transform().SetPosition({0, 0, 0});
        StepFrames(3);
        o->transform().SetPosition({10, 0, 0});
        StepFrames(3);
    };
    // The untagged crate goes first, to show that it neither earns coins nor uses up the pickup
    // before the player arrives.
    visit(mover("Crate", "Untagged"));
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500);
    EXPECT_TRUE(pickup->enabled);

    GameObject* player = mover("Walker", "Player");
    visit(player);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 600);
    EXPECT_FALSE(shine->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    // The pickup hides only the first two children; the third shows that the coin's other children
    // are left alone.
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(pickup->enabled);
    visit(player);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 600) << "a paid coin pays no more";
}

TEST_F(LevelSetupTest, LootManagerIsOnePersistentInstanceHandingOutItsTemplates) {
    auto* first = Make("Loot")->AddComponent<LootManager>();
    // The templates build nothing, since the test tells them apart by name alone.
    first->loots = {Prefab{"Ammo", [](GameObject&) {}}, Prefab{"Medkit", [](GameObject&) {}}};
    StepFrames(1);
    EXPECT_EQ(LootManager::instance, first);
    StartMission();
    ASSERT_TRUE(LootManager::instance);
    EXPECT_EQ(LootManager::instance, first) << "kept across the scene load";

    // Held through a Ref, which tests false once its object is destroyed; a raw pointer could not
    // be checked safely after the removal.
    Ref<GameObject> second = Make("Loot again");
    second->AddComponent<LootManager>();
    StepFrames(2);
    EXPECT_FALSE(second) << "a second manager removes itself";
    EXPECT_EQ(LootManager::instance, first);

    std::set<std::string> seen;
    // The draws must turn up both names and no other. With an even pick between two templates, the
    // chance that 50 draws miss one of them is 2 in 2^50.
    for (int i = 0; i < 50; ++i) seen.insert(first->Get_Loot_Instantiate().name);
    EXPECT_EQ(seen, (std::set<std::string>{"Ammo", "Medkit"}));
    first->loots.clear();
    EXPECT_FALSE(first->Get_Loot_Instantiate()) << "no templates: nothing to leave";
}

TEST_F(LevelSetupTest, WaypointsAreInvisibleInPlay) {
    GameObject* marker = Make("Waypoint");
    auto* renderer = marker->AddComponent<Renderer>();
    marker->AddComponent<Waypoint>();
    Make("Bare")->AddComponent<Waypoint>();  // no renderer: nothing to do
    // The renderer is switched off in the first frame and not when the component is added, so it
    // is still on here.
    EXPECT_TRUE(renderer->enabled);
    StepFrames(1);
    EXPECT_FALSE(renderer->enabled);
}
