/*
 * Checks the two HUD arrows: the one that leads to the current target with its distance, and the
 * one that points at a shooter. The target indicator works by itself each frame, so its tests step
 * frames before reading rot, the arrow's rotation and the text. The hit arrow is driven by a
 * direct call and is read right after it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/TargetDirectionIndicator.h"
#include "mission/hitDirection.h"
#include "state/Constants.h"

namespace {

float AngleBetween(Quaternion a, Quaternion b) {
    // One tolerance in degrees is enough this way; comparing components would also reject q
    // against -q, which is the same rotation.
    return Quaternion::Angle(a, b);
}

}  // namespace

class TargetDirectionIndicatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // These are static values, which would otherwise carry over from one test to the next.
        Constants::Reset();
    }
    TargetDirectionIndicator* MakeIndicator(Vector3 target, Vector3 indicatorEuler = {}) {
        GameObject* object = Make("TargetIndicator");
        object->transform().SetLocalEulerAngles(indicatorEuler);
        auto* indicator = object->AddComponent<TargetDirectionIndicator>();
        indicator->player = &Make("Player")->transform();
        GameObject* cover = Make("Cover");
        cover->transform().SetPosition(target);
        indicator->targetpos = &cover->transform();
        indicator->direction = Make("Arrow", &object->transform())->AddComponent<Image>();
        indicator->distancText = Make("Distance", &object->transform())->AddComponent<Text>();
        return indicator;
    }
};

TEST_F(TargetDirectionIndicatorTest, ScreenAngleRuleTurnsTheArrow) {
    struct Case {
        const char* name;
        Vector3 target;
        float indicatorYaw;
        float rot;
    };
    // Ahead is 180 and right is 90, measured in the indicator's own frame: once it is turned by
    // 90, a target on +z lies to its left and gives -90.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0, 180},
        {"behind", {0, 0, -10}, 0, 0},
        {"to the right", {10, 0, 0}, 0, 90},
        {"to the left", {-10, 0, 0}, 0, -90},
        {"ahead of a turned indicator", {0, 0, 10}, 90, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance is static, so each case starts with a new engine and a single indicator.
        RestartEngine();
        TargetDirectionIndicator* indicator = MakeIndicator(c.target, {0, c.indicatorYaw, 0});
        EXPECT_EQ(TargetDirectionIndicator::instance, indicator);
        StepFrames(3);
        EXPECT_NEAR(indicator->rot, c.rot, 0.01f);
        // The arrow is turned by a fixed 200 degrees against rot: a target ahead gives 180 - 200 =
        // -20.
        EXPECT_LT(AngleBetween(indicator->direction->transform().localRotation(),
                               Quaternion::Euler(0, 0, c.rot - 200)),
                  0.01f);
    }
}

TEST_F(TargetDirectionIndicatorTest, DistanceShowsWholeMetres) {
    TargetDirectionIndicator* indicator = MakeIndicator({0, 0, 12.9f});
    StepFrames(3);
    EXPECT_NEAR(indicator->distance, 12.9f, 1e-4f);
    // The metres are cut off and not rounded: 12.9 shows as 12.
    EXPECT_EQ(indicator->dist, 12);
    EXPECT_EQ(indicator->distancText->text, "12m");
    // Sides of 3 and 4 give a distance of 5, and the text must follow without a new indicator.
    indicator->targetpos->SetPosition({3, 0, 4});  // the next cover group
    StepFrames(3);
    EXPECT_EQ(indicator->distancText->text, "5m");
}

TEST_F(TargetDirectionIndicatorTest, HitDirectionPointsAtTheShooterAndHidesOnDeath) {
    GameObject* object = Make("HitDirection");
    auto* hit = object->AddComponent<hitDirection>();
    EXPECT_EQ(hitDirection::instance, hit);
    hit->target = &Make("Player")->transform();
    GameObject* arrow = Make("HitArrow", &object->transform());
    // Starts hidden, so it is the call below that has to show it.
    arrow->SetActive(false);
    hit->direction = arrow->AddComponent<Image>();
    GameObject* shooter = Make("Soldier");
    shooter->transform().SetPosition({10, 0, 0});

    hit->showHitDirection(&shooter->transform(), true);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(hit->rot, 90, 0.01f);
    // No fixed 200 degrees here: a rot of 90 puts this arrow at -90.
    EXPECT_LT(AngleBetween(arrow->transform().localRotation(), Quaternion::Euler(0, 0, -90)),
              0.01f);

    shooter->transform().SetPosition({-10, 0, 0});
    // Passing false hides the arrow but still updates rot, from 90 to -90.
    hit->showHitDirection(&shooter->transform(), false);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_NEAR(hit->rot, -90, 0.01f);
}
