/*
 * Drives the desert and third-map level lists through the same steps: build a hidden list of
 * unpressable buttons, store an unlock count, show the list, step one frame and read the buttons
 * back. The count goes into the preferences before the list is shown, so the script finds it when
 * it starts. The two lists part on one rule: the desert list opens at most five levels, the
 * third-map list as many as were stored. Choosing and framing are checked once for both through a
 * traits struct holding the list type, preference key and event prefix.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "frontend/DesertLevel_Script.h"
#include "frontend/ThirdMap_LevelScript.h"
#include "platform/prefs/Prefs.h"

// The desert and third-map lists share their shape; each test runs on both.
template <class List>
class LevelListsTest : public MenuSceneFixture {
protected:
    // Buttons and borders are filled in step, one border to each button, while the screen is still
    // inactive. The caller activates it once both lists are complete.
    List* MakeList(int buttons) {
        GameObject* screen = Screen("LevelList");
        List* list = screen->AddComponent<List>();
        for (int i = 0; i < buttons; ++i) {
            GameObject* entry = Make("Level" + std::to_string(i + 1), &screen->transform());
            Button* button = entry->AddComponent<Button>();
            button->interactable = false;
            list->Level_Buttons.push_back(button);
            list->Borders.push_back(Make("Border", &entry->transform()));
        }
        return list;
    }
    // Counts without looking at positions, so the desert test also checks that the open buttons
    // are the first ones.
    static int Pressable(const List& list) {
        int count = 0;
        for (const Ref<Button>& button : list.Level_Buttons) count += button->interactable ? 1 : 0;
        return count;
    }
};

struct DesertList {
    using Type = DesertLevel_Script;
    static constexpr const char* kCount = "Unlocked_Desert_Levels";
    static constexpr const char* kChoice = "Desert_Level_Selected";
    static constexpr const char* kEvent = "Map2_Level_";
};
struct ThirdMapList {
    using Type = ThirdMap_LevelScript;
    static constexpr const char* kCount = "Unlocked_Third_Map_Levels";
    static constexpr const char* kChoice = "Third_Map_Level_Selected";
    static constexpr const char* kEvent = "Map3_Level_";
};

class DesertListTest : public LevelListsTest<DesertLevel_Script> {};
class ThirdMapListTest : public LevelListsTest<ThirdMap_LevelScript> {};

TEST_F(DesertListTest, UnlocksItsStoredCountClampedToFive) {
    struct Case {
        int stored;  // -1: never stored
        int buttons, pressable;
    };
    // A count that was never stored opens one level, yet a stored 0 opens none, so the two must
    // stay distinct. Stored 6 and 7 both end at 5, and 3 with two buttons ends at 2.
    const Case cases[] = {{-1, 7, 1}, {5, 7, 5}, {6, 7, 5}, {7, 7, 5}, {0, 7, 0}, {3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " with " << c.buttons << " buttons");
        NewRun();
        if (c.stored >= 0) Prefs::SetInt(DesertList::kCount, c.stored);
        DesertLevel_Script* list = MakeList(c.buttons);
        list->gameObject().SetActive(true);
        StepFrames(1);
        EXPECT_EQ(Pressable(*list), c.pressable);
        for (int i = 0; i < c.pressable; ++i) EXPECT_TRUE(list->Level_Buttons[i]->interactable);
    }
}

TEST_F(ThirdMapListTest, UnlocksItsStoredCountWithoutAClamp) {
    struct Case {
        int stored, buttons, pressable;
    };
    const Case cases[] = {{-1, 7, 1}, {7, 7, 7}, {6, 7, 6}, {9, 3, 3}, {0, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " with " << c.buttons << " buttons");
        NewRun();
        if (c.stored >= 0) Prefs::SetInt(ThirdMapList::kCount, c.stored);
        ThirdMap_LevelScript* list = MakeList(c.buttons);
        list->gameObject().SetActive(true);
        StepFrames(1);
        // The field keeps the stored number even when there are fewer buttons: with 9 stored and
        // three buttons it reads 9 while three are pressable.
        EXPECT_EQ(list->Total_Levels_Unlocked, c.stored >= 0 ? c.stored : 1);
        EXPECT_EQ(Pressable(*list), c.pressable);
    }
}

class LevelListChoiceTest : public MenuSceneFixture {
protected:
    // Choosing entry 2 and framing entries on a list of three.
    template <class Traits>
    void CheckChoiceAndBorders() {
        GameObject* screen = Make("LevelList");
        auto* list = screen->AddComponent<typename Traits::Type>();
        for (int i = 0; i < 3; ++i) list->Borders.push_back(Make("Border", &screen->transform()));

        ASSERT_TRUE(CallOp(*list, "Select_Level", {2}));
        EXPECT_EQ(Prefs::GetInt(Traits::kChoice), 2);
        // The stored index counts from 0 but the event counts from 1: choosing 2 on the desert
        // list logs Map2_Level_3_Selected.
        EXPECT_TRUE(Logged(std::string(Traits::kEvent) + "3_Selected"));
        EXPECT_EQ(Constants::levelSelected, 0) << "the lists leave the chapter level alone";

        ASSERT_TRUE(CallOp(*list, "Border_Handler", {1}));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(list->Borders[i]->activeSelf(), i == 1) << i;
        // Index 5 lies beyond the three borders; the frame set by the call before must go out as
        // well, and the log names the bad index.
        ASSERT_TRUE(CallOp(*list, "Border_Handler", {5}));
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(list->Borders[i]->activeSelf()) << i;
        EXPECT_TRUE(LogContains("no border 5 among 3"));
    }
};

TEST_F(LevelListChoiceTest, TheDesertListStoresTheChoiceAndFramesOnlyItsButton) {
    CheckChoiceAndBorders<DesertList>();
}

TEST_F(LevelListChoiceTest, TheThirdMapListStoresTheChoiceAndFramesOnlyItsButton) {
    CheckChoiceAndBorders<ThirdMapList>();
}
