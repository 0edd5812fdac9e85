/*
 * Steps the engine frame by frame and checks when a requested scene becomes active, which objects
 * live through the change and which requests are dropped. The fixture registers two scenes of one
 * probe object apiece, and probes write their callbacks to a journal shared through a static
 * pointer. A load call is only a request: the scene changes while frames are stepped, so the tests
 * request, step and then assert.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using ::testing::ElementsAre;

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::sink = &journal;
        engine().Scenes().AddToBuild("Menu", [](Scene&) { MakeProbe("menuThing"); });
        engine().Scenes().AddToBuild("Level", [](Scene&) { MakeProbe("levelThing"); });
        engine().Scenes().SetLoadFrames(5);
    }
    void TearDown() override {
        // The sink is static and outlives the fixture, so a pointer left here would lead to a
        // destroyed journal.
        Probe::sink = nullptr;
        EngineFixture::TearDown();
    }
    Journal journal;
};

TEST_F(SceneManagerTest, ImmediateLoadReplacesTheSceneInTheNextFrame) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    Ref<GameObject> menuThing = GameObject::Find("menuThing");
    ASSERT_TRUE(menuThing);

    // Drops the entries of the first load, such as menuThing waking, so the list below holds the
    // swap alone.
    journal.clear();
    SceneManager::LoadScene("Level");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_FALSE(menuThing);  // a Ref into the old scene reads null
    // The order matters: the old scene is disabled and destroyed before anything in the new one
    // wakes.
    EXPECT_THAT(Only(journal, {"OnDisable", "OnDestroy", "Awake"}),
                ElementsAre("menuThing.OnDisable", "menuThing.OnDestroy", "levelThing.Awake"));
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoads) {
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    Probe* keeper = MakeProbe("keeper");
    Object::DontDestroyOnLoad(&keeper->gameObject());
    Ref<Probe> ref(keeper);
    SceneManager::LoadScene("Level");
    StepFrames(2);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(GameObject::Find("keeper"));
    EXPECT_FALSE(GameObject::Find("menuThing"));
}

TEST_F(SceneManagerTest, HeldBackgroundLoadWaitsAtNinetyPercentUntilReleased) {
    auto load = SceneManager::LoadSceneAsync("Level");
    load->allowSceneActivation = false;
    Time::SetTimeScale(0);  // background loads go on whatever the time scale
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        StepFrames(1);
        progress.push_back(load->progress());
    }
    // The five load frames share the 0.9: one frame gives 0.9 / 5 = 0.18, the fifth reaches 0.9,
    // and the three after it add nothing.
    EXPECT_FLOAT_EQ(progress[0], 0.18f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FLOAT_EQ(progress[7], 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");

    load->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
}

TEST_F(SceneManagerTest, ImmediateLoadCancelsAnUnreleasedHeldLoad) {
    auto held = SceneManager::LoadSceneAsync("Level");
    held->allowSceneActivation = false;
    // Six frames are one more than the load needs, so it is waiting only for its release when the
    // immediate load arrives.
    StepFrames(6);
    SceneManager::LoadScene("Menu");
    StepFrames(3);
    EXPECT_TRUE(held->isCancelled());
    EXPECT_FALSE(held->isDone());
    // A release that comes after the cancellation must not bring the load back.
    held->allowSceneActivation = true;
    StepFrames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(SceneManagerTest, UnknownSceneLogsAClearErrorAndChangesNothing) {
    ExpectError(
        "Scene 'Nowhere' couldn't be loaded because it has not been added to the build list");
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    SceneManager::LoadScene("Nowhere");
    // An unknown name still returns an operation, already cancelled when it is read, so callers
    // can use the result without a null check.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    StepFrames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_TRUE(op->isCancelled());
    EXPECT_EQ(CountLog("'Nowhere' couldn't be loaded"), 2);
}
