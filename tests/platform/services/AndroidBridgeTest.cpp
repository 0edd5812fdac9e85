/*
 * Checks the bridge that lets game code call static Java methods by class and method name on a
 * platform without Java. CallStatic passes its arguments to an emulation registered under those
 * names, and NativeUtilsEmulator shows the resulting toast or exit dialog as state the tests can
 * query. Calls that match no registration, or have the wrong number of arguments, leave that state
 * alone and log a warning.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/services/AndroidClassRegistry.h"
#include "platform/services/AndroidJavaClass.h"
#include "platform/services/NativeUtilsEmulator.h"

class AndroidBridgeTest : public EngineFixture {
protected:
    NativeUtilsEmulator& utils() { return engine().Module<NativeUtilsEmulator>(); }
    AndroidJavaClass gameUtils{"com.zqx.relayazqxutils.Utills"};
};

TEST_F(AndroidBridgeTest, ShowToastSurfacesTheMessageForAShortTime) {
    gameUtils.CallStatic("showToast", "No Video is Availble, Please Try Later.");
    auto toast = utils().ActiveToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, "No Video is Availble, Please Try Later.");
    EXPECT_TRUE(LogContains("Toast: No Video is Availble, Please Try Later."));
    // 1.9 s in, the toast is still up; at 1.9 + 0.2 = 2.1 s it is gone, so its lifetime must end
    // between the two.
    StepSeconds(1.9f);
    EXPECT_TRUE(utils().ActiveToast());
    StepSeconds(0.2f);
    EXPECT_FALSE(utils().ActiveToast());
}

TEST_F(AndroidBridgeTest, ExitDialogConfirmQuitsAndCancelDoesNot) {
    gameUtils.CallStatic("showExitDialog");
    EXPECT_TRUE(utils().ExitDialogShown());
    utils().DismissExitDialog();
    EXPECT_FALSE(utils().ExitDialogShown());
    EXPECT_FALSE(engine().QuitRequested());

    utils().ConfirmExit();  // no dialog on screen: nothing to confirm
    EXPECT_FALSE(engine().QuitRequested());

    gameUtils.CallStatic("showExitDialog");
    utils().ConfirmExit();
    EXPECT_FALSE(utils().ExitDialogShown());
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(AndroidBridgeTest, UnknownClassOrMethodDoesNothingAndWarnsOnce) {
    AndroidJavaClass missing("com.other.Missing");
    missing.CallStatic("showToast", "hi");
    missing.CallStatic("showToast", "hi");
    gameUtils.CallStatic("vibrate");
    gameUtils.CallStatic("vibrate");
    // Both bad calls were made twice, so a count of 1 shows that repeats stay silent.
    EXPECT_EQ(CountLog("no class \"com.other.Missing\""), 1);
    EXPECT_EQ(CountLog("no static method \"vibrate\""), 1);
    EXPECT_FALSE(utils().ActiveToast());
    EXPECT_FALSE(utils().ExitDialogShown());
}

TEST_F(AndroidBridgeTest, WrongArgumentCountIsIgnoredWithAWarning) {
    gameUtils.CallStatic("showToast");
    gameUtils.CallStatic("showToast", "a", "b");
    gameUtils.CallStatic("showExitDialog", "now");
    EXPECT_FALSE(utils().ActiveToast());
    EXPECT_FALSE(utils().ExitDialogShown());
    EXPECT_TRUE(LogContains("showToast takes 1 text argument(s), got 0"));
    EXPECT_TRUE(LogContains("showToast takes 1 text argument(s), got 2"));
    EXPECT_TRUE(LogContains("showExitDialog takes 0 text argument(s), got 1"));
}

TEST_F(AndroidBridgeTest, RegisteredEmulationsReceiveTheirArguments) {
    std::vector<std::string> seen;
    // AnyArgumentCount turns off the argument count check for this method. The handler writes to a
    // local by reference, so it must not be called after this test ends.
    engine().Module<AndroidClassRegistry>().Register(
        "com.example.Share", "share", AndroidClassRegistry::AnyArgumentCount,
        [&](const std::vector<std::string>& args) { seen = args; });
    std::string subject = "Sniper";
    // A std::string, a literal and a string_view all reach the handler as std::string, in call
    // order.
    AndroidJavaClass("com.example.Share")
        .CallStatic("share", subject, "text", std::string_view("x"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Sniper", "text", "x"}));
}
