/*
 * Builds scene objects and widgets in code. A caller describes a rectangle with one of the Place
 * factories, and Lay copies it onto the object's RectTransform. AddGroup is the common base of
 * panels, buttons, texts, images, toggles and sliders: it creates the child, lays it out and sets
 * its visibility, after which the calling method adds the components. Composite widgets use
 * AddText and AddImage for their inner parts, so their labels are translated the same way as
 * free-standing ones.
 */
#include "scenes/ui/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/services/LocalizationKit.h"
#include "platform/ui/RectTransform.h"

namespace {

GameObject* Child(const std::string& name, GameObject& parent) {
    return GameObject::Create(name, &parent.transform());
}

}  // namespace

Place Place::Center(float x, float y, float w, float h) {
    return Corner({0.5f, 0.5f}, x, y, w, h);
}

// Both anchors and the pivot coincide, so size is the real width and height, whatever the parent
// measures. Corner({1, 1}, -20, -20, 100, 50) puts the box's top-right corner 20 in from the
// parent's top-right corner.
Place Place::Corner(Vector2 anchor, float x, float y, float w, float h) {
    Place place;
    place.anchorMin = place.anchorMax = place.pivot = anchor;
    place.position = {x, y};
    place.size = {w, h};
    return place;
}

Place Place::Fill(float margin) {
    Place place;
    place.anchorMin = {0, 0};
    place.anchorMax = {1, 1};
    // With the anchors spread over the parent, size is added to the parent's own size. A margin of
    // 4 gives -8, which takes 4 off either side because the pivot stays centred.
    place.size = {-2 * margin, -2 * margin};
    return place;
}

Place Place::TopBand(float height) {
    Place place;
    place.anchorMin = {0, 1};
    place.anchorMax = {1, 1};
    place.pivot = {0.5f, 1};
    // Width 0 means no difference from the parent's width; height is absolute because both anchors
    // share one y.
    place.size = {0, height};
    return place;
}

Place Place::BottomBand(float height) {
    Place place;
    place.anchorMin = {0, 0};
    place.anchorMax = {1, 0};
    place.pivot = {0.5f, 0};
    place.size = {0, height};
    return place;
}

// The row count serves just to centre the grid vertically, and columns must not be 0 because it
// divides the index. With 3 columns of width 100, gap 10 and x 0, the grid is 320 wide and left is
// -110, so the column centres are -110, 0 and 110; index 4 falls in column 1, row 1.
Place Place::Grid(int index, int columns, int rows, float w, float h, float gap, float x, float y) {
    const int column = index % columns;
    const int row = index / columns;
    const float width = columns * w + (columns - 1) * gap;
    const float height = rows * h + (rows - 1) * gap;
    const float left = x - width / 2 + w / 2;
    const float top = y + height / 2 - h / 2;
    return Center(left + column * (w + gap), top - row * (h + gap), w, h);
}

RectTransform& SceneKit::Lay(GameObject& object, const Place& place) {
    RectTransform& rect = RectTransformOf(object);
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return rect;
}

Canvas* SceneKit::AddCanvas(const std::string& name, RenderMode mode, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    RectTransformOf(*object).Stretch();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = mode;
    canvas->referenceResolution = kReference;
    // The whole 1280x720 layout stays on screen from 4:3 to 21:9; the extra room goes to
    // the edges, where the corner-anchored widgets sit.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Canvas* SceneKit::AddNestedCanvas(const std::string& name, GameObject& parent, RenderMode mode) {
    GameObject* object = Child(name, parent);
    Lay(*object, Place::Fill());
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = mode;
    canvas->referenceResolution = kReference;
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    return canvas;
}

GameObject* SceneKit::AddGroup(const std::string& name, GameObject& parent, const Place& place,
                               bool shown) {
    GameObject* object = Child(name, parent);
    Lay(*object, place);
    // Switched off after the layout, so a hidden group already has its place when it is shown
    // later.
    object->SetActive(shown);
    return object;
}

GameObject* SceneKit::AddPanel(const std::string& name, GameObject& parent, const Place& place,
                               bool shown, const std::string& sprite, Color color) {
    GameObject* object = AddGroup(name, parent, place, shown);
    Image* background = object->AddComponent<Image>();
    background->sprite = sprite;
    background->color = color;
    return object;
}

Button* SceneKit::AddButton(const std::string& name, GameObject& parent, const Place& place,
                            const std::string& label, const std::string& sprite) {
    GameObject* object = AddGroup(name, parent, place);
    object->AddComponent<Image>()->sprite = sprite;
    Button* button = object->AddComponent<Button>();
    const int fontSize = place.size.y >= 60 ? 28 : 20;
    Text* caption = AddText(name + "Label", *object, Place::Fill(4), label, fontSize);
    // A wide video button shows its play mark at the left: the label keeps clear of it.
    const bool leadingMark = sprite.find("video") != std::string::npos || sprite == "featured";
    // The label loses 0.8 of the height in width and moves right by half of that, so its right
    // edge stays put. A 200 x 60 button qualifies, as 200 exceeds 150: the width delta goes from
    // -8 to -56 and the centre moves by 24, leaving 52 free at the left and 4 at the right.
    if (leadingMark && place.size.x > 2.5f * place.size.y) {
        RectTransform& rect = RectTransformOf(caption->gameObject());
        rect.sizeDelta.x -= place.size.y * 0.8f;
        rect.anchoredPosition.x = place.size.y * 0.4f;
    }
    return button;
}

Text* SceneKit::AddText(const std::string& name, GameObject& parent, const Place& place,
                        const std::string& text, int fontSize, TextAnchor alignment) {
    GameObject* object = AddGroup(name, parent, place);
    Text* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->raycastTarget = false;
    if (Engine::Current().Module<LocalizationKit>().IsLabel(text)) Translated(*label, text);
    return label;
}

// The binding holds a Ref, so it can tell when the label is gone; it then returns false and
// touches nothing. Phrase and suffix are moved into it because it outlives this call. The suffix
// is appended untranslated.
void SceneKit::Translated(Text& label, std::string phrase, std::string suffix) {
    Engine::Current().Module<LocalizationKit>().Bind(
        [text = Ref<Text>(&label), phrase = std::move(phrase),
         suffix = std::move(suffix)](LocalizationKit& kit) {
            if (!text) return false;
            text->text = kit.Translate(phrase) + suffix;
            return true;
        });
}

Image* SceneKit::AddImage(const std::string& name, GameObject& parent, const Place& place,
                          const std::string& sprite, bool takesPointer) {
    GameObject* object = AddGroup(name, parent, place);
    Image* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = takesPointer;
    return image;
}

Image* SceneKit::AddBar(const std::string& name, GameObject& parent, const Place& place,
                        const std::string& sprite, float fill, FillMethod method) {
    Image* bar = AddImage(name, parent, place, sprite);
    bar->type = ImageType::Filled;
    bar->fillMethod = method;
    bar->fillAmount = fill;
    return bar;
}

Toggle* SceneKit::AddToggle(const std::string& name, GameObject& parent, const Place& place,
                            const std::string& label, bool isOn) {
    GameObject* object = AddGroup(name, parent, place);
    object->AddComponent<Image>()->sprite = "toggle_box";
    Toggle* toggle = object->AddComponent<Toggle>();
    const float box = place.size.y;
    toggle->graphic =
        AddImage(name + "Check", *object, Place::Corner({0, 0.5f}, 0, 0, box, box), "toggle_check");
    Text* caption =
        AddText(name + "Label", *object, Place::Fill(), label, 20, TextAnchor::MiddleLeft);
    RectTransformOf(caption->gameObject()).anchoredPosition = {box / 2 + 8, 0};
    // Set once the check mark is attached, and without notifying listeners, since this is a
    // starting state and not a player's choice.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* SceneKit::AddSlider(const std::string& name, GameObject& parent, const Place& place,
                            float minValue, float maxValue, float value,
                            SliderDirection direction) {
    GameObject* object = AddGroup(name, parent, place);
    object->AddComponent<Image>()->sprite = "slider_track";
    Slider* slider = object->AddComponent<Slider>();
    slider->direction = direction;
    slider->fillRect = &RectTransformOf(
        AddImage(name + "Fill", *object, Place::Fill(), "slider_fill")->gameObject());
    // The slider anchors its handle across the track's full thickness at the value; the
    // size makes it a square a little thicker than the track.
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float thickness = vertical ? place.size.x : place.size.y;
    const float knob = thickness * 1.4f;
    Place handle = Place::Fill();
    // Across the track the size is added to the thickness, while along it the size is absolute. A
    // horizontal slider 20 thick gets a knob of 28 and a size of {28, 8}: 28 wide and 20 + 8 = 28
    // high.
    handle.size = vertical ? Vector2{knob - thickness, knob} : Vector2{knob, knob - thickness};
    slider->handleRect = &Lay(
        AddImage(name + "Handle", *object, Place::Fill(), "slider_handle")->gameObject(), handle);
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // The slider lays out its fill and handle only when its value changes: go through the
    // top of the range so they follow even a value equal to the starting one.
    slider->SetValueWithoutNotify(maxValue);
    slider->SetValueWithoutNotify(value);
    return slider;
}

Camera* SceneKit::AddCamera(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->SetTag("MainCamera");
    return object->AddComponent<Camera>();
}

// The result is dereferenced directly, so the button must have a Text at or below it, as AddButton
// provides.
Text& SceneKit::LabelOf(const Button& button) {
    return *button.gameObject().GetComponentInChildren<Text>(true);
}
