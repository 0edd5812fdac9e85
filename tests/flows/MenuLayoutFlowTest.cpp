#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

namespace {

using ::testing::IsEmpty;

constexpr float kWidth = 1280, kHeight = 720;

// The menu as a front end sees it on a 1280x720 screen.
class MenuLayoutFlowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        UIEventSystem::Current().SetScreenSize(kWidth, kHeight);
        ConsentGivenBefore();
        Boot();
        ReachMenu();
    }
    static Rect ScreenRectOf(const GameObject& object) {
        return RectTransform::LayOut(object.transform(), kWidth, kHeight).rect;
    }
    // What a press at the centre of the object reaches.
    static std::string HitAtCentreOf(const GameObject& object) {
        const PointerHit hit = UIEventSystem::Current().RaycastAt(ScreenRectOf(object).center());
        return hit.object ? hit.object->name() : "nothing";
    }
    // Every button of the screen on top that the player can press now must lie on the
    // screen and be the one a press at its centre reaches (nothing drawn over it takes the
    // pointer).
    std::vector<std::string> UnreachableButtons(const GameObject& screen) {
        std::vector<std::string> problems;
        for (const auto& object : engine().ActiveScene().Objects()) {
            Ref<Button> button = object ? object->GetComponent<Button>() : Ref<Button>();
            if (!button || !button->IsInteractable()) continue;
            if (!object->transform().IsChildOf(screen.transform())) continue;
            const Rect rect = ScreenRectOf(*object);
            if (rect.width < 1 || rect.height < 1) continue;  // a closed dialog's
            const std::string name = object->name();
            if (rect.xMin() < -0.5f || rect.yMin() < -0.5f || rect.xMax() > kWidth + 0.5f ||
                rect.yMax() > kHeight + 0.5f) {
                problems.push_back(name + " lies off the screen");
                continue;
            }
            const PointerHit hit = UIEventSystem::Current().RaycastAt(rect.center());
            const bool reached =
                hit.object && (hit.object == object.get() ||
                               hit.object->transform().IsChildOf(object->transform()));
            // A chapter's lock takes the pointer over the levels its list already opened.
            const bool locked = hit.object && hit.object->name().ends_with("_Lock");
            if (!reached && !locked)
                problems.push_back(name + " is covered by " +
                                   (hit.object ? hit.object->name() : std::string("nothing")));
        }
        return problems;
    }
};

TEST_F(MenuLayoutFlowTest, EveryPressableButtonOfEachScreenCanBeReachedByThePointer) {
    struct Step {
        const char* screen;
        std::function<void()> open;
    };
    const Step steps[] = {
        {"MainMenu", [] {}},
        {"GunSelectionBG", [&] { Tap("PlayButton"); }},
        {"MapSelection",
         [&] {
             Tap("GunPlayButton");
             StepFrames(1);
         }},
        {"LevelSelection", [&] { Tap("MapPlayButton"); }},
        {"Options",
         [&] {
             Tap("LevelSelectionBackButton");
             Tap("MapBackButton");
             Tap("OptionsButton");
             StepSeconds(0.5f);
         }},
        {"ExitPanel",
         [&] {
             Tap("OptionsQuitButton");
             StepSeconds(0.5f);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        step.open();
        ASSERT_TRUE(Shown(step.screen));
        EXPECT_THAT(UnreachableButtons(*Find(step.screen)), IsEmpty());
    }
}

TEST_F(MenuLayoutFlowTest, ALockedChapterTakesThePointerOverItsOpenFirstLevel) {
    Tap("ChaptersButton");
    StepFrames(1);
    ASSERT_TRUE(Pressable("Map2_Level1"));  // its list opened it
    EXPECT_EQ(HitAtCentreOf(*Find("Map2_Level1")), "SecondMap_Lock");
    EXPECT_EQ(HitAtCentreOf(*Find("Map1_Level1")), "Map1_Level1");
    EXPECT_EQ(HitAtCentreOf(*Find("WatchVideo1")), "WatchVideo1");
}

TEST_F(MenuLayoutFlowTest, APointerClickOnThePlayButtonOpensTheGunSelection) {
    const Rect play = ScreenRectOf(*Find("PlayButton"));
    EXPECT_EQ(UIEventSystem::Current().Click(play.center()), "");
    StepFrames(1);
    EXPECT_TRUE(Shown("GunSelectionBG"));
}

}  // namespace
