/*
 * Tests how EnemiesHandler starts a level and feeds it walkers: the kill target, the limit on
 * walkers alive, the delay on some levels and the end of spawning. MakeWaves builds nothing
 * itself; it stores a builder in `level`, which runs during Play, so `waves` and `spawnPoints` can
 * be used only after that. The tests then call InstantiateEnemy or let a walker die, and compare
 * totalEnemiesCreated with the walkers found in the scene. Loops over cases call FreshRun in each
 * pass, so that counts and objects of one case don't reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionEnemiesFixture.h"

class EnemyWavesTest : public MissionEnemiesFixture {
protected:
    EnemiesHandler* waves = nullptr;
    GameObject* spawnPoints = nullptr;

    // The handler with `points` spawn points (point i at x = 5 i) for the played level and
    // `placed` walkers already in the scene.
    void MakeWaves(int levelIndex, int points, int placed) {
        // Captures the parameters by value because the builder runs after MakeWaves has returned,
        // when references to them would dangle.
        level = [=, this] {
            waves = Make("EnemiesHandler")->AddComponent<EnemiesHandler>();
            waves->enemiesModel = WalkerPrefab();
            // Both lists are looked up by level index, so they need an entry for each index from 0
            // to 19, not just for the played one.
            for (int l = 0; l < 20; ++l) {
                GameObject* holder = Screen("Spawns" + std::to_string(l));
                if (l == levelIndex) spawnPoints = holder;
                waves->enemiesLevelPositions.push_back(holder);
                waves->enemiesAlreadyCreated.push_back(l == levelIndex ? placed : 0);
            }
            // The order of the children is the spawn order: with 2 walkers already created, the
            // next one takes Point2 at x = 10.
            for (int i = 0; i < points; ++i)
                Make("Point" + std::to_string(i), &spawnPoints->transform())
                    ->transform()
                    .SetLocalPosition({5.0f * i, 0, 0});
        };
    }
    // `count` objects tagged "Flesh" standing in for walkers alive.
    void Alive(int count) {
        for (int i = 0; i < count; ++i) Make("Alive" + std::to_string(i))->SetTag("Flesh");
    }
    static int Walkers() { return static_cast<int>(Object::FindObjectsOfType<EnemyAi>().size()); }
};

TEST_F(EnemyWavesTest, KillTargetComesFromTheTableWhateverWasSetBefore) {
    struct Case {
        int levelIndex;
        int target;
        int enemieslength;
    };
    const Case cases[] = {{0, 4, 3},   {1, 6, 3},   {6, 5, 3},   {9, 15, 3},  {10, 7, 3},
                          {11, 12, 5}, {13, 15, 3}, {14, 20, 3}, {17, 20, 3}, {19, 20, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        FreshRun();
        MakeWaves(c.levelIndex, 2, 1);
        // 99 is no target in the table and the scores are not zero, so the checks below fail if
        // the start leaves one of these values as it was.
        Constants::totalEnemies = 99;  // the menu's preset
        Score(3, 2);
        Play(0, c.levelIndex);
        EXPECT_EQ(EnemiesHandler::instance, waves);
        EXPECT_EQ(Constants::totalEnemies, c.target);
        EXPECT_EQ(waves->enemieslength, c.enemieslength);
        EXPECT_EQ(Constants::killCounter, 0);
        EXPECT_EQ(Constants::headShotCounter, 0);
        EXPECT_EQ(waves->totalEnemiesCreated, 1);
        EXPECT_TRUE(spawnPoints->activeSelf());
        EXPECT_TRUE(LogContains("total enemies created 1 total is " + std::to_string(c.target)));
    }
}

TEST_F(EnemyWavesTest, ANewWalkerComesOnlyWhileFewEnoughAreAlive) {
    struct Case {
        int levelIndex;
        int alive;
        bool spawns;
    };
    // The rows sit on both sides of the limit: a spawn is allowed with up to 3 alive, or up to 5
    // on level index 11, whose enemieslength is 5 in the table above.
    const Case cases[] = {{3, 3, true}, {3, 4, false}, {11, 5, true}, {11, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex) + ", " +
                     std::to_string(c.alive) + " alive");
        FreshRun();
        MakeWaves(c.levelIndex, 8, 2);
        Play(0, c.levelIndex);
        Alive(c.alive);
        waves->InstantiateEnemy();
        EXPECT_EQ(Walkers(), c.spawns ? 1 : 0);
        EXPECT_EQ(waves->totalEnemiesCreated, c.spawns ? 3 : 2);
        if (c.spawns) {
            auto walker = Object::FindObjectOfType<EnemyAi>();
            EXPECT_EQ(walker->transform().position(), (Vector3{10, 0, 0}))
                << "at the first unused spawn point";
            EXPECT_EQ(walker->transform().rotation(), Quaternion::identity());
        }
    }
}

TEST_F(EnemyWavesTest, SpawningEndsAtTheKillTarget) {
    // A target of 4 with 3 placed leaves room for one spawn: the first request raises the count to
    // 4, and the second finds 4 of 4 and adds nothing.
    MakeWaves(0, 8, 3);
    Play(0, 0);  // 4 kills win level index 0
    waves->InstantiateEnemy();
    EXPECT_EQ(waves->totalEnemiesCreated, 4);
    waves->InstantiateEnemy();
    EXPECT_EQ(waves->totalEnemiesCreated, 4);
    EXPECT_EQ(Walkers(), 1);
    // Each request logs the counts it found, before spawning.
    EXPECT_EQ(CountLog("total enemies created 3 total is 4"), 2) << "at start and at the first";
    EXPECT_EQ(CountLog("total enemies created 4 total is 4"), 1);
}

TEST_F(EnemyWavesTest, ReplacementsOnLevelsSevenToNineWaitThreeGameSeconds) {
    struct Case {
        int levelIndex;
        bool delayed;
    };
    for (const Case c :
         {Case{6, false}, Case{7, true}, Case{8, true}, Case{9, true}, Case{10, false}}) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        FreshRun();
        MakeWaves(c.levelIndex, 8, 0);
        Play(0, c.levelIndex);
        waves->InstantiateEnemy();
        EXPECT_EQ(Walkers(), c.delayed ? 0 : 1);
        if (!c.delayed) continue;
        // The wait collects 2 + 0.9 = 2.9 s of game time, just short of 3, and 0.2 s more takes it
        // past. The 5 s at time scale 0 add nothing.
        StepSeconds(2);
        Time::SetTimeScale(0);  // paused: the wait stands still
        StepSeconds(5);
        EXPECT_EQ(Walkers(), 0);
        Time::SetTimeScale(1);
        StepSeconds(0.9f);
        EXPECT_EQ(Walkers(), 0);
        StepSeconds(0.2f);
        EXPECT_EQ(Walkers(), 1);
    }
}

TEST_F(EnemyWavesTest, AWalkerDeathBringsTheNextWalker) {
    MakeWaves(2, 8, 1);
    Walker first;
    // `old` is a copy because `level` is overwritten next. The new builder runs it first, then
    // adds a real walker for the one counted as placed; `first` is captured by reference so that
    // the test can use it after Play.
    auto old = level;
    level = [&, old] {
        old();
        first = MakeWalker({0, 0, 0});
    };
    Play(0, 2);  // 7 kills win
    first.ai->Die();
    EXPECT_EQ(Constants::killCounter, 1);
    EXPECT_EQ(waves->totalEnemiesCreated, 2);
    // The replacement is counted during Die(), but the search for walkers waits a frame so that
    // the dead one is gone.
    StepFrames(1);
    auto walkers = Object::FindObjectsOfType<EnemyAi>();
    ASSERT_EQ(walkers.size(), 1u) << "the dead walker is gone, its replacement is here";
    EXPECT_EQ(walkers[0]->transform().position(), (Vector3{5, 0, 0}));
}

TEST_F(EnemyWavesTest, ShortListsAndUsedUpSpawnPointsAreErrorsNamingThem) {
    MakeWaves(4, 1, 1);
    auto old = level;
    level = [&, old] {
        old();
        // Three entries cover indexes 0 to 2, so the lookup for level index 4 fails and reports an
        // error.
        waves->enemiesAlreadyCreated.resize(3);
    };
    ExpectError("enemiesAlreadyCreated has no entry 4 (it holds 3)");
    ExpectError("spawn points (children of 'Spawns4') has no entry 0 (it holds 1)");
    ExpectError("spawn points (children of 'Spawns4') has no entry 1 (it holds 1)");
    Play(0, 4);
    EXPECT_EQ(waves->totalEnemiesCreated, 0) << "kept at its start value";
    // A count of 1 makes the next request ask for point 1, past the single point there is, so it
    // makes no walker and leaves the count alone.
    waves->totalEnemiesCreated = 1;
    waves->InstantiateEnemy();
    EXPECT_EQ(Walkers(), 0);
    EXPECT_EQ(waves->totalEnemiesCreated, 1);
}
