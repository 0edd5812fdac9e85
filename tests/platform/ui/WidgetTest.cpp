// Widget state rules: what each assignment stores and which ones fire change events.
#include <cmath>

#include "EngineFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/Recorder.h"

namespace {

// Google Test builds a new fixture for every test, so each one starts with its own recorder and
// nothing noted. The base SetUp runs first, before anything is made.
class WidgetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        recorder = Make("Listener")->AddComponent<Recorder>();
    }
    Recorder* recorder = nullptr;
};

// The steps share one slider and one recorder, so each starts from the value and events the
// previous one left; inserting or reordering a row changes what later rows must expect.
TEST_F(WidgetTest, SliderClampsRoundsAndFiresOnlyOnChange) {
    Slider* slider = Make("Slider")->AddComponent<Slider>();
    slider->onValueChanged.AddDynamicCall(recorder, "OnFloat");
    struct Step {
        const char* what;
        std::function<void()> act;
        float value;
        std::vector<float> fired;  // everything fired so far
    };
    const float nan = std::nanf("");
    // The final row fires a second 5 because the silent store before it had moved the value to 3.
    // SetNormalizedValue(1) then means the top of the current range 2..5, which is a real change
    // from 3.
    const Step steps[] = {
        {"range 0..10", [&] { slider->maxValue = 10; }, 0, {}},
        {"inside the range", [&] { slider->value = 4.25f; }, 4.25f, {4.25f}},
        {"the same value again", [&] { slider->value = 4.25f; }, 4.25f, {4.25f}},
        {"above the range", [&] { slider->value = 99; }, 10, {4.25f, 10}},
        {"above again: still 10, no event", [&] { slider->value = 50; }, 10, {4.25f, 10}},
        {"below the range", [&] { slider->value = -3; }, 0, {4.25f, 10, 0}},
        {"NaN is ignored", [&] { slider->value = nan; }, 0, {4.25f, 10, 0}},
        {"raising the minimum drags the value",
         [&] { slider->minValue = 2; },
         2,
         {4.25f, 10, 0, 2}},
        {"whole numbers round",
         [&] {
             // The value is 2 here, already whole, so switching on rounding changes nothing; the
             // one new event is the 7 that 6.7 rounds to.
             slider->wholeNumbers = true;
             slider->value = 6.7f;
         },
         7,
         {4.25f, 10, 0, 2, 7}},
        {"lowering the maximum drags the value",
         [&] { slider->maxValue = 5; },
         5,
         {4.25f, 10, 0, 2, 7, 5}},
        {"without notify stores silently",
         [&] { slider->SetValueWithoutNotify(3); },
         3,
         {4.25f, 10, 0, 2, 7, 5}},
        {"normalized value", [&] { slider->SetNormalizedValue(1); }, 5, {4.25f, 10, 0, 2, 7, 5, 5}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_FLOAT_EQ(slider->value, step.value) << step.what;
        // Comparing the whole list catches extra, missing and misordered events. Exact equality
        // works because 4.25 and the whole numbers have exact float forms.
        EXPECT_EQ(recorder->floats, step.fired) << step.what;
    }
}

TEST_F(WidgetTest, SliderPlacesItsFillAndHandleAtTheValue) {
    Slider* slider = Make("Slider")->AddComponent<Slider>();
    RectTransform& fill = RectTransformOf(*Make("Fill", &slider->transform()));
    RectTransform& handle = RectTransformOf(*Make("Handle", &slider->transform()));
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    // The slider keeps its default range, in which 0.25 is a quarter of the way, so the fill's
    // right anchor and the handle's left anchor both land on 0.25.
    slider->value = 0.25f;
    EXPECT_EQ(fill.anchorMax, Vector2(0.25f, 1));
    EXPECT_EQ(handle.anchorMin, Vector2(0.25f, 0));
    slider->direction = SliderDirection::RightToLeft;
    // Right to left, the fill grows from the right edge: at 0.75 it spans 1 - 0.75 = 0.25 up to 1.
    slider->value = 0.75f;
    EXPECT_EQ(fill.anchorMin, Vector2(0.25f, 0));
    EXPECT_EQ(fill.anchorMax, Vector2(1, 1));
}

TEST_F(WidgetTest, ToggleFiresItsNewStateOnlyOnChange) {
    Toggle* toggle = Make("Sound")->AddComponent<Toggle>();
    toggle->onValueChanged.AddDynamicCall(recorder, "OnBool");
    toggle->isOn = true;  // already on
    toggle->isOn = false;
    toggle->isOn = false;
    toggle->OnPointerClick();  // a click flips it
    toggle->SetIsOnWithoutNotify(false);
    // Only two of the five actions are recorded: the first assignment of false and the click back
    // to true. Repeats and the silent store leave no entry.
    EXPECT_EQ(recorder->flags, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn);

    toggle->interactable = false;
    // The toggle is off at this point, so a click that got through would show as on.
    toggle->OnPointerClick();
    EXPECT_FALSE(toggle->isOn) << "a non-interactable toggle ignores clicks";
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndReportsEachChange) {
    ToggleGroup* group = Make("Options")->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        toggles[i] = Make("Option" + std::to_string(i))->AddComponent<Toggle>();
        // The state is set before the toggle joins the group and before its listener exists, so
        // the setup leaves the journal empty with only option 0 on.
        toggles[i]->isOn = i == 0;
        toggles[i]->SetGroup(group);
        // The index and pointer are captured by value because the listener runs after the loop has
        // ended. It reads isOn when called, so the journal shows the state at the moment of the
        // event.
        toggles[i]->onValueChanged.AddListener([this, i, t = toggles[i]] {
            recorder->Note(std::to_string(i) + (t->isOn ? "on" : "off"));
        });
    }
    toggles[2]->OnPointerClick();
    // The order matters: the group turns the old choice off and reports it before the new one
    // reports on.
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"0off", "2on"}));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);

    toggles[2]->OnPointerClick();
    EXPECT_TRUE(toggles[2]->isOn) << "the last toggle on stays on without allowSwitchOff";
    // The same click that was refused above now succeeds, leaving the group with no toggle on.
    group->allowSwitchOff = true;
    toggles[2]->OnPointerClick();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ToggleCheckMarkFollowsTheState) {
    Toggle* toggle = Make("Music")->AddComponent<Toggle>();
    Image* mark = Make("Check", &toggle->transform())->AddComponent<Image>();
    toggle->graphic = mark;
    toggle->isOn = false;
    EXPECT_FALSE(mark->enabled);
    // Both directions are checked, since a mark that was merely hidden once would pass the first
    // half alone.
    toggle->isOn = true;
    EXPECT_TRUE(mark->enabled);
}

TEST_F(WidgetTest, ImageFillAmountStaysWithinZeroAndOne) {
    Image* bar = Make("Bar")->AddComponent<Image>();
    const struct {
        float assigned, stored;
    } cases[] = {{0.335f, 0.335f}, {1.7f, 1}, {-0.2f, 0}, {std::nanf(""), 0}, {0.5f, 0.5f}};
    for (const auto& c : cases) {
        // Out-of-range values land on the nearer end, 1.7 on 1 and -0.2 on 0. The 0.5 after NaN
        // shows that ordinary values are still accepted afterwards.
        bar->fillAmount = c.assigned;
        EXPECT_FLOAT_EQ(bar->fillAmount, c.stored) << c.assigned;
    }
    // The compound assignment reads 0.5, adds 0.75 and passes 1.25 through the same clamp, which
    // stores 1.
    bar->fillAmount += 0.75f;  // the progress-bar idiom
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
}

TEST_F(WidgetTest, ImageDrawsItsOverrideSpriteWhileOneIsSet) {
    Image* face = Make("AutoShoot")->AddComponent<Image>();
    face->sprite = "auto_off";
    EXPECT_EQ(face->activeSprite(), "auto_off");
    face->overrideSprite = "auto_on";
    EXPECT_EQ(face->activeSprite(), "auto_on");
}

TEST_F(WidgetTest, WidgetsAreReachableByNameForScripts) {
    Text* label = Make("Kills")->AddComponent<Text>();
    // The result shows that the name was found, and the field check that follows shows that the
    // argument arrived.
    EXPECT_TRUE(CallOp(*label, "SetText", {std::string("3/14")}));
    EXPECT_EQ(label->text, "3/14");
    Slider* slider = Make("Zoom")->AddComponent<Slider>();
    EXPECT_TRUE(CallOp(*slider, "SetValue", {0.5f}));
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
}

}  // namespace
