#pragma once
// The practice range's control layer, a small stand-in for a gameplay scene's own: the
// HUD's operations fill the kit's input (fire held while the fire button is held, zoom,
// a one-frame reload press, the zoom field of view), the camera turns by the look stick's
// virtual axes (and a pad's "Mouse X"/"Mouse Y") at two degrees per frame at full
// deflection, frozen while the game is paused, and takes the weapon's recoil.
// RangeHoldButton runs one event list when pressed and another when let go; RangePeek
// is a cover soldier's hide-and-peek rhythm; RangeWalker is a walker that dies when hit.
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsLook.h"
#include "platform/ui/Selectable.h"

class FpsWeapon;
class SoldierAnimation;
class SoldierGun;

class RangeControls : public FpsInput {
    COMPONENT(RangeControls)
public:
    static void Describe(TypeBuilder<RangeControls>& t);

    Ref<FpsWeapon> weapon;

    void Fire(bool held) { fireHold = held; }
    void Zoom(bool on) { zoomHold = on; }
    void Reload(bool press) { reloadPress = press; }
    void SetZoomFOV(float fov);

protected:
    void LateUpdate() override { reloadPress = false; }
};

class RangeLook : public FpsLook {
    COMPONENT(RangeLook)
public:
    static void Describe(TypeBuilder<RangeLook>& t);

    float sensitivity = 2;  // degrees per frame at full deflection
    float yaw = 0, pitch = 0;

    void Kick(float up, float side) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
};

class RangeHoldButton : public Selectable {
    COMPONENT(RangeHoldButton)
public:
    static void Describe(TypeBuilder<RangeHoldButton>& t);

    EventList onPress, onRelease;

    void OnPointerDown(Vector2 screenPoint, const Rect& rect) override;
    void OnPointerUp() override;

private:
    bool down = false;
};

class RangePeek : public Behaviour {
    COMPONENT(RangePeek)
public:
    static void Describe(TypeBuilder<RangePeek>& t);

    float period = 3;  // seconds hidden, then seconds up, and so on
    bool startHidden = true;
    Ref<SoldierAnimation> pose;
    Ref<SoldierGun> gun;

protected:
    void Start() override;
    void Update() override;

private:
    void SetHidden(bool hidden);
    double nextSwitch = 0;
};

class RangeWalker : public Behaviour {
    COMPONENT(RangeWalker)
public:
    static void Describe(TypeBuilder<RangeWalker>& t);
    void Die();
};
