#include "scenes/ui/LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace {

// Edges that merely touch, or a rounding pixel, are not an overlap.
constexpr float kSlack = 2;

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > kSlack &&
           std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > kSlack;
}

std::string Size(Vector2 size) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0fx%.0f", size.x, size.y);
    return text;
}

bool SpriteHas(const GameObject* object, std::string_view word) {
    if (!object) return false;
    const auto image = object->GetComponent<Image>();
    return image && image->activeSprite().find(word) != std::string::npos;
}

// A lock over an item (a chapter's, a sealed "Next") keeps it out of reach by design.
bool IsLock(const GameObject* object) {
    return object && (object->name().ends_with("_Lock") || SpriteHas(object, "lock"));
}

// A frame or a glow draws only its border: its inside covers nothing.
bool IsBorder(const GameObject* object) {
    return SpriteHas(object, "frame") || SpriteHas(object, "glow");
}

Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.xMin(), b.xMin()), y = std::min(a.yMin(), b.yMin());
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() &&
           inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// One of the two objects lies in the other (an overlay element lies in none).
bool Related(const GameObject* a, const GameObject* b) {
    return a && b &&
           (a->transform().IsChildOf(b->transform()) || b->transform().IsChildOf(a->transform()));
}

}  // namespace

void LayoutCheck::AddBanner(const Rect& rect, const std::string& name) {
    banners.push_back({rect, name});
}

void LayoutCheck::AddOverlay(OverlayElement element) {
    overlays.push_back(std::move(element));
}

void LayoutCheck::FitText(Element& element, const std::string& text, int pixels,
                          const std::string& font, TextAnchor alignment, bool columns) {
    const Rect& rect = element.rect;
    bool first = true;
    for (const PlacedText& piece :
         TextFit::Lay(text, rect, pixels, alignment, columns, measure, font)) {
        element.drawn = first ? piece.block : Union(element.drawn, piece.block);
        first = false;
        if (!piece.fitted.fits && element.overflow.empty())
            element.overflow = "text \"" + text + "\" overflows: " + Size(piece.fitted.size) +
                               " at " + std::to_string(piece.fitted.pixelSize) + " px in " +
                               Size(rect.size());
    }
}

LayoutCheck::Element LayoutCheck::Describe(const OverlayElement& overlay) {
    Element element;
    element.name = overlay.name;
    element.rect = element.drawn = overlay.rect;
    element.visible = element.takesPointer = true;
    element.pressable = overlay.pressable;
    element.fullScreen = Inside({0.5f, 0.5f, width - 1, height - 1}, overlay.rect);
    if (overlay.text.empty()) return element;
    if (overlay.pressable) {
        // A button's label sits on it: it must fit, and the button is what it covers.
        Element label = element;
        FitText(label, overlay.text, overlay.pixelSize, {}, overlay.alignment, false);
        element.overflow = label.overflow;
        return element;
    }
    element.isText = true;
    FitText(element, overlay.text, overlay.pixelSize, {}, overlay.alignment, false);
    return element;
}

LayoutCheck::Element LayoutCheck::Describe(GameObject& object, const Rect& rect, float scale) {
    Element element;
    element.name = object.name();
    element.object = &object;
    element.rect = element.drawn = rect;
    element.fullScreen = rect.xMin() <= 0.5f && rect.yMin() <= 0.5f &&
                         rect.xMax() >= width - 0.5f && rect.yMax() >= height - 0.5f;
    bool takesPointer = false;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (auto* control = dynamic_cast<const Selectable*>(component.get()))
            element.pressable = element.pressable || control->IsInteractable();
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->IsShown()) continue;
        takesPointer = takesPointer || graphic->raycastTarget;
        const auto* label = dynamic_cast<const Text*>(graphic);
        if (!label) {
            element.visible = element.visible || graphic->color.a > 0.02f;
            continue;
        }
        if (label->text.empty() || graphic->color.a <= 0.02f) continue;
        element.visible = true;
        element.isText = true;
        FitText(element, label->text, TextFit::PixelsFor(label->fontSize, scale), label->font,
                label->alignment, label->columns);
    }
    element.takesPointer = takesPointer;
    // A full-screen layer hides what lies beneath when it is seen or takes the pointer.
    element.fullScreen = element.fullScreen && (element.visible || takesPointer);
    return element;
}

std::vector<LayoutCheck::Element> LayoutCheck::Collect() {
    std::vector<Element> elements;
    for (Canvas* canvas : UIEventSystem::Current().SortedCanvases()) {
        const float scale = canvas->ScaleFactor(width, height);
        canvas->ForEachLaidOut(width, height, [&](GameObject& object, Rect rect) {
            if (rect.width > 0.5f && rect.height > 0.5f)
                elements.push_back(Describe(object, rect, scale));
        });
    }
    for (const OverlayElement& overlay : overlays) elements.push_back(Describe(overlay));
    return elements;
}

std::string LayoutCheck::Clash(const Element& other, const Element& control, bool drawnOver) const {
    // A control's own label and icons sit on it; a control on a panel sits on the panel.
    if (Related(other.object, control.object) || other.fullScreen || IsLock(other.object))
        return {};
    // Something drawn over the control that takes the pointer there gets the press.
    if (drawnOver && other.takesPointer && other.rect.Contains(control.rect.center()))
        return "is blocked by " + other.name;
    if (!other.visible || !Overlap(other.drawn, control.rect)) return {};
    if (IsBorder(other.object) &&
        Inside(control.rect,
               Inset(other.drawn, std::min(other.drawn.width, other.drawn.height) * 0.1f)))
        return {};
    if (drawnOver) return "is covered by " + other.name;
    // A control drawn over part of something else (not its backdrop) hides it.
    if (Inside(control.rect, other.rect)) return {};
    return "overlaps " + other.name;
}

void LayoutCheck::CheckControl(const std::vector<Element>& elements, size_t first, size_t index,
                               std::vector<LayoutFault>& faults) const {
    const Element& control = elements[index];
    const std::string& name = control.name;
    const Rect& r = control.rect;
    if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > width + 0.5f ||
        r.yMax() > height + 0.5f) {
        faults.push_back({name, "lies off the screen"});
        return;
    }
    // A locked item is out of reach by design while its lock lies over it.
    for (size_t above = index + 1; above < elements.size(); ++above)
        if (IsLock(elements[above].object) && elements[above].visible &&
            Overlap(elements[above].rect, control.rect))
            return;
    // An invisible touch area (the look area over the view) hides nothing, and what is
    // drawn over it rightly takes the pointer there.
    if (!control.visible) return;
    for (size_t other = first; other < elements.size(); ++other) {
        if (other == index) continue;
        const std::string problem = Clash(elements[other], control, other > index);
        if (!problem.empty()) {
            faults.push_back({name, problem});
            return;
        }
    }
}

void LayoutCheck::CheckTextCover(const std::vector<Element>& elements, size_t index,
                                 std::vector<LayoutFault>& faults) const {
    const Element& label = elements[index];
    for (size_t above = index + 1; above < elements.size(); ++above) {
        const Element& other = elements[above];
        if (!other.visible || other.fullScreen || other.isText || IsLock(other.object)) continue;
        if (label.object && other.object &&
            label.object->transform().IsChildOf(other.object->transform()))
            continue;
        // A notice laid over the whole of a label stands in for it; a part covered is a fault.
        if (IsBorder(other.object) || Inside(label.drawn, other.drawn)) continue;
        if (Overlap(other.drawn, label.drawn)) {
            faults.push_back({label.name, "is covered by " + other.name});
            return;
        }
    }
}

std::vector<LayoutFault> LayoutCheck::Run() {
    const std::vector<Element> elements = Collect();
    size_t first = 0;
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].fullScreen) first = i;
    std::vector<LayoutFault> faults;
    for (size_t i = first; i < elements.size(); ++i) {
        const Element& element = elements[i];
        const std::string& name = element.name;
        if (!element.overflow.empty()) faults.push_back({name, element.overflow});
        if (element.isText) CheckTextCover(elements, i, faults);
        if (element.pressable) CheckControl(elements, first, i, faults);
        if (!element.visible || element.fullScreen) continue;
        for (const Banner& banner : banners)
            if (Overlap(element.drawn, banner.rect))
                faults.push_back({name, "lies under the " + banner.name});
    }
    return faults;
}
