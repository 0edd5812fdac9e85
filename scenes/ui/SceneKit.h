#pragma once
// SceneKit: what the scene builders lay screens out with. Every widget gets a
// RectTransform placed against the 1280x720 reference canvas (anchors, pivot, position,
// size), so a front end can draw and hit-test it. Buttons are wired by naming a bound
// operation of their target: `button->onClick.AddCall(target, "Op", args...)`.
//
// Graphics that only decorate (labels, icons) take no pointer, so a press lands on the
// button or the panel beneath; panels take it, so a popup blocks the screen under it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// Where a widget sits in its parent: RectTransform anchors, pivot, position and size.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};

    // A w x h box whose centre is x right and y up of the parent's centre.
    static Place Center(float x, float y, float w, float h);
    // A w x h box whose pivot is the parent's point `anchor` (0..1 each way), moved by
    // (x, y); Corner({0, 1}, 20, -20, ...) sits 20 in from the top-left corner.
    static Place Corner(Vector2 anchor, float x, float y, float w, float h);
    // The whole parent, less `margin` on every side.
    static Place Fill(float margin = 0);
    // A full-width band of `height` along the top or bottom edge.
    static Place TopBand(float height);
    static Place BottomBand(float height);
    // Cell `index` of a grid of `columns` w x h cells with `gap` between them, the grid
    // centred on (x, y) of the parent's centre, filled row by row from the top left.
    static Place Grid(int index, int columns, int rows, float w, float h, float gap, float x = 0,
                      float y = 0);
};

class SceneKit {
public:
    static constexpr Vector2 kReference{1280, 720};
    // The top of the reference area a top banner may cover (its 50 units and a gap): on
    // screens wider than 16:9 the banner is 50 units tall at the top edge; on narrower
    // ones the canvas grows upwards, so the reference area's top lies below the banner.
    static constexpr float kTopBannerClear = 56;

    // A root canvas laid out against the reference resolution.
    static Canvas* AddCanvas(const std::string& name, RenderMode mode, int sortingOrder = 0);
    // A canvas under another one (its own render mode, drawn in the parent's order).
    static Canvas* AddNestedCanvas(const std::string& name, GameObject& parent, RenderMode mode);
    // A container without a graphic.
    static GameObject* AddGroup(const std::string& name, GameObject& parent, const Place& place,
                                bool shown = true);
    // A panel with a background that takes the pointer.
    static GameObject* AddPanel(const std::string& name, GameObject& parent, const Place& place,
                                bool shown = true, const std::string& sprite = "panel",
                                Color color = Color::white());
    // A button with a background sprite and a centred label on a child "<name>Label".
    static Button* AddButton(const std::string& name, GameObject& parent, const Place& place,
                             const std::string& label, const std::string& sprite = "button");
    // A text whose wording is a label of the localization kit follows the language.
    static Text* AddText(const std::string& name, GameObject& parent, const Place& place,
                         const std::string& text, int fontSize = 24,
                         TextAnchor alignment = TextAnchor::MiddleCenter);
    // Keeps `label` reading `phrase` in the current language, then `suffix` (a number).
    static void Translated(Text& label, std::string phrase, std::string suffix = "");
    // A decoration; `takesPointer` makes it block presses (a lock overlay).
    static Image* AddImage(const std::string& name, GameObject& parent, const Place& place,
                           const std::string& sprite, bool takesPointer = false);
    // A horizontally filled bar (progress, countdown) starting at `fill`.
    static Image* AddBar(const std::string& name, GameObject& parent, const Place& place,
                         const std::string& sprite, float fill = 0,
                         FillMethod method = FillMethod::Horizontal);
    // A check box with its check mark (the toggle's graphic) and a label.
    static Toggle* AddToggle(const std::string& name, GameObject& parent, const Place& place,
                             const std::string& label, bool isOn);
    // A slider with a fill and a handle, horizontal unless `direction` says otherwise.
    static Slider* AddSlider(const std::string& name, GameObject& parent, const Place& place,
                             float minValue, float maxValue, float value,
                             SliderDirection direction = SliderDirection::LeftToRight);

    // The scene's main camera (tagged "MainCamera") at the origin.
    static Camera* AddCamera(const std::string& name);

    // The label a button was made with.
    static Text& LabelOf(const Button& button);
    // Gives an object a RectTransform at `place`.
    static RectTransform& Lay(GameObject& object, const Place& place);
};
