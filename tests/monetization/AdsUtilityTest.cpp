/*
 * Checks the links, native plug-in calls and rewards behind the promotion and feedback buttons.
 * Nothing leaves the process: a simulated opener records each link, and an emulator and a class
 * registry stand in for the Android side. The tests set an app identity or register a handler
 * first, trigger the action, then compare the recorded strings exactly. Saved coins and the shop's
 * static instance are shared state that the reward test sets up itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "frontend/GunsSelection.h"
#include "monetization/AdsUtility.h"
#include "monetization/InHouseScript.h"
#include "monetization/MoreGames.h"
#include "monetization/MyRewardScript.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AndroidClassRegistry.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/NativeUtilsEmulator.h"
#include "platform/services/SimulatedLinkOpener.h"
#include "state/Constants.h"
#include "state/GameSettings.h"

class AdsUtilityTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Class-level values are not tied to one fixture, so they are reset before each test.
        Constants::Reset();
    }
    ApplicationService& app() { return engine().Module<ApplicationService>(); }
    // Hands out the opener's running list, which keeps growing until Clear is called.
    const std::vector<std::string>& Opened() { return app().SimulatedOpener()->Opened(); }
};

// Needs no engine, hence the plain TEST. Non-ASCII text is escaped byte by byte in UTF-8: "Ü" is
// the two bytes C3 9C and becomes "%C3%9C". An empty text stays empty.
TEST(AdsUtilityEscapeTest, SpacesBecomePercentTwentyAndEverythingElseIsQueryEscaped) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"Please Type Your Feedback Below", "Please%20Type%20Your%20Feedback%20Below"},
        {"a+b", "a%2Bb"},  // a literal plus stays a plus
        {"Q&A=?", "Q%26A%3D%3F"},
        {"Ünïcode", "%C3%9Cn%C3%AFcode"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsUtility::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST_F(AdsUtilityTest, TheFeedbackMailEscapesSubjectAndBodyButNotTheAddress) {
    // The name holds spaces and an ampersand on purpose: left raw, the "&" would end the subject
    // early. Escaped, "Sniper & Co" becomes "Sniper%20%26%20Co".
    app().SetIdentity(AppIdentity{"com.example.sniper", "Sniper & Co", "Android"});
    AdsUtility::sendFeedbackEmail("help@example.org");
    // Stops the test here if nothing was opened, as the next line indexes the list.
    ASSERT_EQ(Opened().size(), 1u);
    const std::string& link = Opened()[0];
    EXPECT_EQ(
        link,
        "mailto:help@example.org?subject=Issues%20With%3A%20Sniper%20%26%20Co%20Platform%3A%20"
        "Android&body=Please%20Type%20Your%20Feedback%20Below");
    EXPECT_EQ(link.find('&'), link.rfind('&')) << "the body separator is the only \"&\"";
}

TEST_F(AdsUtilityTest, TheRateLinkIsTheStoresWebPageOfThisApp) {
    // An id used nowhere else here shows that the link is built from the current identity.
    app().SetIdentity(AppIdentity{"com.example.other", "Sniper", "Android"});
    AdsUtility::openRateApp();
    EXPECT_EQ(Opened(), std::vector<std::string>{GameSettings::Get().links.storeDetailsWeb +
                                                 "com.example.other"});
}

TEST_F(AdsUtilityTest, ThePlugInGetsItsExitDialogAndExactlyOneToastArgument) {
    AdsUtility::showExitAd();
    EXPECT_TRUE(engine().Module<NativeUtilsEmulator>().ExitDialogShown());

    std::vector<std::vector<std::string>> toasts;
    // Accepting any argument count lets a call with too many or too few arguments reach the
    // handler, where the comparison with a one-element list below exposes it.
    engine().Module<AndroidClassRegistry>().Register(
        "com.zqx.relayazqxutils.Utills", "showToast", AndroidClassRegistry::AnyArgumentCount,
        [&](const std::vector<std::string>& args) { toasts.push_back(args); });
    AdsUtility::showRewardedVideo();
    EXPECT_TRUE(LogContains("Rewarded Button Clicked... NotRewardedVideoAvailable 4"));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::vector<std::string>{"No Video is Availble, Please Try Later."});
}

TEST_F(AdsUtilityTest, CrossPromotionOpensTheConfiguredStorePages) {
    InHouseScript* inHouse = Make("InHouse")->AddComponent<InHouseScript>();
    for (const char* op : {"Ad1", "Ad2", "Ad3", "Ad4", "Ad5"}) ASSERT_TRUE(CallOp(*inHouse, op));
    const GameSettings::Links& links = GameSettings::Get().links;
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{links.inHouseAd1, links.inHouseAd2, links.inHouseAd3,
                                        links.inHouseAd4, links.inHouseAd5}));
    // Comparing with the settings alone would still pass if two buttons were configured with the
    // same page; the set proves that the five differ.
    EXPECT_EQ(std::set<std::string>(Opened().begin(), Opened().end()).size(), 5u);

    // Drops the five links so that the next comparison sees just the one from the popup.
    app().SimulatedOpener()->Clear();
    GameObject* popup = Make("MoreGamesPopup");
    MoreGames* moreGames = popup->AddComponent<MoreGames>();
    ASSERT_TRUE(CallOp(*moreGames, "GameClicked", {std::string("com.example.racer")}));
    EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=com.example.racer"});
    moreGames->OnMoreGamesCross();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(AdsUtilityTest, TheFreeCoinsRewardPaysClosesThePopupAndResetsTheShopCanvas) {
    // The reward is worth 500 coins: 700 saved here become 1200 below.
    Prefs::SetInt("totalCoins", 700);
    GunsSelection* shop = Make("GunSelection")->AddComponent<GunsSelection>();
    shop->myCanvas = Make("ShopCanvas")->AddComponent<Canvas>();
    // The reward script is given no reference to the shop, so the canvas it resets is reached
    // through this static instance.
    GunsSelection::instance = shop;
    GameObject* popup = Make("RewardedPopUp");
    MyRewardScript* reward = popup->AddComponent<MyRewardScript>();
    reward->RewardedPopUp = popup;
    // Logged as soon as the component is added, without a frame being stepped.
    EXPECT_TRUE(LogContains("Enable Caleed"));

    reward->RewardedVideoComplete();
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 1200);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(LogContains("Disable Caleed"));
    EXPECT_TRUE(LogContains("Rewarded Video Complete Called"));
    EXPECT_EQ(shop->myCanvas->renderMode, RenderMode::ScreenSpaceCamera);
    // The static pointer would otherwise outlive the shop, which belongs to this test's engine.
    GunsSelection::instance = nullptr;
}
