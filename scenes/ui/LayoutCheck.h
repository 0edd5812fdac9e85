#pragma once
// LayoutCheck: what the player would find wrong with the screen on top, computed from the
// UI layout (rect transforms and text metrics), not from pixels. On a screen of a given
// size it looks at every shown screen-space canvas in draw order, from the last full-screen
// layer that hides what lies beneath (a screen's background, a popup's dimmer) upwards:
//  - a label that does not fit its rectangle even wrapped and shrunk (TextFit);
//  - a control the player can use (button, toggle, slider) that lies off the screen, that
//    something drawn over it covers or takes the pointer from, or that lies over part of
//    another visible element (its own children, its backdrop and a locked item's lock
//    aside);
//  - a label whose words something drawn after it covers in part (a notice over the whole
//    of a label stands in for it);
//  - a visible element under a showing banner.
// Each fault names the element by its object name and says what is wrong. What a front end
// draws over the canvases itself (its own screens, its buttons) is added as overlay
// elements, drawn after every canvas in the order added.
#include <string>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/TextFit.h"

class GameObject;

// A piece a front end draws over the canvases: a panel, a label (its text laid out with
// TextFit in the rectangle at `pixelSize`), or a button with its label on it.
struct OverlayElement {
    std::string name;
    Rect rect;  // screen pixels
    std::string text;
    int pixelSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool pressable = false;
};

struct LayoutFault {
    std::string element;
    std::string problem;
};

class LayoutCheck {
public:
    LayoutCheck(TextMeasure& measure, float screenWidth, float screenHeight)
        : measure(measure), width(screenWidth), height(screenHeight) {}

    // A banner on screen now (its screen rectangle) that nothing may sit under.
    void AddBanner(const Rect& rect, const std::string& name);
    void AddOverlay(OverlayElement element);
    std::vector<LayoutFault> Run();

private:
    struct Element {
        std::string name;
        GameObject* object = nullptr;  // null for an overlay element
        Rect rect;                     // the laid-out rectangle
        Rect drawn;                    // what it covers: a label's lines, else the rectangle
        bool visible = false;
        bool fullScreen = false;
        bool pressable = false;
        bool takesPointer = false;
        bool isText = false;
        std::string overflow;  // why its label does not fit, if it does not
    };
    struct Banner {
        Rect rect;
        std::string name;
    };

    std::vector<Element> Collect();
    Element Describe(GameObject& object, const Rect& rect, float scale);
    Element Describe(const OverlayElement& overlay);
    // The label's lines in `rect` (a columned label's: all its columns), and why it does not
    // fit there if it does not.
    void FitText(Element& element, const std::string& text, int pixels, const std::string& font,
                 TextAnchor alignment, bool columns);
    // What is wrong between a control and another element drawn before or after it; empty
    // when nothing is.
    std::string Clash(const Element& other, const Element& control, bool drawnOver) const;
    // A label with something drawn over its words (a tick, a badge).
    void CheckTextCover(const std::vector<Element>& elements, size_t index,
                        std::vector<LayoutFault>& faults) const;
    void CheckControl(const std::vector<Element>& elements, size_t first, size_t index,
                      std::vector<LayoutFault>& faults) const;

    TextMeasure& measure;
    float width, height;
    std::vector<Banner> banners;
    std::vector<OverlayElement> overlays;
};
