/*
 * Checks how the ads manager starts up against a simulated ads SDK: when consent lets the SDK
 * initialize, what the privacy form reports, and how a single manager lives through scene loads
 * and engine restarts. The tests set a plan on the simulator, start a manager, step frames so that
 * delayed callbacks arrive, then compare log lines and the simulator's call counts. Plans for the
 * consent update must be set before the manager is made, because gathering starts within its first
 * frame.
 */
#include <gtest/gtest.h>

#include "AdsManagerFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

class AdsManagerStartTest : public AdsManagerFixture {};

TEST_F(AdsManagerStartTest, ConsentDecidesWhenTheSdkIsInitialized) {
    struct Case {
        const char* name;
        std::optional<ConsentStatus> earlierRun;
        ConsentPlan plan;
        int initializedBeforeConsent;  // SDK initializations requested in the first frame
        int initializedAfterConsent;
        std::string line;
    };
    // The plans take 10 frames, so consent is still open after the single frame stepped first and
    // settled within the 30 stepped after it. That gap is what separates the two expected counts.
    ConsentPlan slow;
    slow.frames = 10;
    ConsentPlan required = slow;
    required.required = true;
    ConsentPlan updateFails = slow;
    updateFails.updateError = "Network error";
    const Case cases[] = {
        {"first run, not required", std::nullopt, slow, 0, 1,
         "Google Mobile Ads consent updated: NotRequired"},
        {"first run, form answered", std::nullopt, required, 0, 1,
         "Google Mobile Ads consent updated: Obtained"},
        {"consent from an earlier run", ConsentStatus::Obtained, required, 1, 1,
         "Google Mobile Ads consent updated: Obtained"},
        {"update fails, nothing stored", std::nullopt, updateFails, 0, 0,
         "Failed to gather consent with error: Network error"},
        {"update fails, consent stored", ConsentStatus::Obtained, updateFails, 1, 1,
         "Failed to gather consent with error: Network error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Consent on disk would carry over from the case before, so the file goes before the
        // engine restarts; cases with an earlier run then store their own status.
        std::filesystem::remove(dataDir() / "ads_consent.txt");
        RestartEngine();
        AdsManagerWrapper::ResetClassState();
        // Announced in each round, though only the two plans with an update error log it.
        ExpectError("Failed to gather consent with error: Network error");
        if (c.earlierRun) sim().SetStoredConsent(*c.earlierRun);
        sim().plan.consent = c.plan;
        MakeManager();
        StepFrames(1);
        EXPECT_TRUE(LogContains("Google Mobile Ads gathering consent."));
        EXPECT_TRUE(LogContains("Gathering consent."));
        EXPECT_EQ(sim().InitializeCalls(), c.initializedBeforeConsent);
        StepFrames(30);
        EXPECT_EQ(sim().InitializeCalls(), c.initializedAfterConsent);
        EXPECT_TRUE(LogContains(c.line));
        // One interstitial request follows an initialization. With a failed update and nothing
        // stored, both counts stay 0.
        EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial).size(),
                  static_cast<size_t>(c.initializedAfterConsent));
    }
}

TEST_F(AdsManagerStartTest, PrivacyOptionsFormReportsItsOutcome) {
    struct Case {
        std::optional<std::string> error;
        std::string line;
    };
    const Case cases[] = {
        {std::nullopt, "Privacy form opened successfully."},
        {"Form unavailable", "Failed to show consent privacy form with error: Form unavailable"},
    };
    ExpectError("Failed to show consent privacy form with error: Form unavailable");
    AdsManagerWrapper* manager = StartedManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Changed while the manager is already running: the simulator's plan is consulted per
        // form, so one manager can go through both outcomes.
        sim().plan.consent.privacyFormError = c.error;
        EXPECT_TRUE(CallOp(*manager, "OpenPrivacyOptions"));
        // Read before any frame is stepped, since the outcome line arrives later and would replace
        // this one as the last.
        EXPECT_EQ(LastLine(), "Showing privacy options form.");
        StepFrames(2);
        EXPECT_EQ(LastLine(), c.line);
    }
    // The form that ended in an error counts as well: one success plus one failure makes 2.
    EXPECT_EQ(sim().PrivacyFormsShown(), 2);
}

TEST_F(AdsManagerStartTest, OneManagerSurvivesSceneLoadsAndAReloadedStartupSceneAddsNone) {
    // Each load of this scene creates another manager, so returning to it below produces a
    // duplicate that has to be gone within three frames.
    engine().Scenes().AddToBuild("Splash",
                                 [](Scene&) { AddManager(*GameObject::Create("AdsManager")); });
    engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
    SceneManager::LoadScene("Splash");
    StepFrames(6);
    AdsManagerWrapper* first = AdsManagerWrapper::Instance.Get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(sim().iOSAppPauseOnBackground());
    EXPECT_TRUE(sim().RaisesAdEventsOnMainThread());

    for (const char* scene : {"MainMenu", "Splash", "MainMenu"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        StepFrames(3);
        EXPECT_EQ(AdsManagerWrapper::Instance.Get(), first);
        EXPECT_EQ(Object::FindObjectsOfType<AdsManagerWrapper>().size(), 1u);
    }
    // Still 1 after two loads of the startup scene: the duplicate neither initialized the SDK nor
    // gathered consent again.
    EXPECT_EQ(sim().InitializeCalls(), 1);
    EXPECT_EQ(CountLog("Google Mobile Ads gathering consent."), 1);
}

TEST_F(AdsManagerStartTest, StartUpPlacementAndTestLogAreCalledByName) {
    AdsManagerWrapper* manager = StartedManager();
    EXPECT_TRUE(CallOp(*manager, "ShowAppOpen"));
    EXPECT_TRUE(manager->AdShown);
    EXPECT_FALSE(sim().CurrentFullScreen()) << "the start-up placement shows nothing";
    // The operation puts its text straight behind "Admob Test", so the argument brings its own
    // colon and space.
    EXPECT_TRUE(CallOp(*manager, "Log", {std::string(": hello")}));
    EXPECT_EQ(LastLine(), "Admob Test: hello");
}

// Class-level state outlives an engine; the next run's manager must not take the SDK of
// the old engine for initialized.
TEST_F(AdsManagerStartTest, TheFirstManagerOfANewRunInitializesItsOwnSdk) {
    StartedManager();
    RestartEngine();
    StartedManager();
    // The count belongs to the new engine's simulator, so 1 means the second manager made its own
    // call; a stale initialized flag would leave it at 0.
    EXPECT_EQ(sim().InitializeCalls(), 1);
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial), Units("Interstitial", {Tier::HIGH}));
}
