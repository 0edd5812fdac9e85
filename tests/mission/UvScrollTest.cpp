/*
 * Checks that UvScroll sets the _MainTex offset of its renderer's material to minus the speed
 * times the game time, for each axis.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/UvScroll.h"
#include "platform/core/Time.h"

class UvScrollTest : public EngineFixture {};

TEST_F(UvScrollTest, TheMainTextureMovesByTheSpeedsPerSecondOfGameTime) {
    GameObject* water = Make("Water");
    auto* renderer = water->AddComponent<Renderer>();
    auto* scroll = water->AddComponent<UvScroll>();
    ASSERT_EQ(scroll->rend, renderer);
    StepSeconds(1);
    const float t = Time::time();
    EXPECT_NEAR(renderer->material().GetTextureOffset("_MainTex").x, -0.5f * t, 1e-5f);
    EXPECT_NEAR(renderer->material().GetTextureOffset("_MainTex").y, -0.5f * t, 1e-5f);
    EXPECT_NEAR(t, 1, 0.02f);

    // The offset comes from the total time, not from added steps: at t = 1 the new u speed of 2
    // moves x from -0.5 to -2 at once, although time stands still.
    scroll->scrollSpeed_u = 2;
    scroll->scrollSpeed_v = 0;
    Time::SetTimeScale(0);  // frozen game time: the texture stands
    StepSeconds(1);
    EXPECT_NEAR(renderer->material().GetTextureOffset("_MainTex").x, -2 * t, 1e-5f);
    EXPECT_EQ(renderer->material().GetTextureOffset("_MainTex").y, 0);
}
