/*
 * Checks how pointer input and clicks by name find a widget, and what then happens to buttons,
 * sliders and animators. There are two ways in: ClickButton and Click act at once and return an
 * empty text or the reason for a refusal, while PressAt, MoveTo and ReleaseAt queue input that a
 * frame step delivers in order. Buttons journal their clicks in the fixture's list, which outlives
 * an engine restart. Positions are pixels of a 1920x1080 screen, where canvas units and pixels
 * agree.
 */
#include "platform/ui/UIEventSystem.h"

#include <functional>

#include "EngineFixture.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/Recorder.h"

namespace {

class UIEventSystemTest : public EngineFixture {
public:  // the scene builders of table cases call these
    // Asked for anew on each call, because the table test below restarts the engine between rows.
    UIEventSystem& events() { return engine().Module<UIEventSystem>(); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                       RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        Canvas* canvas = Make(name)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->renderMode = mode;
        return canvas;
    }
    // A widget placed at a pixel rectangle of a 1920x1080 screen (the canvas's own scale).
    GameObject* MakeWidget(const std::string& name, Transform& parent, Rect at) {
        // With anchors and pivot in the lower-left corner, the position is the offset from the
        // parent's lower-left corner. A widget inside another therefore takes coordinates relative
        // to that parent, not to the screen.
        GameObject* object = Make(name, &parent);
        RectTransform& rect = RectTransformOf(*object);
        rect.SetAnchors({0, 0});
        rect.pivot = {0, 0};
        rect.anchoredPosition = {at.x, at.y};
        rect.sizeDelta = {at.width, at.height};
        return object;
    }
    // A button with an image that journals its clicks as its own name.
    Button* MakeButton(const std::string& name, Transform& parent, Rect at) {
        GameObject* object = MakeWidget(name, parent, at);
        // The image is what the pointer hits; with its raycastTarget off, a click passes the
        // button by.
        object->AddComponent<Image>();
        Button* button = object->AddComponent<Button>();
        // The name is captured by value, since the parameter is a reference that may be gone by
        // the time of the click.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // Clicks in the order they happened. The list belongs to the fixture, not the engine, so a
    // restart does not empty it.
    std::vector<std::string> clicks;
};

TEST_F(UIEventSystemTest, ClickButtonRefusesInactiveDisabledNonInteractableAndMissing) {
    Canvas* canvas = MakeCanvas("HUD");
    Transform& root = canvas->transform();
    // All widgets here share one rectangle. That does no harm, as ClickButton goes by name and not
    // by what lies on top.
    MakeButton("Hidden", root, {0, 0, 10, 10})->gameObject().SetActive(false);
    GameObject* panel = MakeWidget("Panel", root, {0, 0, 10, 10});
    MakeButton("UnderHiddenPanel", panel->transform(), {0, 0, 10, 10});
    // The button below stays active itself; it must be refused because its parent is not.
    panel->SetActive(false);
    MakeButton("Locked", root, {0, 0, 10, 10})->interactable = false;
    MakeButton("Switched", root, {0, 0, 10, 10})->enabled = false;
    MakeWidget("JustAnImage", root, {0, 0, 10, 10})->AddComponent<Image>();
    MakeButton("Play", root, {0, 0, 10, 10});

    struct Case {
        const char* name;
        const char* reason;  // empty: clicked
    } cases[] = {
        {"Hidden", "button 'Hidden' is inactive"},
        {"UnderHiddenPanel", "button 'UnderHiddenPanel' is inactive"},
        {"Locked", "button 'Locked' is not interactable"},
        {"Switched", "button 'Switched' is disabled"},
        {"JustAnImage", "'JustAnImage' has no Button"},
        {"Nowhere", "no object named 'Nowhere'"},
        {"HUD/Play", ""},
        {"Play", ""},
    };
    // The last two rows reach the same button, once by path and once by bare name, so the journal
    // holds "Play" twice and six of the eight rows are refused.
    for (const Case& c : cases) EXPECT_EQ(events().ClickButton(c.name), c.reason) << c.name;
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
    // Refusals are information, not errors (the fixture fails on any error line).
    EXPECT_EQ(CountLog("click refused"), 6);
}

TEST_F(UIEventSystemTest, ClickButtonPrefersTheActiveOfTwoSameNamedButtons) {
    Transform& root = MakeCanvas("Menu")->transform();
    // The inactive button comes first, so taking the first match would refuse the click.
    MakeButton("Back", root, {0, 0, 10, 10})->gameObject().SetActive(false);
    Button* shown = MakeButton("Back", root, {0, 0, 10, 10});
    // Both buttons journal "Back"; this second listener shows which one was clicked, and its place
    // in the journal shows that listeners run in the order they were added.
    shown->onClick.AddListener([this] { clicks.push_back("shown one"); });
    EXPECT_EQ(events().ClickButton("Back"), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "shown one"}));
}

// Two overlapping buttons A and B; each case arranges which one should be on top.
TEST_F(UIEventSystemTest, TheTopMostWidgetTakesTheClick) {
    struct Scene {
        Button* a;
        Button* b;
    };
    struct Case {
        const char* name;
        std::function<Scene(UIEventSystemTest&)> build;
        std::vector<std::string> clicked;
    };
    // Spans x 100 to 300 and y 100 to 200, so the click at (150, 150) falls inside.
    const Rect area{100, 100, 200, 100};
    const Case cases[] = {
        {"the later sibling draws on top",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             Button* a = t.MakeButton("A", root, area);
             return Scene{a, t.MakeButton("B", root, area)};
         },
         {"B"}},
        {"a child draws over its parent",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             Button* a = t.MakeButton("A", root, area);
             // Relative to A, so B covers the same pixels as its parent.
             return Scene{a, t.MakeButton("B", a->transform(), {0, 0, 200, 100})};
         },
         {"B"}},
        {"a higher sorting order wins over creation order",
         [&](UIEventSystemTest& t) {
             // B is made first, so creation order alone would put A on top; sorting order 5
             // against 0 must decide.
             Button* b = t.MakeButton("B", t.MakeCanvas("Top", 5)->transform(), area);
             return Scene{t.MakeButton("A", t.MakeCanvas("Bottom", 0)->transform(), area), b};
         },
         {"B"}},
        {"an overlay canvas is above a camera canvas",
         [&](UIEventSystemTest& t) {
             Button* b = t.MakeButton("B", t.MakeCanvas("Overlay", 0)->transform(), area);
             // Sorting order 10 and later creation both favour this canvas, yet the overlay at 0
             // stays above it. Sorting order counts between canvases of the same mode.
             Canvas* cam = t.MakeCanvas("World", 10, RenderMode::ScreenSpaceCamera);
             return Scene{t.MakeButton("A", cam->transform(), area), b};
         },
         {"B"}},
        {"a non-interactable top button swallows the click",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             Button* a = t.MakeButton("A", root, area);
             Button* b = t.MakeButton("B", root, area);
             // Still hit, as the top widget, so A gets nothing: refusing a click does not hand it
             // down.
             b->interactable = false;
             return Scene{a, b};
         },
         {}},
        {"a plain image panel on top blocks what is beneath",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             Button* a = t.MakeButton("A", root, area);
             // Covers the whole screen and has no button, but its image still stops the click.
             t.MakeWidget("Dialog", root, {0, 0, 1920, 1080})->AddComponent<Image>();
             return Scene{a, nullptr};
         },
         {}},
        {"a graphic without raycastTarget lets the click through",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             Button* a = t.MakeButton("A", root, area);
             Button* b = t.MakeButton("B", root, area);
             b->GetComponent<Image>()->raycastTarget = false;
             return Scene{a, b};
         },
         {"A"}},
        {"an inactive top widget lets the click through",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             Button* a = t.MakeButton("A", root, area);
             Button* b = t.MakeButton("B", root, area);
             b->gameObject().SetActive(false);
             return Scene{a, b};
         },
         {"A"}},
        {"a disabled canvas takes no clicks",
         [&](UIEventSystemTest& t) {
             Button* a = t.MakeButton("A", t.MakeCanvas("Low", 0)->transform(), area);
             Canvas* high = t.MakeCanvas("High", 9);
             Button* b = t.MakeButton("B", high->transform(), area);
             // Order 9 would win over 0, but a disabled canvas is left out of the search
             // altogether.
             high->enabled = false;
             return Scene{a, b};
         },
         {"A"}},
        {"a click outside every widget hits nothing",
         [&](UIEventSystemTest& t) {
             Transform& root = t.MakeCanvas("C")->transform();
             return Scene{t.MakeButton("A", root, {1500, 900, 10, 10}), nullptr};
         },
         {}},
    };
    for (const Case& c : cases) {
        // Clears away the previous row's canvases, which would otherwise lie over or under the new
        // ones. The journal needs its own clearing.
        RestartEngine();
        clicks.clear();
        c.build(*this);
        // Acts at once, so the journal can be read without stepping a frame.
        events().Click({150, 150});
        EXPECT_EQ(clicks, c.clicked) << c.name;
    }
}

TEST_F(UIEventSystemTest, ClickSaysWhyNothingWasClicked) {
    Transform& root = MakeCanvas("C")->transform();
    MakeButton("Locked", root, {0, 0, 100, 100})->interactable = false;
    MakeWidget("Label", root, {200, 0, 100, 100})->AddComponent<Image>();
    // Three different outcomes: a widget was hit but is locked, a widget was hit that has nothing
    // clickable, and no widget was hit at all. The first two name the widget.
    EXPECT_EQ(events().Click({50, 50}), "'Locked' at (50, 50) is not interactable");
    EXPECT_EQ(events().Click({250, 50}), "'Label' at (250, 50) takes no clicks");
    EXPECT_EQ(events().Click({1000, 1000}), "nothing to click at (1000, 1000)");
}

TEST_F(UIEventSystemTest, QueuedPointerInputIsDeliveredInThePointerStep) {
    Transform& root = MakeCanvas("C")->transform();
    Button* fire = MakeButton("Fire", root, {0, 0, 100, 100});
    events().PressAt({50, 50});
    EXPECT_EQ(fire->lookState(), SelectionState::Normal) << "nothing happens before the frame";
    StepFrames(1);
    EXPECT_EQ(fire->lookState(), SelectionState::Pressed);
    EXPECT_EQ(events().pressedSelectable(), fire);

    // Releasing away from the button cancels the click.
    events().ReleaseAt({500, 500});
    // The press is held from the earlier frame, so this release ends it; being outside the button,
    // it resets the look without a click.
    StepFrames(1);
    EXPECT_EQ(fire->lookState(), SelectionState::Normal);
    EXPECT_TRUE(clicks.empty());

    // Press and release inside, both queued for one frame: one click.
    events().PressAt({10, 10});
    // The release point differs from the press point, but both lie on the same button, and that is
    // enough for a click.
    events().ReleaseAt({90, 90});
    StepFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
    // Further frames would show input that stayed in the queue and was delivered again.
    StepFrames(3);
    EXPECT_EQ(clicks.size(), 1u) << "delivered once";
}

TEST_F(UIEventSystemTest, AButtonThatTurnsNonInteractableWhilePressedDoesNotClick) {
    Transform& root = MakeCanvas("C")->transform();
    Button* fire = MakeButton("Fire", root, {0, 0, 100, 100});
    events().PressAt({50, 50});
    StepFrames(1);
    // Changed between press and release. The look follows at once, without a frame, while the
    // press itself is still held.
    fire->interactable = false;
    EXPECT_EQ(fire->lookState(), SelectionState::Disabled);
    events().ReleaseAt({50, 50});
    // The release is inside the button, but whether it may click is judged at release time, not at
    // press time.
    StepFrames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, ASliderFollowsThePointerWhileDragged) {
    Transform& root = MakeCanvas("C")->transform();
    GameObject* object = MakeWidget("Zoom", root, {100, 100, 400, 20});
    object->AddComponent<Image>();
    Slider* slider = object->AddComponent<Slider>();
    // The slider runs from x = 100 to 500 for values 10 to 60. A pointer at 200 gives 10 + 0.25 *
    // 50 = 22.5, one at 400 gives 47.5, and 900 is held at the end, 60.
    slider->maxValue = 60;
    slider->minValue = 10;
    Recorder* recorder = Make("Weapon")->AddComponent<Recorder>();
    // Bound by operation name, as a scene would do it; Recorder registers "OnFloat" and keeps each
    // value it receives.
    slider->onValueChanged.AddDynamicCall(recorder, "OnFloat");

    events().PressAt({200, 110});  // a quarter of the way along
    events().MoveTo({400, 150});   // three quarters; height does not matter
    events().MoveTo({900, 110});   // past the end
    events().ReleaseAt({900, 110});
    events().MoveTo({100, 110});  // no longer dragging
    // The whole queue is worked through in this one frame, in order. Each move reports its own
    // value rather than the last one standing for all, and the move after the release adds
    // nothing.
    StepFrames(1);
    EXPECT_EQ(recorder->floats, (std::vector<float>{22.5f, 47.5f, 60}));
    EXPECT_FLOAT_EQ(slider->value, 60);
}

// Two fingers, as on a phone's HUD: one drags the zoom slider while the other taps.
TEST_F(UIEventSystemTest, EachPointerHoldsItsOwnPressAndNoneTakesAnothersControl) {
    Transform& root = MakeCanvas("C")->transform();
    GameObject* object = MakeWidget("Zoom", root, {100, 100, 400, 20});
    object->AddComponent<Image>();
    Slider* slider = object->AddComponent<Slider>();
    // 400 values over 400 pixels starting at x = 100, so the value is simply x - 100: a pointer at
    // 300 gives 200.
    slider->minValue = 0;
    slider->maxValue = 400;
    Button* fire = MakeButton("Fire", root, {600, 100, 100, 100});
    // Neither is 0, the pointer used when a call names none, so the default must come back empty
    // below.
    constexpr int first = 7, second = 8;

    events().PressAt({200, 110}, first);
    events().PressAt({650, 150}, second);  // fire, while the slider is held
    events().MoveTo({300, 110}, first);
    events().MoveTo({650, 160}, second);  // moving on a button drags nothing
    StepFrames(1);
    // The second finger pressed and moved while the slider was held, yet the value follows the
    // first finger alone.
    EXPECT_FLOAT_EQ(slider->value, 200);
    EXPECT_EQ(events().pressedSelectable(first), slider);
    EXPECT_EQ(events().pressedSelectable(second), fire);
    EXPECT_EQ(events().pressedSelectable(), nullptr) << "pointer 0 holds nothing";

    // A third finger landing on the held slider is ignored; the first keeps dragging it.
    events().PressAt({450, 110}, 9);
    events().MoveTo({350, 110}, first);
    events().ReleaseAt({650, 150}, second);
    StepFrames(1);
    EXPECT_EQ(events().pressedSelectable(9), nullptr);
    EXPECT_FLOAT_EQ(slider->value, 250);
    // The second finger had moved 10 pixels on the button before returning; such a move does not
    // cost it the click.
    EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
    EXPECT_EQ(slider->lookState(), SelectionState::Pressed);

    // The ignored finger's release clicks nothing and lets go of nothing.
    events().ReleaseAt({450, 110}, 9);
    events().MoveTo({400, 110}, first);
    // Had the ignored finger's release freed the slider, the move to 400 would leave the value at
    // 250 instead of 300.
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value, 300);
    events().ReleaseAt({400, 110}, first);
    StepFrames(1);
    EXPECT_EQ(slider->lookState(), SelectionState::Normal);
    EXPECT_EQ(events().pressedSelectable(first), nullptr);
}

TEST_F(UIEventSystemTest, AButtonDrivesItsAnimatorsLookTriggers) {
    Transform& root = MakeCanvas("C")->transform();
    Button* button = MakeButton("Play", root, {0, 0, 100, 100});
    Animator* look = button->gameObject().AddComponent<Animator>();
    // State and trigger share a name, and the button fires the trigger named after its new look. A
    // missing name would leave that look without its state.
    for (const char* state : {"Normal", "Pressed", "Disabled"}) {
        look->AddState(state);
        look->AddTrigger(state);
        look->AddTransition("", state).When(state);
    }
    button->animator = look;

    events().PressAt({50, 50});
    StepFrames(1);
    EXPECT_EQ(look->currentStateName(), "Pressed");
    events().ReleaseAt({50, 50});
    StepFrames(1);
    EXPECT_EQ(look->currentStateName(), "Normal");
    button->interactable = false;
    // The look changed without pointer input here, and the animator must still have followed once
    // the frame is over.
    StepFrames(1);
    EXPECT_EQ(look->currentStateName(), "Disabled");
}

TEST_F(UIEventSystemTest, AClickHandlerThatFailsIsReportedAndTheFrameGoesOn) {
    Transform& root = MakeCanvas("C")->transform();
    Button* broken = MakeButton("Broken", root, {0, 0, 100, 100});
    // The reference was never set, so using it throws inside the handler.
    broken->onClick.AddListener([] {
        Ref<GameObject> missing;
        missing->SetActive(true);
    });
    // Must come before the click, which runs the handler at once and logs the error.
    ExpectError("MissingReferenceException");
    // An empty text means the click was delivered; a handler that fails does not turn it into a
    // refusal.
    EXPECT_EQ(events().ClickButton("Broken"), "");
    // The log names the event, the component and the object, so the failing handler can be traced
    // to its place in the scene.
    EXPECT_TRUE(LogContains("(in onClick of Button on 'Broken')"));
    StepFrames(1);
}

}  // namespace
