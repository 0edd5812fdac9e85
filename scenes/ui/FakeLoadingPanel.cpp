/*
 * Fills a given panel with a countdown and hands its parts to the handler component that runs it.
 * The caller gets the handler and the close button back to wire up.
 */
#include "scenes/ui/FakeLoadingPanel.h"

#include "scenes/ui/SceneKit.h"

namespace {
// Seconds the countdown runs before its close button shows.
constexpr float kCountdownSeconds = 5;
}  // namespace

FakeLoadingPanel::Parts FakeLoadingPanel::Fill(GameObject& panel, const std::string& message) {
    // A dark veil, so the white message and countdown read over whatever it freezes.
    if (auto veil = panel.GetComponent<Image>()) veil->color = {0.02f, 0.03f, 0.05f, 0.88f};
    FakeLoadingAdHandler* handler = panel.AddComponent<FakeLoadingAdHandler>();
    handler->timeToEnable_Cross_BTN = kCountdownSeconds;
    SceneKit::AddText("FakeLoadingMessage_Text", panel, Place::Center(0, 200, 700, 60), message,
                      34);
    // Ring and number are children of this group, so hiding it hides both.
    handler->time_GB =
        SceneKit::AddGroup("FakeLoadingTimer", panel, Place::Center(0, 40, 200, 200));
    handler->timeFillImage = SceneKit::AddBar("FakeLoadingFill", *handler->time_GB, Place::Fill(),
                                              "countdown_ring", 0, FillMethod::Radial360);
    // The starting "5" is written by hand and must match kCountdownSeconds.
    handler->timeText =
        SceneKit::AddText("FakeLoadingTime_Text", *handler->time_GB, Place::Fill(), "5", 60);
    Button* close =
        SceneKit::AddButton("FakeLoadingClose", panel, Place::Center(0, 40, 240, 80), "Continue");
    // The button is a child of the panel, not of the timer group whose centre it shares, so it can
    // show while the timer is hidden.
    handler->cross_Btn_GB = &close->gameObject();
    close->gameObject().SetActive(false);
    return {handler, close};
}
