/*
 * Checks that frame time is booked to the phase that spent it, using a component that burns a
 * known time in Update and FixedUpdate. Measuring must be switched on before the frames of
 * interest, and switching it on again clears the totals. Spent times are checked against lower
 * bounds, because a busy machine can only stretch them.
 */
#include "platform/core/FramePhaseTimes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"

namespace {

// Waits actively on the monotonic clock, so at least the given length passes.
void Spin(std::chrono::microseconds length) {
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Spends a known time in two phases.
class Busy : public Behaviour {
    COMPONENT(Busy)
public:
    void Update() override { Spin(std::chrono::microseconds(3000)); }
    void FixedUpdate() override { Spin(std::chrono::microseconds(2000)); }
};

class FramePhaseTimesTest : public EngineFixture {};

TEST_F(FramePhaseTimesTest, TimeGoesToThePhaseThatSpentIt) {
    Make("busy")->AddComponent<Busy>();
    // Run before measuring starts, so the first frame's setup is left out.
    StepFrames(1);  // Start
    FramePhaseTimes& times = engine().PhaseTimes();
    times.SetEnabled(true);
    const double fixedBefore = engine().Clock().fixedTime;
    StepFrames(4);
    // The number of fixed steps in four frames depends on the clock, so it is derived from the
    // fixed time that went by.
    const double steps =
        (engine().Clock().fixedTime - fixedBefore) / engine().Clock().fixedDeltaTime;
    // The half step absorbs rounding in the division. With 3 steps the bound below is 2.5 * 2 ms =
    // 5 ms, against 6 ms really spent.
    ASSERT_GE(steps, 2.5);
    EXPECT_GE(times.Seconds(FramePhase::Update), 4 * 0.003);
    EXPECT_GE(times.Seconds(FramePhase::FixedUpdate), (steps - 0.5) * 0.002);
    // The other phases did next to nothing; what they got is not the spinning.
    EXPECT_LT(times.Seconds(FramePhase::LateUpdate), times.Seconds(FramePhase::Update));
    EXPECT_LT(times.Seconds(FramePhase::Physics), times.Seconds(FramePhase::FixedUpdate));
    EXPECT_GE(times.TotalSeconds(),
              times.Seconds(FramePhase::Update) + times.Seconds(FramePhase::FixedUpdate));
}

TEST_F(FramePhaseTimesTest, OffByDefaultAndSwitchingOnStartsFromZero) {
    Make("busy")->AddComponent<Busy>();
    FramePhaseTimes& times = engine().PhaseTimes();
    EXPECT_FALSE(times.enabled());
    StepFrames(2);
    EXPECT_EQ(times.TotalSeconds(), 0);
    times.SetEnabled(true);
    StepFrames(1);
    times.SetEnabled(false);
    const double frozen = times.TotalSeconds();
    EXPECT_GT(frozen, 0);
    StepFrames(1);
    // Switched off, the total stays readable but a further frame adds nothing.
    EXPECT_EQ(times.TotalSeconds(), frozen);
    times.SetEnabled(true);
    EXPECT_EQ(times.TotalSeconds(), 0);
}

TEST(FramePhaseNames, EveryPhaseHasItsOwnName) {
    std::set<std::string> names;
    for (size_t p = 0; p < FramePhaseTimes::kPhases; ++p)
        names.insert(FramePhaseTimes::Name(static_cast<FramePhase>(p)));
    // A name used twice would collapse in the set and make it smaller than the number of phases.
    // "?" is the answer for Count, which is no phase, so no real phase may return it.
    EXPECT_EQ(names.size(), FramePhaseTimes::kPhases);
    EXPECT_EQ(names.count("?"), 0u);
    EXPECT_STREQ(FramePhaseTimes::Name(FramePhase::Count), "?");
}

}  // namespace
