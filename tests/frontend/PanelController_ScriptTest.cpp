/*
 * Checks the chapter panels of the map: which level buttons are highlighted at start, which panel
 * unfolds, and how the toggles open and close panels. Stored unlock counts become outlines on won
 * levels and a running animator on the next one, and Read turns both into a small value that can
 * be compared. Most tests begin with FoldedMap, which picks a stored choice that opens no panel,
 * so later changes come from the operation under test. Counts and choices are stored before the
 * map is shown, because start-up reads them.
 */
#include <gtest/gtest.h>

#include <array>

#include "MenuSceneFixture.h"
#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

class PanelController_ScriptTest : public MenuSceneFixture {
protected:
    struct Highlights {
        int outlined;  // entries with the outline on (they must be the first ones)
        int pulsing;   // the entry whose animator runs, -1 for none
        bool operator==(const Highlights&) const = default;
    };
    // Sums up a chapter's buttons as a run of outlines from the front plus one pulsing entry. Each
    // button needs an Animator beside its Outline, which ChapterPanel provides.
    static Highlights Read(const std::vector<Ref<Outline>>& outlines) {
        Highlights out{0, -1};
        bool gap = false;
        for (int i = 0; i < static_cast<int>(outlines.size()); ++i) {
            const Outline& outline = *outlines[static_cast<size_t>(i)];
            // An outline after a gap adds 1000, so on, off, on gives 1001. No expected count comes
            // near that, and the comparison fails without needing a check of its own.
            if (outline.enabled) out.outlined += gap ? 1000 : 1;  // a gap is a failure
            gap = gap || !outline.enabled;
            if (outline.gameObject().GetComponent<Animator>()->enabled) {
                EXPECT_EQ(out.pulsing, -1) << "only one button pulses";
                out.pulsing = i;
            }
        }
        return out;
    }
    // Takes the chapter from 1 to 6 and returns the controller's own list, not a copy.
    static std::vector<Ref<Outline>>& Outlines(PanelController_Script& p, int chapter) {
        std::vector<Ref<Outline>>* lists[] = {&p.btns_Outline_Map_1, &p.btns_Outline_Map_2,
                                              &p.btns_Outline_Map_3, &p.btns_Outline_Map_4,
                                              &p.btns_Outline_Map_5, &p.btns_Outline_Map_6};
        return *lists[chapter - 1];
    }
    static std::array<bool, 6> Opened(const PanelController_Script& p) {
        return {p.Map1_Opened, p.Map2_Opened, p.Map3_Opened,
                p.Map4_Opened, p.Map5_Opened, p.Map6_Opened};
    }
    // Reads the animator state by name. A panel that has not been toggled since it was built
    // reports Idle.
    static std::string State(const PanelController_Script& p, int panel) {
        const Ref<GameObject>* maps[] = {&p.Map_1, &p.Map_2, &p.Map_3,
                                         &p.Map_4, &p.Map_5, &p.Map_6};
        return (*maps[panel - 1])->GetComponent<Animator>()->currentStateName();
    }
    // A map whose panels all start folded.
    ChapterMap FoldedMap(int outlinesPerChapter = 20) {
        // Once set to 1 stops the first-visit reset, which would choose map 0 and unfold panel 1.
        // Map 6 is a valid choice without a panel, so start-up opens none.
        Prefs::SetInt("Once", 1);
        Prefs::SetInt("Selected_Map", 6);
        ChapterMap map = MakeMap(outlinesPerChapter);
        map.root->SetActive(true);
        // The outlines and the opening panel are set up at start, so one frame has to pass before
        // they are read.
        StepFrames(1);
        return map;
    }
};

TEST_F(PanelController_ScriptTest, StartOutlinesWonLevelsAndPulsesTheNextOne) {
    struct Case {
        int count;  // -1: never stored
        Highlights expected;
    };
    // A count c means c - 1 levels won: that many outlines, and the pulse on index c - 1. So 4
    // gives three outlines and a pulse on index 3, while 21 outlines all twenty and has no next
    // button. A missing count looks the same as 1.
    const Case chapters[6] = {
        {-1, {0, 0}},                    // never opened: the first button pulses
        {1, {0, 0}},                     // nothing won yet
        {4, {3, 3}},                     // three won, the fourth is next
        {20, {19, 19}}, {21, {20, -1}},  // all won: nothing left to pulse
        {2, {1, 1}},
    };
    for (int i = 0; i < 6; ++i)
        if (chapters[i].count >= 0) Prefs::SetInt(SavedKeys::UnlockedLevels(i), chapters[i].count);
    ChapterMap map = FoldedMap();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Read(Outlines(*map.panels, i + 1)), chapters[i].expected) << "chapter " << i + 1;
}

TEST_F(PanelController_ScriptTest, HighlightsActOnlyOnButtonsThatExist) {
    Prefs::SetInt(SavedKeys::UnlockedLevels(0), 12);
    Prefs::SetInt(SavedKeys::UnlockedLevels(1), 6);
    // With five buttons, a count of 12 would outline 11 and pulse index 11, so it stops at five
    // outlines and no pulse. A count of 6 is the tight case: five outlines fit exactly, but the
    // pulse would fall on index 5, just past the end.
    ChapterMap map = FoldedMap(5);
    EXPECT_EQ(Read(Outlines(*map.panels, 1)), (Highlights{5, -1}));
    EXPECT_EQ(Read(Outlines(*map.panels, 2)), (Highlights{5, -1}));
    EXPECT_EQ(Read(Outlines(*map.panels, 3)), (Highlights{0, 0}));
}

TEST_F(PanelController_ScriptTest, StartUnfoldsTheChapterChosenLast) {
    struct Case {
        int once, selected;
        int openPanel;  // 0: none
        int selectedAfter;
    };
    // Maps 0 to 5 open panel map + 1, so 3 opens panel 4. Maps 6 and 7 have no panel but keep
    // their stored value.
    const Case cases[] = {
        {0, 3, 1, 0},  // the first visit resets the choice to chapter 1
        {1, 3, 4, 3}, {1, 0, 1, 0}, {1, 5, 6, 5}, {1, 6, 0, 6}, {1, 7, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Once " << c.once << ", map " << c.selected);
        NewRun();
        // Panel 4 is the one that writes an error line while opening, so the line is announced for
        // that row alone.
        if (c.openPanel == 4) ExpectError("chapter 4 opening....");
        Prefs::SetInt("Once", c.once);
        Prefs::SetInt("Selected_Map", c.selected);
        ChapterMap map = MakeMap(1);
        map.root->SetActive(true);
        StepFrames(1);
        std::array<bool, 6> opened = Opened(*map.panels);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(opened[n - 1], n == c.openPanel) << n;
        EXPECT_EQ(Prefs::GetInt("Once"), 1);
        EXPECT_EQ(Prefs::GetInt("Selected_Map"), c.selectedAfter);
        // The controller's own field must agree with the store, also after the first visit has
        // reset it.
        EXPECT_EQ(map.panels->mapSelection, c.selectedAfter);
    }
}

TEST_F(PanelController_ScriptTest, EachToggleOpensThenClosesItsPanelWithItsStatesAndLines) {
    struct Case {
        int panel;
        const char *opening, *closing, *openLine, *closeLine;
    };
    // A null line means that step writes no error. Panel 4 writes one both ways, panels 3, 5 and 6
    // on closing, and panels 1 and 2 not at all.
    const Case cases[] = {
        {1, "Map1_Animation", "AnimBack", nullptr, nullptr},
        {2, "Map2_Animation", "Map2AnimBack", nullptr, nullptr},
        {3, "Map3_Animation", "Map3AnimBack", nullptr, "open chapter 3..."},
        {4, "Map3_Animation 1", "Map3AnimBack 1", "chapter 4 opening....", "chapter 4 open...."},
        {5, "Map3_Animation 2", "Map3AnimBack 2", nullptr, "chapter 5 open..."},
        {6, "Map3_Animation 3", "Map3AnimBack 3", nullptr, "chapter 6 open..."},
    };
    for (const char* line : {"open chapter 3...", "chapter 4 opening....", "chapter 4 open....",
                             "chapter 5 open...", "chapter 6 open..."})
        ExpectError(line);
    ChapterMap map = FoldedMap(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::string op = "ResizePanel_Map" + std::to_string(c.panel);
        // Remembers where the log stands, so lines from earlier panels are not counted for this
        // one.
        const int linesBefore = static_cast<int>(engine().Logs().Lines().size());
        ASSERT_TRUE(CallOp(*map.panels, op));
        EXPECT_EQ(State(*map.panels, c.panel), c.opening);
        EXPECT_TRUE(Opened(*map.panels)[c.panel - 1]);
        // The same operation again: the open flag decides the direction, so the second call folds
        // the panel. Each panel is closed before the next row starts, and the lines stay separate.
        ASSERT_TRUE(CallOp(*map.panels, op));
        EXPECT_EQ(State(*map.panels, c.panel), c.closing);
        EXPECT_FALSE(Opened(*map.panels)[c.panel - 1]);

        std::vector<std::string> lines;
        const auto& all = engine().Logs().Lines();
        for (size_t i = static_cast<size_t>(linesBefore); i < all.size(); ++i)
            if (all[i].level == LogLevel::Error) lines.push_back(all[i].text);
        std::vector<std::string> expected;
        if (c.openLine) expected.push_back(c.openLine);
        if (c.closeLine) expected.push_back(c.closeLine);
        // Compares whole lists, so a missing, extra or swapped line fails, not just a wrong text.
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(PanelController_ScriptTest, OpeningAPanelFoldsTheOpenOne) {
    ChapterMap map = FoldedMap(1);
    ASSERT_TRUE(CallOp(*map.panels, "ResizePanel_Map2"));
    // Opening panel 1 must clear the flag of panel 2 and also play its closing state, so that flag
    // and picture agree.
    ASSERT_TRUE(CallOp(*map.panels, "ResizePanel_Map1"));
    EXPECT_EQ(Opened(*map.panels), (std::array<bool, 6>{true, false, false, false, false, false}));
    EXPECT_EQ(State(*map.panels, 2), "Map2AnimBack");
    EXPECT_EQ(State(*map.panels, 1), "Map1_Animation");
    EXPECT_EQ(State(*map.panels, 3), "Idle") << "a folded panel is left alone";
}

TEST_F(PanelController_ScriptTest, SpareOutlineOperationsReadTheirOwnKeys) {
    struct Case {
        const char* op;
        const char* key;
        int stored;  // -1: never stored
        int list;
        Highlights expected;
    };
    // The first two operations read a count that starts at 1, so 3 gives two outlines. Military is
    // taken as the number won: 2 also gives two outlines with the pulse on index 2, and 25 stops
    // at the twenty buttons with nothing left to pulse.
    const Case cases[] = {
        {"OutlineMap1", "Unlocked_Desert_Levels", -1, 1, {0, 0}},
        {"OutlineMap1", "Unlocked_Desert_Levels", 3, 1, {2, 2}},
        {"OutlineMap2", "Unlocked_Third_Map_Levels", -1, 2, {0, 0}},
        {"OutlineMap3", "Military", -1, 3, {0, 0}},
        {"OutlineMap3", "Military", 2, 3, {2, 2}},  // counts from 0
        {"OutlineMap3", "Military", 25, 3, {20, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.op << " with " << c.stored);
        NewRun();
        // The chapter counts stay at 1, so start-up leaves the lists blank but for a pulse.
        for (int i = 0; i < 6; ++i) Prefs::SetInt(SavedKeys::UnlockedLevels(i), 1);
        if (c.stored >= 0) Prefs::SetInt(c.key, c.stored);
        ChapterMap map = FoldedMap();
        // Switches off the pulse that start-up left on the first button; otherwise the expected
        // pulse on index 0 could come from start-up instead of the operation.
        for (const Ref<Outline>& outline : Outlines(*map.panels, c.list))
            outline->gameObject().GetComponent<Animator>()->enabled = false;
        ASSERT_TRUE(CallOp(*map.panels, c.op));
        EXPECT_EQ(Read(Outlines(*map.panels, c.list)), c.expected);
    }
}
