#pragma once
// SmoothMouseLook: the camera's look control. Each frame, unless the game is frozen:
//  1. the yaw rotationX takes the input's lookX; a pending recoil is released into the
//     angles when the next look step would carry them past the limit;
//  2. yaw and pitch are clamped (the pitch limits shifted by the recoil) and the kit's
//     sway values (xQuaternion, yQuaternion, inputY, horizontalDelta) are derived;
//  3. the camera turns by the look joystick's virtual axes x XSensitivity / YSensitivity
//     degrees per frame (not scaled by frame time).
// The pitch is clamped before the frame's joystick turn is added, so one frame's turn can
// pass the limit until the next frame clamps it. A weapon's kick adds to the recoil.
#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsLook.h"
#include "platform/math/Quaternion.h"

class InputControl;

class SmoothMouseLook : public FpsLook {
    COMPONENT(SmoothMouseLook)
public:
    static void Describe(TypeBuilder<SmoothMouseLook>& t);

    Ref<InputControl> InputComponent;
    Ref<GameObject> playerObj;
    float sensitivity = 4;
    float sensitivityAmt = 4;
    float minimumX = -360, maximumX = 360;
    float minimumY = -85, maximumY = 85;
    float rotationX = 0;  // yaw, degrees
    float rotationY = 0;  // pitch, degrees
    Quaternion xQuaternion, yQuaternion;
    float inputY = 0;
    float horizontalDelta = 0;
    float smoothSpeed = 0.35f;
    float playerMovedTime = 0;
    Quaternion originalRotation;
    Ref<Transform> myTransform;
    float recoilX = 0, recoilY = 0;  // degrees
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;
    bool tpIdleCamRotate = false;
    float XSensitivity = 2, YSensitivity = 2;
    bool clampVerticalRotation = true;
    float MinimumX = -90, MaximumX = 90, MinimumY = -90, MaximumY = 90;
    bool smooth = false;
    float smoothTime = 5;
    bool lockCursor = true;
    Quaternion m_CharacterTargetRot, m_CameraTargetRot;
    bool m_cursorIsLocked = true;

    // clamp(angle mod 360, keeping its sign, lo, hi).
    static float ClampAngle(float angle, float lo, float hi);

    void Kick(float up, float side) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Look(float timeScale);
    void TurnCamera();
};
