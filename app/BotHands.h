#pragma once
// BotHands: how the bot reaches the game: only as a player's input does. On screen it
// presses, drags and releases the pointer at laid-out points (the look stick, the fire
// button, the zoom slider, any button); where the screen offers no such control it uses
// the device input a desktop player has (a pad's look stick on the "Mouse X"/"Mouse Y"
// axes, the mouse buttons, the reload key). There is one pointer, so holding the fire
// button lets go of the look stick and the other way round.
//
// Controls are looked up by what the scene wires to them: the fire button by the fields
// that name it (JumpingScript.Fire_Btn, SceneUIManager.firebuttonNew) or by name, the
// look stick as the on-screen joystick that writes "Mouse X", buttons by the operation
// their clicks call, all through the scene index (BotSceneIndex), which walks a scene
// once. A press that must last into the game's frame (fire, reload) is released a frame
// later.
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/BotSceneIndex.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"

class Button;
struct Rect;
class Slider;
class VirtualJoystick;

// The bot's one finger on the screen. Without one the hands press straight into the UI's
// pointer queue; a front end with touch input of its own (the browser page) gives its
// own, so the bot's presses meet what a player's finger meets there.
class BotFinger {
public:
    virtual ~BotFinger() = default;
    virtual void Down(Vector2 point) = 0;
    virtual void Move(Vector2 point) = 0;
    virtual void Up(Vector2 point) = 0;
};

class BotHands {
public:
    // Presses through `finger` from now on (null: the UI's pointer queue); it must outlive
    // the hands or be replaced first.
    void SetFinger(BotFinger* value);
    // Looks the controls up again; call when the screen may have changed.
    void Refresh();
    // Runs once before every frame: notes a new screen, releases presses whose time is up.
    void BeforeFrame();
    BotSceneIndex& Screen() { return screen; }
    // Lets go of everything (pointer, axes, mouse buttons).
    void ReleaseAll();

    // Deflects the look stick (each axis -1..1, right and up positive); zero lets go.
    void Look(Vector2 deflection);
    // The stick's dead zone, as a fraction of its travel (0 for a pad).
    float lookDeadZone() const;
    bool HasLookStick() const { return Stick() != nullptr; }

    // Presses the fire control and holds it for `frames` frames (at least one).
    void PressFire(int frames = 1);
    void HoldFire(bool held);
    bool FireHeld() const { return holding == Hold::Fire || mouseFire; }
    // Presses the reload control for one frame.
    void PressReload();
    // Taps the zoom control (the button whose click zooms the scope); false without one.
    bool TapZoom();
    // Drags the zoom slider to `value`; false when no slider is on screen.
    bool DragZoomSlider(float value);
    Slider* ZoomSlider();

    // Clicks the object's button at the centre of its laid-out rectangle, as a finger
    // would (a dialog on top takes the tap). Empty on a click, else why nothing was hit.
    std::string Tap(GameObject& object);
    // The first active, interactable button whose click calls one of the operations
    // (optionally with a first argument equal to `arg`), or null.
    Button* ButtonCalling(std::initializer_list<std::string_view> operations);
    Button* ButtonCalling(std::string_view operation, int arg);
    // The object a script-style name refers to when it is active, or null.
    GameObject* ActiveNamed(std::string_view name);

private:
    enum class Hold { None, Stick, Fire, Reload, Slider };
    Vector2 Centre(GameObject& object) const;
    void Down(Vector2 point);
    void Move(Vector2 point);
    void Up(Vector2 point);
    void Press(Hold what, Vector2 point);
    void LetGo();
    VirtualJoystick* Stick() const;
    // Where on the stick a touch reaches the stick itself.
    Vector2 Landing(VirtualJoystick& stick, const Rect& rect) const;
    GameObject* FireButton();

    BotSceneIndex screen;
    BotFinger* finger = nullptr;
    int screenSeen = 0;                        // the index generation the controls come from
    std::vector<Ref<VirtualJoystick>> sticks;  // every look stick of the screen
    Ref<GameObject> fireButton;
    Ref<Slider> slider;
    Hold holding = Hold::None;
    Vector2 heldAt;
    int releaseIn = 0;  // frames until a timed press lets go; 0 when held until told
    bool mouseFire = false;
    int mouseFireFrames = 0;
    bool padLook = false;
};
