/*
 * Drives a loading panel that freezes game time, counts down on real time, then offers its close
 * button, and that swaps ad banners as it shows and hides. The fixture builds the panel hidden, so
 * a test can set its fields and start the ad manager before Show activates it. Later frames
 * advance the countdown, and the simulated ad network tells which banner is on screen. The ad
 * manager and the menu handler keep static state, which is cleared around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EngineFixture.h"
#include "frontend/BeforeGameUIHandler.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/AdsService.h"
#include "platform/services/ConsentController.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "startup/FakeLoadingAdHandler.h"
#include "state/Constants.h"

// Counts the panel's scene-bound calls.
class PanelProbe : public Behaviour {
    COMPONENT(PanelProbe)
public:
    // Registers both methods under string names, which is how AddCall(probe, "Shown") can refer to
    // them.
    static void Describe(TypeBuilder<PanelProbe>& t) {
        t.Op("Shown", &PanelProbe::Shown).Op("Hidden", &PanelProbe::Hidden);
    }
    int shown = 0, hidden = 0;
    void Shown() { ++shown; }
    void Hidden() { ++hidden; }
};

class FakeLoadingAdHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        // This state is static and does not end with an engine, so it is cleared on both sides of
        // a test.
        AdsManagerWrapper::ResetClassState();
        BeforeGameUIHandler::ResetClassState();
    }
    void TearDown() override {
        AdsManagerWrapper::ResetClassState();
        BeforeGameUIHandler::ResetClassState();
        EngineFixture::TearDown();
    }

    // A hidden panel with its countdown display and close button.
    FakeLoadingAdHandler* MakePanel(float seconds, bool disableAuto = false) {
        GameObject* object = Make("FakeLoading");
        // The object is made inactive before the component is added, so the enable step waits for
        // Show and finds the fields below already wired.
        object->SetActive(false);
        panel = object->AddComponent<FakeLoadingAdHandler>();
        panel->timeToEnable_Cross_BTN = seconds;
        panel->disableAuto = disableAuto;
        panel->time_GB = Make("Time", &object->transform());
        panel->time_GB->SetActive(false);
        panel->cross_Btn_GB = Make("Cross", &object->transform());
        panel->timeText = Make("TimeText", &panel->time_GB->transform())->AddComponent<Text>();
        panel->timeFillImage =
            Make("TimeFill", &panel->time_GB->transform())->AddComponent<Image>();
        // Starts empty, so the fill tests measure growth from 0.
        panel->timeFillImage->fillAmount = 0;
        return panel;
    }
    void Show() { panel->gameObject().SetActive(true); }
    bool PanelVisible() { return panel->gameObject().activeSelf(); }
    bool CrossShown() { return panel->cross_Btn_GB->activeSelf(); }

    // The persistent ad manager of the start-up scene, initialized.
    void StartAds() {
        GameObject* object = Make("AdsManager");
        auto* consent = object->AddComponent<ConsentController>();
        auto* ads = object->AddComponent<AdsManagerWrapper>();
        ads->_consentController = consent;
        // Banner requests need an initialized manager, so the helper steps frames until the flag
        // is set.
        ASSERT_TRUE(StepUntil([] { return AdsManagerWrapper::_isInitialized == true; }, 1));
    }
    SimulatedAdNetwork& sim() { return engine().Module<AdsService>().Simulation(); }
    // Steps three frames first, because a requested banner is not on screen at once. The result is
    // empty when the network holds no banner.
    std::optional<BannerOnScreen> BannerAfterLoad() {
        StepFrames(3);
        return sim().CurrentBanner();
    }

    FakeLoadingAdHandler* panel = nullptr;
};

// The countdown ends when the whole seconds left reach 0. With 0.5 s that is already so after one
// frame, as about 0.48 truncates to 0.
TEST_F(FakeLoadingAdHandlerTest, AHalfSecondPanelOffersItsCloseButtonOnItsFirstFrame) {
    for (bool disableAuto : {false, true}) {
        SCOPED_TRACE(disableAuto);
        // The first pass leaves its panel open and the game frozen, so the second needs a new
        // engine.
        RestartEngine();
        MakePanel(0.5f, disableAuto);
        Show();
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(panel->time_GB->activeSelf());
        EXPECT_FALSE(CrossShown());
        StepFrames(1);
        EXPECT_FALSE(panel->time_GB->activeSelf());
        EXPECT_TRUE(CrossShown());
        // With disableAuto set the panel hides itself when the countdown ends, which also restores
        // the time scale to 1. Without it the panel stays and the game remains frozen until the
        // panel is hidden.
        EXPECT_EQ(PanelVisible(), !disableAuto);
        EXPECT_EQ(Time::timeScale(), disableAuto ? 1.0f : 0.0f);
    }
}

// Each frame the fill grows by all the real time since the panel showed, not by the
// frame's own: after n frames it holds dt * n * (n + 1) / 2.
TEST_F(FakeLoadingAdHandlerTest, TheFillGrowsByTheAccumulatedTimeEachFrame) {
    MakePanel(5);
    Show();
    ASSERT_EQ(panel->timeFillImage->fillAmount, 0.0f);
    for (int n = 1; n <= 6; ++n) {
        StepFrames(1);
        // For n = 3 the times added are 1, 2 and 3 frames, so the fill holds six frames' worth.
        EXPECT_NEAR(panel->timeFillImage->fillAmount, kFrame * n * (n + 1) / 2, 1e-5) << n;
    }
}

TEST_F(FakeLoadingAdHandlerTest, TheCountdownRunsOnRealTimeWhileTheGameIsFrozen) {
    MakePanel(5);
    Show();
    StepFrames(1);
    // The label truncates: 5 s less one frame is about 4.98, shown as "4".
    EXPECT_EQ(panel->timeText->text, "4");
    EXPECT_FALSE(CrossShown());
    StepSeconds(3.85f);  // 3.87 s in
    // 5 - 3.87 leaves 1.13 s, shown as "1", so the close button must still be hidden.
    EXPECT_EQ(panel->timeText->text, "1");
    EXPECT_FALSE(CrossShown());
    // At 60 frames a second the growing steps pass 1 on frame 11 (66 / 60), after less than 0.2 s,
    // and the value stays capped at 1.
    EXPECT_EQ(panel->timeFillImage->fillAmount, 1.0f) << "the fill is full well before the end";
    EXPECT_EQ(Time::time(), 0.0f) << "no game time passed";
    StepSeconds(0.2f);  // past 4 s
    // About 4.07 s in, 0.93 s is left and truncates to 0. The button therefore appears roughly a
    // second before the nominal 5 s.
    EXPECT_TRUE(CrossShown());
    EXPECT_FALSE(panel->time_GB->activeSelf());
    EXPECT_EQ(panel->timeText->text, "0");
    EXPECT_TRUE(PanelVisible());
}

TEST_F(FakeLoadingAdHandlerTest, EachShowingAndHidingRunsItsSceneCalls) {
    MakePanel(3);
    // The probe sits on an object of its own, so hiding the panel does not deactivate it.
    PanelProbe* probe = Make("Probe")->AddComponent<PanelProbe>();
    panel->onEnable.AddCall(probe, "Shown");
    panel->onDisable.AddCall(probe, "Hidden");
    Show();
    StepFrames(10);
    panel->gameObject().SetActive(false);
    Show();
    EXPECT_EQ(probe->shown, 2);
    EXPECT_EQ(probe->hidden, 1);
    // No frame has run since the second Show, so the full 3 s must still be there.
    EXPECT_EQ(panel->time, 3.0f) << "a new showing restarts the countdown";
    EXPECT_FALSE(CrossShown());
}

TEST_F(FakeLoadingAdHandlerTest, ShowingPutsTheMediumRectangleAtTheBottomLeft) {
    // The manager has to be ready before Show, because showing the panel is what requests the
    // rectangle.
    StartAds();
    MakePanel(3);
    Show();
    std::optional<BannerOnScreen> banner = BannerAfterLoad();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->size, AdSize::MediumRectangle);
    EXPECT_EQ(banner->position, AdPosition::BottomLeft);
    EXPECT_TRUE(banner->shown);
}

TEST_F(FakeLoadingAdHandlerTest, LeavingThePanelInTheMenuRestoresTheBannerOfTheScreenBelow) {
    // None means that a banner still exists in the network but is not visible; the other two name
    // the banner that must be back on screen.
    enum class Expect { None, TopBanner, Rectangle };
    struct Case {
        const char* name;
        const char* scene;
        bool mapShown;
        bool bothLoadingPanels;
        bool menuLoadingShown;
        Expect banner;
    };
    // The cases fix the precedence. Outside MainMenu nothing is restored, whatever is shown. In
    // the menu, both loading panels together suppress the banner even over the map, and the map
    // wins over the menu's loading panel.
    const Case cases[] = {
        {"over the map screen", "MainMenu", true, false, false, Expect::TopBanner},
        {"over the map with both loading panels", "MainMenu", true, true, false, Expect::None},
        {"over the menu's loading panel", "MainMenu", false, false, true, Expect::Rectangle},
        {"over the map and the loading panel", "MainMenu", true, false, true, Expect::TopBanner},
        {"over another menu screen", "MainMenu", false, false, false, Expect::None},
        {"in a mission", "GamePlay", true, false, true, Expect::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        // Restarting the engine does not clear static state, so a manager left from the previous
        // case must be dropped before StartAds waits for the flag.
        AdsManagerWrapper::ResetClassState();
        BeforeGameUIHandler::ResetClassState();
        // Started before the scene load, so the banner calls at the end depend on the manager
        // outliving the scene change.
        StartAds();
        engine().Scenes().AddToBuild(c.scene, [](Scene&) {});
        SceneManager::LoadScene(c.scene);
        StepFrames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), c.scene);

        GameObject* holder = Make("Menu");
        holder->SetActive(false);  // only its screens matter here
        BeforeGameUIHandler* menu = holder->AddComponent<BeforeGameUIHandler>();
        // The holder stays inactive, so the test sets the shared instance itself.
        BeforeGameUIHandler::instance = menu;
        menu->MapSelection = Make("MapSelection");
        menu->MapSelection->SetActive(c.mapShown);
        menu->loading2 = Make("Loading2");
        menu->loadingImage = Make("LoadingImage");
        menu->loading2->SetActive(c.bothLoadingPanels);
        menu->loadingImage->SetActive(c.bothLoadingPanels);
        MakePanel(3);
        panel->mainMenuLoading = Make("MainMenuLoading");
        panel->mainMenuLoading->SetActive(c.menuLoadingShown);

        Show();
        StepFrames(5);
        // Hiding the panel is the step under test: it unfreezes the game and picks the banner from
        // the screens set up above.
        panel->gameObject().SetActive(false);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        std::optional<BannerOnScreen> banner = BannerAfterLoad();
        ASSERT_TRUE(banner);
        if (c.banner == Expect::None) {
            EXPECT_FALSE(banner->visible);
            // Size and position do not matter for a banner that is not visible.
            continue;
        }
        EXPECT_TRUE(banner->shown);
        EXPECT_EQ(banner->size,
                  c.banner == Expect::TopBanner ? AdSize::Banner : AdSize::MediumRectangle);
        EXPECT_EQ(banner->position,
                  c.banner == Expect::TopBanner ? AdPosition::Top : AdPosition::BottomLeft);
    }
}
