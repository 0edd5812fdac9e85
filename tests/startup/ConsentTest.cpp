/*
 * Takes the consent panel through launches, answers and downloads. What the panel does depends on
 * the answer kept in Prefs under "ConsentValue" (0 none, 1 declined, 2 accepted), on the static
 * firstRunOnly and on the network. Restart imitates a relaunch: the stored answer survives it,
 * while the run's own state begins afresh. A test sets up network, preferences and served text
 * first, then makes the panel and steps a frame to let it start.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/SimulatedLinkOpener.h"
#include "platform/services/SimulatedWebText.h"
#include "platform/services/WebTextService.h"
#include "startup/Consent.h"
#include "startup/RemoteValues.h"
#include "state/Constants.h"

namespace {
const char* kTextLink = "https://www.example.com/policy.txt";
// Compared with the panel's text character by character, so it has to match in every letter. The
// "/t" is a slash and a t, not a tab.
const char* kBuiltIn =
    "To make this game more fun to you we track how to play it. For example we track when you "
    "complete or Fail a specific level /tWe also want to show you some personalized "
    "Advertisements but we need yout consent for it. Please make a choice.";
}  // namespace

class ConsentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        NewRun();
    }
    void TearDown() override {
        // RemoteValues is reached through a static Instance, so it is cleared here to keep one
        // test's values out of the next.
        RemoteValues::Reset();
        EngineFixture::TearDown();
    }

    // What a fresh launch of the app starts with.
    void NewRun() {
        RemoteValues::Reset();
        Consent::firstRunOnly = true;
    }
    // Statics live as long as the test process, so a new engine alone would not look like a new
    // launch; NewRun puts them back.
    void Restart() {
        RestartEngine();
        NewRun();
    }
    void GoOnline() {
        engine().Module<ApplicationService>().SetReachability(
            NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Asks the current engine on each call, so it stays right after a Restart.
    SimulatedWebText& web() { return engine().Module<WebTextService>().Simulation(); }

    // The panel with hidden buttons, as a scene sets it up.
    Consent* MakePanel() {
        // The fields are filled after AddComponent, which is early enough because the panel first
        // uses them when the caller steps a frame. The buttons start hidden so that ButtonsShown
        // proves the panel itself turned them on.
        GameObject* panel = Make("ConsentPanel");
        accept = Make("Accept", &panel->transform());
        decline = Make("Decline", &panel->transform());
        privacy = Make("Privacy", &panel->transform());
        for (GameObject* button : {accept, decline, privacy}) button->SetActive(false);
        Consent* consent = panel->AddComponent<Consent>();
        consent->AcceptButton = accept;
        consent->DeclineButton = decline;
        consent->PrivacyPolicyButton = privacy;
        consent->mText = Make("Body", &panel->transform())->AddComponent<Text>();
        consent->Heading = Make("Heading", &panel->transform())->AddComponent<Text>();
        consent->privacyTextLink = kTextLink;
        return consent;
    }
    bool ButtonsShown() const {
        return accept->activeSelf() && decline->activeSelf() && privacy->activeSelf();
    }

    GameObject* accept = nullptr;
    GameObject* decline = nullptr;
    GameObject* privacy = nullptr;
};

TEST_F(ConsentTest, StartDependsOnTheRunAndTheStoredAnswer) {
    struct Case {
        bool firstRunOnly;
        int stored;
        bool buttonsShown;
        bool panelStays;
        // How often the stored value is logged: once, plus one for a later panel of the run, plus
        // one for an accepted answer. A later panel with a stored 2 therefore gives 3.
        int valueReads;
    };
    // The rows with 0 have to come first. Prefs outlives Restart and a 0 is not written, so after
    // a row with 1 or 2 they would find that answer still stored. The first panel of a run shows
    // its buttons whatever is stored; a later one does so only after a decline.
    const Case cases[] = {
        {true, 0, true, true, 1},    // not answered, first panel of the run
        {false, 0, false, true, 2},  // not answered, a later panel of the run
        {false, 1, true, true, 2},   // declined earlier: asked again
        {true, 2, true, false, 2},   // accepted earlier
        {false, 2, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "firstRunOnly " << c.firstRunOnly << ", stored " << c.stored);
        Restart();
        Consent::firstRunOnly = c.firstRunOnly;
        if (c.stored) Prefs::SetInt("ConsentValue", c.stored);
        Consent* consent = MakePanel();
        // One frame is enough because the network is off here, so no download holds the buttons
        // back.
        StepFrames(1);
        EXPECT_EQ(consent->Heading->text, "Consent Required!");
        EXPECT_EQ(ButtonsShown(), c.buttonsShown);
        EXPECT_EQ(consent->gameObject().activeSelf(), c.panelStays);
        EXPECT_EQ(LogContains("RemoteConfig::Fetching data..."), c.stored == 2);
        EXPECT_EQ(CountLog("Consent Value is " + std::to_string(c.stored)), c.valueReads);
        // Whatever the flag was, starting a panel clears it, which makes the next panel of the run
        // a later one.
        EXPECT_FALSE(Consent::firstRunOnly);
    }
}

TEST_F(ConsentTest, WithoutNetworkTheBuiltInTextShowsAtOnce) {
    Consent* consent = MakePanel();
    StepFrames(1);
    EXPECT_EQ(consent->mText->text, kBuiltIn);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(web().Requested().empty());
}

TEST_F(ConsentTest, DownloadedTextIsShownUnlessItLooksLikeMarkup) {
    struct Case {
        const char* body;
        bool shown;
    };
    // The check looks for pieces of text, not whole words, and minds the case: "ahead" counts
    // because it contains "head", while the capitalised words of the last row pass.
    const Case cases[] = {
        {"We track levels you play.", true},
        {"We go ahead and track levels.", false},  // "head"
        {"Some elements of play are tracked.", false},
        {"<div>policy</div>", false},
        {"Run no script here.", false},
        {"Head of studio: Ann. HEAD, Div and Element differ in case.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Consent::LooksLikeMarkup(c.body), !c.shown);
        Restart();
        // Follows Restart because the network and the served text are set on the engine that will
        // run the panel.
        GoOnline();
        web().Serve(kTextLink, c.body);
        // The delay leaves a frame in which the request is still open, so the hidden buttons can
        // be observed.
        web().SetLatencyFrames(3);
        Consent* consent = MakePanel();
        StepFrames(1);
        EXPECT_FALSE(ButtonsShown()) << "buttons wait for the text";
        ASSERT_TRUE(StepUntil([&] { return ButtonsShown(); }, 1));
        EXPECT_EQ(consent->mText->text, c.shown ? c.body : kBuiltIn);
        EXPECT_EQ(consent->PolicyText, c.shown ? c.body : kBuiltIn);
        // Exactly one entry in each round: the panel asks once, and the simulation's list starts
        // empty after a Restart.
        EXPECT_EQ(web().Requested(), std::vector<std::string>{kTextLink});
    }
}

TEST_F(ConsentTest, AFailedDownloadShowsTheBuiltInTextWithItsLiteralSlashT) {
    GoOnline();
    // The failure is logged, and the buttons still appear, so a failed download cannot leave the
    // player without a choice.
    web().Fail(kTextLink, "timeout");
    Consent* consent = MakePanel();
    ASSERT_TRUE(StepUntil([&] { return ButtonsShown(); }, 1));
    EXPECT_TRUE(LogContains("There was"));
    EXPECT_EQ(consent->mText->text, kBuiltIn);
    EXPECT_NE(consent->mText->text.find("level /tWe also"), std::string::npos);
}

TEST_F(ConsentTest, DeclineThenRestartAsksAgainAcceptThenRestartNeverDoes) {
    Consent* consent = MakePanel();
    StepFrames(1);
    ASSERT_TRUE(CallOp(*consent, "ConsentDeclined"));
    EXPECT_FALSE(consent->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("ConsentValue"), 1);
    EXPECT_TRUE(LogContains("InitEveryThingAfterConsent"));
    EXPECT_TRUE(LogContains("Consent Declined."));
    // Declining runs the start-up that follows consent but does not fetch the remote values.
    EXPECT_FALSE(LogContains("RemoteConfig::Fetching data..."));

    Restart();
    // The earlier pointer belonged to the engine before the restart, so the panel is made anew.
    consent = MakePanel();
    StepFrames(1);
    EXPECT_TRUE(consent->gameObject().activeSelf());
    EXPECT_TRUE(ButtonsShown());
    ASSERT_TRUE(CallOp(*consent, "ConsentAccepted"));
    EXPECT_FALSE(consent->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("ConsentValue"), 2);
    EXPECT_EQ(CountLog("RemoteConfig::Fetching data..."), 1);
    EXPECT_TRUE(LogContains("Consent Accepted."));

    Restart();
    consent = MakePanel();
    StepFrames(1);
    EXPECT_FALSE(consent->gameObject().activeSelf());
    // The log starts over with each Restart, so this one line comes from the new run: a stored
    // acceptance fetches again without asking.
    EXPECT_EQ(CountLog("RemoteConfig::Fetching data..."), 1);
    EXPECT_TRUE(RemoteValues::Instance().is_initialized);
}

TEST_F(ConsentTest, PrivacyPolicyOpensTheLinkAndKeepsThePanel) {
    Consent* consent = MakePanel();
    // This is the page to open, separate from privacyTextLink, which the panel's text is
    // downloaded from.
    consent->privacyLink = "https://www.example.com/privacy";
    StepFrames(1);
    ASSERT_TRUE(CallOp(*consent, "PrivacyPolicy"));
    EXPECT_EQ(engine().Module<ApplicationService>().SimulatedOpener()->Opened(),
              std::vector<std::string>{"https://www.example.com/privacy"});
    EXPECT_TRUE(consent->gameObject().activeSelf());
}

TEST_F(ConsentTest, QuitMakesTheNextPanelAFirstOne) {
    Prefs::SetInt("ConsentValue", 0);
    // The flag is false before the panel starts and stays so after it, so the true found below can
    // only come from quitting.
    Consent::firstRunOnly = false;
    MakePanel();
    StepFrames(1);
    engine().Quit();
    EXPECT_TRUE(Consent::firstRunOnly);
    EXPECT_TRUE(LogContains("Consent Destroyed."));
}
