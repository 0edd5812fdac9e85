/*
 * Turns look input and weapon recoil into yaw and pitch, then into the camera's local rotation.
 * Start finds the input source and puts the player in place before it reads any starting angles.
 * Each running frame Look updates and clamps the shared angles and derives the sway values, and in
 * first person TurnCamera then adds the joystick turn and writes the transform. Recoil collects
 * through Kick between frames and stays apart from the angles until Look folds it in.
 */
#include "mission/SmoothMouseLook.h"

#include <cmath>

#include "mission/InputControl.h"
#include "mission/LevelHandler.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

void SmoothMouseLook::Describe(TypeBuilder<SmoothMouseLook>& t) {
    t.Field("InputComponent", &SmoothMouseLook::InputComponent)
        .Field("playerObj", &SmoothMouseLook::playerObj)
        .Field("sensitivity", &SmoothMouseLook::sensitivity)
        .Field("sensitivityAmt", &SmoothMouseLook::sensitivityAmt)
        .Field("minimumX", &SmoothMouseLook::minimumX)
        .Field("maximumX", &SmoothMouseLook::maximumX)
        .Field("minimumY", &SmoothMouseLook::minimumY)
        .Field("maximumY", &SmoothMouseLook::maximumY)
        .Field("rotationX", &SmoothMouseLook::rotationX)
        .Field("rotationY", &SmoothMouseLook::rotationY)
        .Field("inputY", &SmoothMouseLook::inputY)
        .Field("horizontalDelta", &SmoothMouseLook::horizontalDelta)
        .Field("smoothSpeed", &SmoothMouseLook::smoothSpeed)
        .Field("playerMovedTime", &SmoothMouseLook::playerMovedTime)
        .Field("myTransform", &SmoothMouseLook::myTransform)
        .Field("recoilX", &SmoothMouseLook::recoilX)
        .Field("recoilY", &SmoothMouseLook::recoilY)
        .Field("dzAiming", &SmoothMouseLook::dzAiming)
        .Field("invertVerticalLook", &SmoothMouseLook::invertVerticalLook)
        .Field("thirdPerson", &SmoothMouseLook::thirdPerson)
        .Field("tpIdleCamRotate", &SmoothMouseLook::tpIdleCamRotate)
        .Field("XSensitivity", &SmoothMouseLook::XSensitivity)
        .Field("YSensitivity", &SmoothMouseLook::YSensitivity)
        .Field("clampVerticalRotation", &SmoothMouseLook::clampVerticalRotation)
        .Field("MinimumX", &SmoothMouseLook::MinimumX)
        .Field("MaximumX", &SmoothMouseLook::MaximumX)
        .Field("MinimumY", &SmoothMouseLook::MinimumY)
        .Field("MaximumY", &SmoothMouseLook::MaximumY)
        .Field("smooth", &SmoothMouseLook::smooth)
        .Field("smoothTime", &SmoothMouseLook::smoothTime)
        .Field("lockCursor", &SmoothMouseLook::lockCursor)
        .Field("m_cursorIsLocked", &SmoothMouseLook::m_cursorIsLocked);
}

// fmod keeps the sign, so 362 becomes 2 and -362 becomes -2 before the limits apply.
float SmoothMouseLook::ClampAngle(float angle, float lo, float hi) {
    return Mathf::Clamp(std::fmod(angle, 360.0f), lo, hi);
}

// Only adds to the pending recoil, so several kicks before the next Look sum up.
void SmoothMouseLook::Kick(float up, float side) {
    recoilY += up;
    recoilX += side;
}

// At Start rather than Awake, so the level handler of this scene has registered itself
// when the player is put on the level's start point.
void SmoothMouseLook::Start() {
    // Without a camera control the existing playerObj is kept; it must be set by now, because the
    // next statement dereferences it.
    if (FpsCameraControl* control = FpsCameraControl::OfMainCamera())
        playerObj = control->playerObj;
    InputComponent = playerObj->GetComponent<InputControl>();
    if (auto body = GetComponent<Rigidbody>())
        body->constraints = RigidbodyConstraints::FreezeRotation;
    myTransform = &transform();
    // Comes before the angles below are read, so that they reflect any turn the reset gives the
    // player.
    if (LevelHandler::instance) LevelHandler::instance->ResetPlayer();
    const Transform* parent = transform().parent();
    const Vector3 parentAngles = parent ? parent->localEulerAngles() : Vector3{};
    originalRotation = Quaternion::Euler(parentAngles.x, parentAngles.y, 0);
    // Look scales its input by this working copy, so a later change to sensitivity alone does not
    // reach it.
    sensitivityAmt = sensitivity;
    m_CharacterTargetRot = transform().localRotation();
}

void SmoothMouseLook::Update() {
    const float timeScale = Time::timeScale();
    // Frozen while the game is (pause, offers, results).
    if (timeScale == 0 || Time::smoothDeltaTime() == 0) return;
    Look(timeScale);
    if (thirdPerson) return;
    TurnCamera();
}

void SmoothMouseLook::Look(float timeScale) {
    const InputControl& input = *InputComponent;
    const float oldRotationX = rotationX;
    horizontalDelta = rotationX;
    if (!dzAiming) rotationX += input.lookX * sensitivityAmt * timeScale;
    // The threshold is the limit less this frame's look step: with limit 85, lookY 1, sensitivity
    // 4 and time scale 1, recoil above 81 is folded in. Moving it from recoilY to rotationY leaves
    // their sum unchanged, so the view does not jump here.
    if (maximumY - input.lookY * sensitivityAmt * timeScale < recoilY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    if (maximumX - input.lookX * sensitivityAmt * timeScale < recoilX) {
        rotationX += recoilX;
        recoilX = 0;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // Shifting the limits keeps the sum of pitch and recoil in range: with recoilY 5, rotationY
    // may run from -90 to 80, so inputY stays within -85 to 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;
    xQuaternion = Quaternion::AngleAxis(rotationX + recoilX, Vector3::up());
    yQuaternion = Quaternion::AngleAxis(rotationY + recoilY, -Vector3::right());
    // Takes the shortest way round, so a yaw that goes from 358 through 362 to 2 counts as 4
    // degrees, not -356.
    horizontalDelta = Mathf::DeltaAngle(oldRotationX, rotationX);
}

void SmoothMouseLook::TurnCamera() {
    Transform& own = transform();
    // Starts from the transform's yaw, replacing the one Look computed; in first person lookX
    // therefore shows in the sway values, not in the camera's turn.
    rotationX = own.localEulerAngles().y + Input::GetVirtualAxis("Mouse X") * XSensitivity;
    rotationY += Input::GetVirtualAxis("Mouse Y") * YSensitivity;
    // Pitch grows upward, hence the minus, which matches the -right axis used for yQuaternion.
    own.SetLocalEulerAngles({-rotationY, rotationX, 0});
}
