/*
 * Covers the consent popup of the start-up scene and the settings entry that can bring it back.
 * Both depend on the stored flag "GDRPEnable": the popup writes 0 on first launch and 1 on
 * confirmation, and a stored 1 skips the popup. In the start-up scene the splash component is
 * disabled until the confirm button, or a popup that finds the flag set, enables it. The tests
 * restart the engine to stand for a new launch, since stored preferences outlive it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/SimulatedLinkOpener.h"
#include "platform/ui/Button.h"
#include "startup/GDPR_InitializeOnGameStart.h"
#include "startup/GDRPPopupCallbacks.h"
#include "startup/RemoteValues.h"
#include "state/Constants.h"
#include "state/GameSettings.h"

class GDRPPopupCallbacksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        // The remote values are shared static state, so a fetch already started by one test would
        // keep the next from starting its own.
        RemoteValues::Reset();
    }
    void TearDown() override {
        RemoteValues::Reset();
        EngineFixture::TearDown();
    }

    // The start-up scene's popup over a splash that waits, disabled, for it; the confirm
    // button also enables the splash, as the scene wires it.
    void BuildStartUpScene() {
        GameObject* video = Make("IntroVideo");
        StreamVideo* stream = video->AddComponent<StreamVideo>();
        stream->rawImage = video->AddComponent<RawImage>();
        stream->videoPlayer = video->AddComponent<VideoPlayer>();
        splash = Make("Splash")->AddComponent<SplashScene>();
        splash->streamVideo = stream;
        splash->kestroneSplash = Make("KestroneSplash");
        // Disabled before the first frame, so the splash cannot start until it is enabled.
        splash->enabled = false;

        GameObject* popupObject = Make("GDPRPopup");
        popup = popupObject->AddComponent<GDRPPopupCallbacks>();
        popup->splashScene = splash;
        popup->IAccetptedButton = Make("IAccept", &popupObject->transform());
        popup->IAcceptedDoneButton = Make("IAccepted", &popupObject->transform());
        popup->OkButton = Make("Ok", &popupObject->transform());
        popup->AfterOkButton = Make("AfterOk", &popupObject->transform());
        // The popup opens in its first step: the two second-step objects are hidden until the
        // accept button is pressed.
        popup->IAcceptedDoneButton->SetActive(false);
        popup->AfterOkButton->SetActive(false);
        acceptButton = popup->IAccetptedButton->AddComponent<Button>();
        acceptButton->onClick.AddCall(popup, "IAcceptedButtonClicked");
        confirmButton = popup->AfterOkButton->AddComponent<Button>();
        confirmButton->onClick.AddCall(popup, "AfterOkButtonClicked");
        // Added after the popup's own call on the same button, so one press both stores the
        // consent and starts the splash.
        confirmButton->onClick.AddListener(
            [target = Ref<SplashScene>(splash)] { target->enabled = true; });
    }
    // The splash logs "GameStart" when it starts, so the event serves as the sign that it ran.
    bool SplashStarted() { return engine().Module<AnalyticsService>().Logged("GameStart"); }

    SplashScene* splash = nullptr;
    GDRPPopupCallbacks* popup = nullptr;
    Button* acceptButton = nullptr;
    Button* confirmButton = nullptr;
};

TEST_F(GDRPPopupCallbacksTest, FirstLaunchWaitsForAcceptAndConfirmThenNextLaunchSkipsThePopup) {
    BuildStartUpScene();
    StepFrames(2);
    EXPECT_TRUE(Prefs::HasKey("GDRPEnable"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("GDRPEnable", -1), 0);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FALSE(SplashStarted()) << "the splash waits for the popup";

    confirmButton->Press();  // hidden: the live confirm button is not there yet
    acceptButton->Press();
    EXPECT_FALSE(popup->IAccetptedButton->activeSelf());
    EXPECT_TRUE(popup->IAcceptedDoneButton->activeSelf());
    EXPECT_FALSE(popup->OkButton->activeSelf());
    EXPECT_TRUE(popup->AfterOkButton->activeSelf());
    // Accepting only swaps the buttons; the flag stays 0 until the second step is confirmed.
    EXPECT_EQ(Prefs::GetInt("GDRPEnable"), 0);

    confirmButton->Press();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("GDRPEnable"), 1);
    // The press enables the splash, but its start step needs a frame to run.
    StepFrames(1);
    EXPECT_TRUE(SplashStarted());
    EXPECT_TRUE(splash->kestroneSplash->activeSelf());

    // Stands for the next launch: the scene is rebuilt from nothing while the flag stored above is
    // kept.
    RestartEngine();
    BuildStartUpScene();
    StepFrames(2);
    // No button is pressed this time. The popup reads the 1, hides itself and enables the splash.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(splash->enabled);
    EXPECT_TRUE(SplashStarted());
}

TEST_F(GDRPPopupCallbacksTest, PrivacyButtonOpensThePolicyAddressOfTheSettings) {
    BuildStartUpScene();
    StepFrames(1);
    ASSERT_TRUE(CallOp(*popup, "OnPrivacyButtonClicked"));
    // Comparing the whole list also proves that the address was opened just once.
    EXPECT_EQ(engine().Module<ApplicationService>().SimulatedOpener()->Opened(),
              std::vector<std::string>{GameSettings::Get().links.privacyPolicy});
}

// Inherits the resets of the popup tests but builds no start-up scene; each test makes its own
// settings entry.
class GDPR_InitializeOnGameStartTest : public GDRPPopupCallbacksTest {
protected:
    GDPR_InitializeOnGameStart* MakeSettingsEntry() {
        GDPR_InitializeOnGameStart* entry =
            Make("Settings")->AddComponent<GDPR_InitializeOnGameStart>();
        entry->GDRPSettingPopup = Make("SettingQuestion");
        // The question starts hidden, while the popup and its four buttons are left as Make
        // creates them.
        entry->GDRPSettingPopup->SetActive(false);
        entry->GDPRPopup = Make("Popup");
        entry->IAccetptedButton = Make("IAccept", &entry->GDPRPopup->transform());
        entry->IAcceptedDone = Make("IAccepted", &entry->GDPRPopup->transform());
        entry->OkButton = Make("Ok", &entry->GDPRPopup->transform());
        entry->AfterOkButton = Make("AfterOk", &entry->GDPRPopup->transform());
        return entry;
    }
};

TEST_F(GDPR_InitializeOnGameStartTest, StartShowsThePopupUntilConfirmedOnce) {
    struct Case {
        bool stored;
        int value;
        bool popupShown;
    };
    // A missing flag and a stored 0 both show the popup; a stored 1 hides it. The missing case has
    // to come first, because preferences survive RestartEngine and a flag written by another case
    // would still be there.
    for (const Case c : {Case{false, 0, true}, Case{true, 0, true}, Case{true, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.stored << " " << c.value);
        RestartEngine();
        RemoteValues::Reset();
        if (c.stored) Prefs::SetInt("GDRPEnable", c.value);
        GDPR_InitializeOnGameStart* entry = MakeSettingsEntry();
        // Starts the popup in the opposite of the expected state, so the check passes only if the
        // start step really sets it.
        entry->GDPRPopup->SetActive(!c.popupShown);
        StepFrames(1);
        EXPECT_EQ(entry->GDPRPopup->activeSelf(), c.popupShown);
        // The remote fetch starts right away only when consent is already stored; otherwise it
        // must not have begun.
        EXPECT_EQ(LogContains("RemoteConfig::Fetching data..."), !c.popupShown);
        EXPECT_EQ(GDPR_InitializeOnGameStart::Instance(), entry);
    }
}

TEST_F(GDPR_InitializeOnGameStartTest, SettingsYesBringsThePopupBackInItsFirstStep) {
    Prefs::SetInt("GDRPEnable", 1);
    GDPR_InitializeOnGameStart* entry = MakeSettingsEntry();
    StepFrames(1);
    // Hides the first-step buttons and leaves the second-step ones alone, so answering yes has to
    // change all four.
    entry->IAccetptedButton->SetActive(false);
    entry->OkButton->SetActive(false);

    ASSERT_TRUE(CallOp(*entry, "OnGDRPClicked"));
    EXPECT_TRUE(entry->GDRPSettingPopup->activeSelf());
    ASSERT_TRUE(CallOp(*entry, "OnGDRPSettingsYesClicked"));
    EXPECT_FALSE(entry->GDRPSettingPopup->activeSelf());
    EXPECT_TRUE(entry->GDPRPopup->activeSelf());
    EXPECT_TRUE(entry->IAccetptedButton->activeSelf());
    EXPECT_FALSE(entry->IAcceptedDone->activeSelf());
    EXPECT_TRUE(entry->OkButton->activeSelf());
    EXPECT_FALSE(entry->AfterOkButton->activeSelf());
    // Showing the popup again does not withdraw the consent already stored.
    EXPECT_EQ(Prefs::GetInt("GDRPEnable"), 1) << "the flag is never reset";

    ASSERT_TRUE(CallOp(*entry, "OnGDRPClicked"));
    // Answering no just closes the question.
    ASSERT_TRUE(CallOp(*entry, "OnGDRPSettingsNoClicked"));
    EXPECT_FALSE(entry->GDRPSettingPopup->activeSelf());
}
