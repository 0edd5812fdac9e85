#pragma once
// UIEventSystem: the pointer for the user interface. A front end or a script queues
// presses, moves and releases at screen points (pixels, origin bottom-left); PointerStep
// (frame step 5b) delivers them in order. A press goes to the top-most raycast target at
// the point (a shown Graphic with raycastTarget, or a Selectable's own rectangle) and from
// there to the nearest enabled Selectable on it or above it; a disabled or
// non-interactable one swallows it, so a dialog blocks the HUD beneath. A release over the
// same selectable that took the press is a click; a move while pressed drags a slider.
// Screen-space canvases only: world-space widgets are reached with ClickButton.
//
// Nothing runs per frame unless events are queued.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

class Engine;
class Canvas;
class GameObject;
class Selectable;
class Button;

struct PointerHit {
    GameObject* object = nullptr;  // the raycast target hit; null when nothing was hit
    Rect rect;                     // its screen rectangle
};

class UIEventSystem : public EngineModule {
public:
    explicit UIEventSystem(Engine& engine) : engine(engine) {}
    // The current engine's event system.
    static UIEventSystem& Current();

    // The screen the pointer lives on (default 1920x1080).
    void SetScreenSize(float width, float height);
    float screenWidth() const { return width; }
    float screenHeight() const { return height; }

    // Queued pointer input, delivered in the next PointerStep. `pointerId` tells fingers
    // apart (0: the mouse, or a front end's only pointer): each holds its own press, moves
    // drag only what it holds, and a press on a selectable another pointer holds is
    // ignored, so a second finger never takes the first one's control.
    void PressAt(Vector2 screenPoint, int pointerId = 0);
    void ReleaseAt(Vector2 screenPoint, int pointerId = 0);
    void MoveTo(Vector2 screenPoint, int pointerId = 0);
    bool HasQueuedEvents() const { return !queue.empty(); }
    // Where the last delivered event of any pointer was.
    Vector2 pointerPosition() const { return pointer; }
    // The selectable holding that pointer's press, or null.
    Selectable* pressedSelectable(int pointerId = 0) const;

    // Presses and releases at once at a screen point. Empty on a click, else why nothing
    // was clicked.
    std::string Click(Vector2 screenPoint);
    // Why a press and release at the point would click nothing; empty when they would.
    std::string ClickRefusal(Vector2 screenPoint);
    // Clicks the button on the object of that name (or "parent/child" path) in the active
    // or persistent scene. Empty on a click; else the reason it was refused (missing,
    // inactive, disabled or not interactable), which is logged at info level.
    std::string ClickButton(std::string_view objectName);

    // The top-most raycast target at a screen point.
    PointerHit RaycastAt(Vector2 screenPoint);
    // Root screen-space canvases that are shown, bottom-most first (draw order).
    const std::vector<Canvas*>& SortedCanvases();

    void PointerStep() override;

    // The selectable that a hit object hands the pointer to (may be non-interactable).
    static Selectable* HandlerFor(GameObject* hitObject);
    Rect ScreenRectOf(const Selectable& selectable) const;

    // Called by Canvas when it is enabled or disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    enum class PointerKind { Press, Move, Release };
    struct PointerEvent {
        PointerKind kind;
        Vector2 point;
        int pointerId;
    };
    struct PointerPress {
        int pointerId;
        Ref<Selectable> selectable;
    };
    void Deliver(const PointerEvent& event);
    void Press(Vector2 point, int pointerId);
    void Release(Vector2 point, int pointerId);
    void Move(Vector2 point, int pointerId);
    // Forgets the pointer's press; what it held, or null.
    Selectable* TakePress(int pointerId);
    bool HeldByAny(const Selectable& selectable) const;
    static bool IsRaycastTarget(GameObject& object);
    Button* FindButton(std::string_view objectName, std::string& reason) const;

    Engine& engine;
    float width = 1920, height = 1080;
    std::vector<PointerEvent> queue;
    std::vector<PointerEvent> delivering;  // kept to reuse its storage
    std::vector<Ref<Canvas>> canvases;
    std::vector<Canvas*> sorted;
    std::vector<PointerPress> presses;  // one per pointer holding a selectable
    Vector2 pointer;
};
