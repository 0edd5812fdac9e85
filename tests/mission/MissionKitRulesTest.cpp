/*
 * Registers three rules for one component type, two of them under the same name, then creates one
 * weapon and checks which callbacks ran. The later rule replaces the first but keeps its place, so
 * the order stays hit step, then frame rules.
 */
#include "mission/MissionKitRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsWeapon.h"

class MissionKitRulesTest : public EngineFixture {};

TEST_F(MissionKitRulesTest, EveryRuleOfATypeRunsOnEachNewComponentAndANameIsReplaced) {
    std::vector<std::string> ran;
    auto& rules = MissionKitRules::Current();
    rules.Add<FpsKitHooks, FpsWeapon>("hit step", [&](FpsWeapon&) { ran.push_back("hit 1"); });
    rules.Add<FpsKitHooks, FpsWeapon>("frame rules", [&](FpsWeapon&) { ran.push_back("frame"); });
    rules.Add<FpsKitHooks, FpsWeapon>("hit step", [&](FpsWeapon&) { ran.push_back("hit 2"); });
    Make("Gun")->AddComponent<FpsWeapon>();
    EXPECT_EQ(ran, (std::vector<std::string>{"hit 2", "frame"}));
    EXPECT_EQ(rules.Names<FpsWeapon>(), (std::vector<std::string>{"hit step", "frame rules"}));
}
