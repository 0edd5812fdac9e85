/*
 * Presses the init button, which must freeze both controls, then runs the initialization callback
 * by name and expects the sample scene to follow.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/SceneManager.h"
#include "startup/Splash.h"

class SplashTest : public EngineFixture {};

TEST_F(SplashTest, InitButtonFreezesItsControlsAndInitializationLoadsTheSampleScene) {
    // The scene has to be in the build before the callback asks for it.
    engine().Scenes().AddToBuild("RelayaAdsSample", [](Scene&) {});
    Splash* splash = Make("Splash")->AddComponent<Splash>();
    splash->UserConsentToggle = Make("Consent")->AddComponent<Toggle>();
    splash->initButton = Make("Init")->AddComponent<Button>();
    ASSERT_TRUE(CallOp(*splash, "InitializeButtonPressed"));
    EXPECT_FALSE(splash->initButton->interactable);
    EXPECT_FALSE(splash->UserConsentToggle->interactable);

    ASSERT_TRUE(CallOp(*splash, "onRelayaAdsInitialization"));
    EXPECT_TRUE(LogContains("Splash: onRelayaAdsInitialization called "));
    // The scene change takes effect in the next frame.
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "RelayaAdsSample");
}
