/*
 * Supplies the shared pieces of the menu screens: click wiring, coin boxes, titles, full-screen
 * panels and popups. A popup is two nested panels: showing or hiding the outer one carries the box
 * with it, while content belongs in the box.
 */
#include "scenes/menu/MenuContext.h"

void MenuContext::Click(Button& button) const {
    button.onClick.AddCall(audio, "PlayButtonSound");
}

void MenuContext::Toggles(Button& button, GameObject& target, bool show) const {
    Click(button);
    button.onClick.AddCall(&target, "SetActive", show);
}

Text* MenuContext::CoinBox(const std::string& labelName, GameObject& screen) {
    GameObject* box = SceneKit::AddPanel(
        labelName + "Box", screen, Place::Corner({1, 1}, -20, -20, 220, 56), true, "coin_box");
    SceneKit::AddImage(labelName + "Icon", *box, Place::Corner({0, 0.5f}, 8, 0, 40, 40), "coin");
    Text* balance = SceneKit::AddText(labelName, *box, Place::Fill(), "0", 26);
    balance->alignment = TextAnchor::MiddleRight;
    // With stretched anchors a negative size is a margin: the label is 220 - 16 = 204 wide, which
    // keeps the right-aligned digits off the edge.
    RectTransformOf(balance->gameObject()).sizeDelta = {-16, 0};
    return balance;
}

GameObject* MenuContext::Screen(const std::string& name, GameObject& parent, bool shown,
                                const std::string& background) {
    return SceneKit::AddPanel(name, parent, Place::Fill(), shown, background);
}

GameObject* MenuContext::Popup(const std::string& name, GameObject& parent, float w, float h,
                               bool shown) {
    GameObject* popup =
        SceneKit::AddPanel(name, parent, Place::Fill(), shown, "dim", Color{0, 0, 0, 0.7f});
    SceneKit::AddPanel(name + "Box", *popup, Place::Center(0, 0, w, h), true, "popup");
    return popup;
}

GameObject& MenuContext::BoxOf(GameObject& popup) {
    // Popup adds the box first, and it must stay child 0 for this to find it.
    return popup.transform().GetChild(0).gameObject();
}

Text* MenuContext::Title(const std::string& name, GameObject& screen, const std::string& text) {
    // Anchored to the reference area, not the screen's top edge: it stays clear of the top
    // banner at every aspect ratio.
    constexpr float kHeight = 56;
    // Center takes the title's middle, hence the half height. With a reference height of 720 and a
    // clearance of 100, y would be 360 - 100 - 28 = 232.
    const float y = SceneKit::kReference.y / 2 - SceneKit::kTopBannerClear - kHeight / 2;
    return SceneKit::AddText(name, screen, Place::Center(0, y, 640, kHeight), text, 40);
}
