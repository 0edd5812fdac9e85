/*
 * Loads the ads sample scene directly instead of going through Boot, waits for the ads handler to
 * initialize, then works through the scene's buttons up to its reload.
 */
#include "FlowFixture.h"
#include "monetization/AdsHandler.h"
#include "platform/ui/Toggle.h"

namespace {

class AdsSampleFlowTest : public FlowFixture {};

TEST_F(AdsSampleFlowTest, TheSampleSceneInitializesItsOwnManagerAndItsStartScreenLocks) {
    GameScenes::Register(engine());
    SceneManager::LoadScene("RelayaAdsSample");
    ASSERT_TRUE(StepUntil([] { return AdsHandler::_isInitialized == true; }, 1));
    StepFrames(3);
    EXPECT_EQ(Ads().LoadRequests(AdFormat::Banner).size(), 1u);
    EXPECT_EQ(Ads().LoadRequests(AdFormat::AppOpen).size(), 1u);

    // Tap fails the test on a button that can't be pressed, so this also shows that the screen was
    // unlocked before.
    Tap("InitializeButton");
    EXPECT_FALSE(Pressable("InitializeButton"));
    EXPECT_FALSE(Find("UserConsentToggle")->GetComponent<Toggle>()->IsInteractable());
    Tap("ShowRewardedButton");
    StepSeconds(3);
    EXPECT_TRUE(LogContains("Wow Rewarded to player successfully!"));
    // Its start-over button loads the sample scene again.
    Tap("ReloadSampleButton");
    StepFrames(2);
    EXPECT_TRUE(Pressable("InitializeButton"));
}

}  // namespace
