/*
 * Turns queued pointer input into calls on widgets. PressAt, MoveTo and ReleaseAt only append to
 * the queue; PointerStep drains it and Deliver passes each event to Press, Move or Release. Press
 * and Release find their target with RaycastAt, which searches the canvases from the front, and
 * HandlerFor, which climbs from the hit object to a selectable. The presses list ties a press to
 * later events of the same pointer id. Click and ClickButton bypass the queue and act at once.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {

std::string PointText(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}

// Does the object's name and its parents' names end with the segments of the path?
bool MatchesPath(const GameObject& object, std::string_view path) {
    // Compares from the last segment upwards. For "Menu/Play" the object must be named "Play" and
    // its parent "Menu"; parents above that are not looked at. Running out of parents before
    // segments is a mismatch.
    const Transform* t = &object.transform();
    while (true) {
        const size_t slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
    }
}

}  // namespace

UIEventSystem& UIEventSystem::Current() {
    return Engine::Current().Module<UIEventSystem>();
}

void UIEventSystem::SetScreenSize(float newWidth, float newHeight) {
    // Written so that NaN becomes 0 too.
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
}

void UIEventSystem::PressAt(Vector2 p, int pointerId) {
    queue.push_back({PointerKind::Press, p, pointerId});
}

void UIEventSystem::ReleaseAt(Vector2 p, int pointerId) {
    queue.push_back({PointerKind::Release, p, pointerId});
}

void UIEventSystem::MoveTo(Vector2 p, int pointerId) {
    queue.push_back({PointerKind::Move, p, pointerId});
}

Selectable* UIEventSystem::pressedSelectable(int pointerId) const {
    for (const PointerPress& press : presses)
        if (press.pointerId == pointerId) return press.selectable.Get();
    return nullptr;
}

void UIEventSystem::AddCanvas(Canvas& canvas) {
    for (const auto& c : canvases)
        if (c.Get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

void UIEventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UIEventSystem::PointerStep() {
    if (queue.empty()) return;
    // Handlers may queue more input; that waits for the next frame.
    delivering.swap(queue);
    for (const PointerEvent& event : delivering) Deliver(event);
    // Must be empty before the next swap, or events already delivered would return to the queue.
    delivering.clear();
}

void UIEventSystem::Deliver(const PointerEvent& event) {
    switch (event.kind) {
        case PointerKind::Press:
            Press(event.point, event.pointerId);
            break;
        case PointerKind::Move:
            Move(event.point, event.pointerId);
            break;
        case PointerKind::Release:
            Release(event.point, event.pointerId);
            break;
    }
}

const std::vector<Canvas*>& UIEventSystem::SortedCanvases() {
    // The result lives in a member that each call refills, so a reference from an earlier call
    // shows the new contents.
    sorted.clear();
    for (const auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (c && c->isActiveAndEnabled() && c->IsScreenSpace() && !c->ParentCanvas())
            sorted.push_back(c);
    }
    std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // When just one of the two is an overlay, the other sorts first. Overlays thus end up at
        // the back of the list, where RaycastAt starts.
        if (aOverlay != bOverlay) return bOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->Sequence() < b->Sequence();
    });
    return sorted;
}

bool UIEventSystem::IsRaycastTarget(GameObject& object) {
    bool hasGraphic = false, hasSelectable = false;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (auto* g = ComponentCast<Graphic>(component.get())) {
            if (g->raycastTarget && g->enabled) return true;
            // Reached for a graphic that is disabled or not a raycast target. Its presence still
            // rules out the bare-selectable case below, so hiding a widget's graphic does not make
            // its rectangle clickable.
            hasGraphic = true;
        } else if (auto* s = ComponentCast<Selectable>(component.get()); s && s->enabled) {
            hasSelectable = true;
        }
    }
    // A bare selectable (no graphic of its own) is hit over its own rectangle.
    return hasSelectable && !hasGraphic;
}

PointerHit UIEventSystem::RaycastAt(Vector2 p) {
    const std::vector<Canvas*>& order = SortedCanvases();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // Within a canvas a later match overwrites an earlier one, so the last object visited
        // wins. The first canvas with a hit ends the search.
        PointerHit hit;
        (*it)->ForEachLaidOut(width, height, [&](GameObject& object, const Rect& rect) {
            if (rect.Contains(p) && IsRaycastTarget(object)) hit = {&object, rect};
        });
        if (hit.object) return hit;
    }
    return {};
}

Selectable* UIEventSystem::HandlerFor(GameObject* hitObject) {
    // Starts at the hit object itself, so a label inside a button leads to the button.
    // Interactability is not tested here; callers check it and drop the input instead of climbing
    // further.
    for (Transform* t = hitObject ? &hitObject->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject().Components())
            if (auto* s = ComponentCast<Selectable>(component.get());
                s && s->IsAlive() && s->enabled)
                return s;
    return nullptr;
}

Rect UIEventSystem::ScreenRectOf(const Selectable& selectable) const {
    return RectTransform::LayOut(selectable.transform(), width, height).rect;
}

Selectable* UIEventSystem::TakePress(int pointerId) {
    // Read before the erase, which removes the entry. The same pass also discards presses whose
    // selectable no longer exists.
    Selectable* held = pressedSelectable(pointerId);
    std::erase_if(presses, [&](const PointerPress& press) {
        return press.pointerId == pointerId || !press.selectable;
    });
    return held;
}

bool UIEventSystem::HeldByAny(const Selectable& selectable) const {
    for (const PointerPress& press : presses)
        if (press.selectable.Get() == &selectable) return true;
    return false;
}

void UIEventSystem::Press(Vector2 p, int pointerId) {
    pointer = p;
    // A second press without a release in between first lifts what this pointer held. The target
    // is looked up after that, so it reflects whatever OnPointerUp changed.
    if (Selectable* held = TakePress(pointerId)) held->OnPointerUp();
    Selectable* handler = HandlerFor(RaycastAt(p).object);
    if (!handler || !handler->IsInteractable() || HeldByAny(*handler)) return;
    // Recorded before OnPointerDown, so a handler that asks for pressedSelectable already sees
    // itself as the holder.
    presses.push_back({pointerId, Ref<Selectable>(handler)});
    handler->OnPointerDown(p, ScreenRectOf(*handler));
}

void UIEventSystem::Move(Vector2 p, int pointerId) {
    pointer = p;
    // The drag goes to the holder wherever the point is, with no raycast, so a slider keeps
    // following a pointer that has left its rectangle.
    if (Selectable* held = pressedSelectable(pointerId); held && held->IsInteractable())
        held->OnDrag(p, ScreenRectOf(*held));
}

void UIEventSystem::Release(Vector2 p, int pointerId) {
    pointer = p;
    Selectable* held = TakePress(pointerId);
    if (!held) return;
    // Sent even when the release lands elsewhere, so a press is ended in either case. The click
    // needs the second lookup to reach the same selectable, still interactable after this call.
    held->OnPointerUp();
    if (HandlerFor(RaycastAt(p).object) == held && held->IsInteractable()) held->OnPointerClick();
}

std::string UIEventSystem::ClickRefusal(Vector2 p) {
    const PointerHit hit = RaycastAt(p);
    if (!hit.object) return "nothing to click at " + PointText(p);
    Selectable* handler = HandlerFor(hit.object);
    if (!handler) return "'" + hit.object->name() + "' at " + PointText(p) + " takes no clicks";
    if (!handler->IsInteractable())
        return "'" + handler->name() + "' at " + PointText(p) + " is not interactable";
    return {};
}

std::string UIEventSystem::Click(Vector2 p) {
    std::string refused = ClickRefusal(p);
    if (!refused.empty()) return refused;
    // Uses pointer 0, so anything that pointer was holding is lifted first.
    Press(p, 0);
    Release(p, 0);
    return {};
}

Button* UIEventSystem::FindButton(std::string_view objectName, std::string& reason) const {
    std::string_view path = objectName;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Names may repeat, so the search goes on past objects without a Button and past inactive
    // ones. The first active button wins, with the active scene searched first; failing that, the
    // first inactive one is returned so that ClickButton can say why it refuses. The reason is
    // written only when null is returned.
    GameObject* named = nullptr;
    Button* inactive = nullptr;
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            if (!object || !object->IsAlive() || !MatchesPath(*object, path)) continue;
            named = object.get();
            auto button = object->GetComponent<Button>();
            if (!button) continue;
            if (object->activeInHierarchy()) return button.Get();
            if (!inactive) inactive = button.Get();
        }
    }
    if (inactive) return inactive;
    reason = named ? "'" + std::string(objectName) + "' has no Button"
                   : "no object named '" + std::string(objectName) + "'";
    return nullptr;
}

std::string UIEventSystem::ClickButton(std::string_view objectName) {
    std::string reason;
    Button* button = FindButton(objectName, reason);
    const std::string quoted = "button '" + std::string(objectName) + "'";
    // With a null button none of these tests apply and the reason from FindButton stands. An empty
    // reason after them therefore means the button exists and may be pressed.
    if (button && !button->gameObject().activeInHierarchy())
        reason = quoted + " is inactive";
    else if (button && !button->enabled)
        reason = quoted + " is disabled";
    else if (button && !button->interactable)
        reason = quoted + " is not interactable";
    if (!reason.empty()) {
        Log::Info("UI: click refused: " + reason);
        return reason;
    }
    // Goes straight to the button without a raycast, so a widget lying in front of it does not
    // stop the click.
    button->Press();
    return {};
}
