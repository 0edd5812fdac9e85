/*
 * Tests the loading panel shown before gameplay: which scene and analytics event it picks, and how
 * its bar and labels move. The choice comes from the stored "Selected_Map" and the static selected
 * level, both read when the panel is activated, so tests set them first. The event goes out at
 * once, while the scene follows 1.5 s later, either by releasing the menu's held preload or by a
 * load of its own. A map number that matches no scene leaves the bar running alone, which the
 * label tests use.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "frontend/BeforeGameUIHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AnalyticsService.h"
#include "startup/LoadingOffScript.h"
#include "startup/SceneList.h"
#include "startup/loadingtext.h"
#include "state/Constants.h"

class loadingtextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Begin();
    }
    void TearDown() override {
        // The handler's static preload belongs to this engine, so it is dropped before the engine
        // goes.
        BeforeGameUIHandler::ResetClassState();
        EngineFixture::TearDown();
    }

    // A fresh run: every gameplay scene in the build, counting how often each is built.
    void Begin() {
        Constants::Reset();
        BeforeGameUIHandler::ResetClassState();
        builds.clear();
        // The lambda holds the fixture pointer and a view of the name, not a copy, so both the
        // fixture and the text behind the list must outlive the engine's use of it.
        for (std::string_view name : SceneList::kBuildOrder)
            engine().Scenes().AddToBuild(std::string(name),
                                         [this, name](Scene&) { ++builds[std::string(name)]; });
    }

    // A hidden loading panel: the bar, its two labels and the component.
    GameObject* MakePanel() {
        GameObject* panel = Make("LoadingPanel");
        panel->SetActive(false);
        bar = panel->AddComponent<Image>();
        // Half full on purpose: showing the panel has to set the bar back to 0.
        bar->fillAmount = 0.5f;
        loader = panel->AddComponent<loadingtext>();
        loader->text = Make("Percent", &panel->transform())->AddComponent<Text>();
        loader->textNormal = Make("Status", &panel->transform())->AddComponent<Text>();
        loader->textNormal->text = "scene";
        return panel;
    }
    // The menu's held preload of "DustEnvironment", as it stands 0.2 s after the menu starts.
    void Preload() {
        BeforeGameUIHandler::asyncOperation = SceneManager::LoadSceneAsync("DustEnvironment");
        // Keeps the loaded scene from becoming active until the panel sets this to true.
        BeforeGameUIHandler::asyncOperation->allowSceneActivation = false;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : engine().Module<AnalyticsService>().Events())
            names.push_back(e.name);
        return names;
    }

    std::map<std::string, int> builds;
    Image* bar = nullptr;
    loadingtext* loader = nullptr;
};

TEST_F(loadingtextTest, TheSelectedMapChoosesTheEventAndTheSceneAfterOneAndAHalfSeconds) {
    struct Case {
        int map;
        int level;
        const char* event;  // empty: none
        const char* scene;  // empty: nothing loads
    };
    // Map and level count from 0 but are reported from 1: map 4 with level 9 gives
    // "Chapter_5_Level_10_Started". Maps 0, 2 and 4 use the preloaded scene, the others load their
    // own. Map 7 reports no level, and 6 and -1 match nothing.
    const Case cases[] = {
        {0, 0, "Chapter_1_Level_1_Started", "DustEnvironment"},
        {1, 4, "Chapter_2_Level_5_Started", "DockYard"},
        {2, 0, "Chapter_3_Level_1_Started", "DustEnvironment"},
        {3, 4, "Chapter_4_Level_5_Started", "Dust2"},
        {4, 9, "Chapter_5_Level_10_Started", "DustEnvironment"},
        {5, 19, "Chapter_6_Level_20_Started", "GamePlay"},
        {6, 0, "", ""},
        {7, 2, "EndlessMode_Started", "Endless_Mode"},
        {-1, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        RestartEngine();
        Begin();
        // Remembered so that the cases that load nothing can be checked against it.
        const std::string startScene = SceneManager::ActiveSceneName();
        Prefs::SetInt("Selected_Map", c.map);
        Constants::levelSelected = c.level;
        Preload();
        GameObject* panel = MakePanel();
        panel->SetActive(true);
        // Checked before any frame runs, so the event must come from the activation itself.
        EXPECT_EQ(Events(), std::string(c.event).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.event});

        StepSeconds(1.45f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), startScene);
        EXPECT_FALSE(BeforeGameUIHandler::asyncOperation->allowSceneActivation)
            << "the preload is released no earlier than 1.5 s after the panel shows";
        // Brings the total to 1.65 s, past the 1.5 s wait.
        StepSeconds(0.2f);
        const std::string expected = std::string(c.scene).empty() ? startScene : c.scene;
        EXPECT_EQ(SceneManager::ActiveSceneName(), expected);
        int loads = 0;
        for (const auto& [scene, count] : builds) loads += count;
        // Exactly one scene may be built. This catches a chapter scene loaded a second time beside
        // its preload, and a held preload that is built although another map was chosen.
        EXPECT_EQ(loads, std::string(c.scene).empty() ? 0 : 1);
    }
}

TEST_F(loadingtextTest, WithoutAPreloadTheChapterSceneStillLoads) {
    Prefs::SetInt("Selected_Map", 0);
    MakePanel()->SetActive(true);
    StepSeconds(1.7f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "DustEnvironment");
    // With no preload to release, the panel logs this and loads the scene itself.
    EXPECT_TRUE(LogContains("loadingtext: no preload of DustEnvironment to release"));
}

TEST_F(loadingtextTest, ASecondShowingOfThePanelLoadsNothingMore) {
    Prefs::SetInt("Selected_Map", 7);
    GameObject* panel = MakePanel();
    Object::DontDestroyOnLoad(panel);  // kept, so it can be shown again after its load
    panel->SetActive(true);
    StepSeconds(1.6f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Endless_Mode");
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(bar->fillAmount, 0.0f) << "each showing restarts the bar";
    // Twice the usual wait, so a second load would have shown up by now.
    StepSeconds(3);
    EXPECT_EQ(builds["Endless_Mode"], 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"EndlessMode_Started"});
}

TEST_F(loadingtextTest, TheLabelsShowTheTruncatedPercentageAndItsStatusWord) {
    struct Case {
        float fill;
        const char* percent;
        const char* status;
    };
    // The values sit on both sides of each boundary. The percentage is cut, not rounded, so 0.335
    // gives 33 and 0.679 gives 67. The status word changes at 1, 34 and 68 percent, and 0.005
    // still counts as 0.
    const Case cases[] = {
        {0.0f, "0%", "scene"},  // 0 leaves the status as it was
        {0.005f, "0%", "scene"},
        {0.01f, "1%", "Loading..."},
        {0.335f, "33%", "Loading..."},
        {0.34f, "34%", "Downloading..."},
        {0.679f, "67%", "Downloading..."},
        {0.68f, "68%", "Please wait..."},
        {0.999f, "99%", "Please wait..."},
    };
    Prefs::SetInt("Selected_Map", 6);  // nothing loads
    GameObject* panel = MakePanel();
    // At speed 0 the component does not move the bar, so it keeps the value each case sets.
    loader->speed = 0;
    panel->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        // Put back each time, so a word left by the previous case cannot pass for this one's.
        loader->textNormal->text = "scene";
        bar->fillAmount = c.fill;
        StepFrames(1);
        EXPECT_EQ(loader->text->text, c.percent);
        EXPECT_EQ(loader->textNormal->text, c.status);
    }
}

TEST_F(loadingtextTest, AFullBarIsShownOnceAndThenLeftAlone) {
    Prefs::SetInt("Selected_Map", 6);
    MakePanel()->SetActive(true);
    StepFrames(1);  // 300 fill units per second fill the bar in one frame
    // One frame adds 300 / 60 = 5, which is capped at 1.
    EXPECT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(loader->text->text, "100%");
    EXPECT_EQ(loader->textNormal->text, "Please wait...");
    // Marker texts: if the component still wrote its labels after the full bar was shown, they
    // would be overwritten.
    loader->text->text = "kept";
    loader->textNormal->text = "kept";
    StepFrames(2);
    EXPECT_EQ(loader->text->text, "kept");
    EXPECT_EQ(loader->textNormal->text, "kept");
}

TEST_F(loadingtextTest, TheBarFillsOnGameTime) {
    Prefs::SetInt("Selected_Map", 6);
    GameObject* panel = MakePanel();
    loader->speed = 0.6f;
    panel->SetActive(true);
    // Set after the panel is shown, so the ten frames that follow pass with no game time and must
    // leave the bar empty.
    Time::SetTimeScale(0);
    StepFrames(10);
    EXPECT_EQ(bar->fillAmount, 0.0f);
    Time::SetTimeScale(1);
    StepFrames(30);  // half a second
    // 0.6 units per second over 0.5 s of game time gives 0.3; the frozen frames add nothing.
    EXPECT_NEAR(bar->fillAmount, 0.3f, 1e-4f);
}

// Uses its own engine instead of the fixture and steps no frames, so both events must come
// straight from activation.
TEST(LoadingOffScriptTest, EachShowingReportsTheLoadingBeforeGameplay) {
    Engine engine;
    GameObject* panel = GameObject::Create("LoadingBeforeGamePlay");
    // The object is already active here, so adding the component reports the first event; hiding
    // and showing it again gives the second.
    panel->AddComponent<LoadingOffScript>();
    panel->SetActive(false);
    panel->SetActive(true);
    const auto& events = engine.Module<AnalyticsService>().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Loading_Before_GamePlay");
    EXPECT_EQ(events[1].name, "Loading_Before_GamePlay");
}
