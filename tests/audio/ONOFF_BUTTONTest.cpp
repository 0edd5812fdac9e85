/*
 * Checks two small components: a switch whose op flips a flag together with its green graphic, and
 * one that runs a list of listeners each time its object is shown or hidden.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "audio/ONOFF_BUTTON.h"
#include "audio/OnEnableDisable.h"

class ONOFF_BUTTONTest : public EngineFixture {
protected:
    // Outlives the scene: tearing the scene down hides the panel once more.
    std::vector<std::string> seen;
};

TEST_F(ONOFF_BUTTONTest, EachToggleFlipsTheGreenGraphic) {
    ONOFF_BUTTON* button = Make("Switch")->AddComponent<ONOFF_BUTTON>();
    button->greenimage = Make("Green");
    // The first toggle must give true, so the flag starts as off, and three rounds cover both
    // directions.
    for (bool expected : {true, false, true}) {
        ASSERT_TRUE(CallOp(*button, "ontoogle"));
        EXPECT_EQ(button->isgreen, expected);
        EXPECT_EQ(button->greenimage->activeSelf(), expected);
    }
}

TEST_F(ONOFF_BUTTONTest, OnEnableDisableRunsItsListsWhenShownAndHidden) {
    GameObject* panel = Make("Panel");
    // Hidden before the component is added, so the first "shown" comes from the SetActive call
    // below, when the listeners are in place.
    panel->SetActive(false);
    auto* reactions = panel->AddComponent<OnEnableDisable>();
    reactions->onEnable.AddListener([&] { seen.push_back("shown"); });
    reactions->onDisable.AddListener([&] { seen.push_back("hidden"); });
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "hidden", "shown"}));

    // Empty lists are fine.
    GameObject* quiet = Make("Quiet");
    quiet->AddComponent<OnEnableDisable>();
    quiet->SetActive(false);
    quiet->SetActive(true);
}
