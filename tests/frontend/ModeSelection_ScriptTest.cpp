/*
 * Selects each mode in turn and checks that its number is stored and that its marker alone is
 * visible, including for a card that has no marker.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "frontend/ModeSelection_Script.h"
#include "platform/prefs/Prefs.h"

class ModeSelection_ScriptTest : public MenuSceneFixture {};

TEST_F(ModeSelection_ScriptTest, ChoosingAModeStoresItAndShowsOnlyItsMarker) {
    auto* modes = Make("Modes")->AddComponent<ModeSelection_Script>();
    std::vector<GameObject*> markers;
    for (int i = 0; i < 2; ++i) {
        GameObject* card = Make("Mode" + std::to_string(i));
        // The title goes in first, making it child 0 and the marker child 1; the check below uses
        // child 0 to show that the title stays visible.
        Make("Title", &card->transform());
        markers.push_back(Make("Selected", &card->transform()));
        modes->Modes.push_back(card);
    }
    GameObject* bare = Make("Coming soon");  // a card without a marker
    modes->Modes.push_back(bare);

    // Mode 2 is the card without a marker: its number is still stored, and both other markers go
    // off.
    for (int mode : {1, 0, 2}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(CallOp(*modes, "Select_Mode", {mode}));
        EXPECT_EQ(Prefs::GetInt("Mode_Selected"), mode);
        EXPECT_EQ(markers[0]->activeSelf(), mode == 0);
        EXPECT_EQ(markers[1]->activeSelf(), mode == 1);
        EXPECT_TRUE(modes->Modes[0]->transform().GetChild(0).gameObject().activeSelf())
            << "only the marker child changes";
        EXPECT_TRUE(bare->activeSelf());
    }
}
