/*
 * Gathers input from two sides into one set of fields: HUD operations write when they are called,
 * and Update polls the engine's buttons and axes. A HUD value in a field that Update also polls
 * lasts only until the next poll; in another field it stays until the HUD writes again. Within
 * Update the movement buttons and the dead-zoned vectors must be ready before the move and look
 * sums built from them. The kit's rule slots are filled in Awake and again in Start.
 */
#include "mission/InputControl.h"

#include <cmath>

#include "mission/KitRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/math/Mathf.h"
#include "state/Constants.h"

// Registers the operations and fields by name. moveInput and lookInput are not listed; Update
// rebuilds both from the virtual axes.
void InputControl::Describe(TypeBuilder<InputControl>& t) {
    // Before the kit's player, movement, weapons and inventory read the fields.
    t.Order(-10);
    t.Op("Fire", &InputControl::Fire);
    t.Op("Zoom", &InputControl::Zoom);
    t.Op("myzoom", &InputControl::myzoom);
    t.Op("Reload", &InputControl::Reload);
    t.Op("GunChange", &InputControl::GunChange);
    t.Op("Sprint", &InputControl::Sprint);
    t.Op("Crouch", &InputControl::Crouch);
    t.Op("Character_Jump", &InputControl::Character_Jump);
    t.Op("RocketFire", &InputControl::RocketFire);
    t.Op("GrendeThrow", &InputControl::GrendeThrow);
    t.Op("Grab", &InputControl::Grab);
    t.Field("movementComponent", &InputControl::movementComponent);
    t.Field("playerComponent", &InputControl::playerComponent);
    t.Field("fireHold", &InputControl::fireHold);
    t.Field("firePress", &InputControl::firePress);
    t.Field("reloadPress", &InputControl::reloadPress);
    t.Field("fireModePress", &InputControl::fireModePress);
    t.Field("jumpHold", &InputControl::jumpHold);
    t.Field("jumpPress", &InputControl::jumpPress);
    t.Field("crouchHold", &InputControl::crouchHold);
    t.Field("proneHold", &InputControl::proneHold);
    t.Field("sprintHold", &InputControl::sprintHold);
    t.Field("zoomHold", &InputControl::zoomHold);
    t.Field("zoomPress", &InputControl::zoomPress);
    t.Field("leanLeftHold", &InputControl::leanLeftHold);
    t.Field("leanRightHold", &InputControl::leanRightHold);
    t.Field("useHold", &InputControl::useHold);
    t.Field("usePress", &InputControl::usePress);
    t.Field("usePressUp", &InputControl::usePressUp);
    t.Field("toggleCameraHold", &InputControl::toggleCameraHold);
    t.Field("toggleCameraDown", &InputControl::toggleCameraDown);
    t.Field("grenadeHold", &InputControl::grenadeHold);
    t.Field("deadzonePress", &InputControl::deadzonePress);
    t.Field("meleePress", &InputControl::meleePress);
    t.Field("flashlightPress", &InputControl::flashlightPress);
    t.Field("holsterPress", &InputControl::holsterPress);
    t.Field("dropPress", &InputControl::dropPress);
    t.Field("bulletTimePress", &InputControl::bulletTimePress);
    t.Field("moveHold", &InputControl::moveHold);
    t.Field("movePress", &InputControl::movePress);
    t.Field("throwHold", &InputControl::throwHold);
    t.Field("helpPress", &InputControl::helpPress);
    t.Field("menuPress", &InputControl::menuPress);
    t.Field("pausePress", &InputControl::pausePress);
    t.Field("selectNextPress", &InputControl::selectNextPress);
    t.Field("selectPrevPress", &InputControl::selectPrevPress);
    t.Field("selectGrenPress", &InputControl::selectGrenPress);
    t.Field("selectWeap1Press", &InputControl::selectWeap1Press);
    t.Field("selectWeap2Press", &InputControl::selectWeap2Press);
    t.Field("selectWeap3Press", &InputControl::selectWeap3Press);
    t.Field("selectWeap4Press", &InputControl::selectWeap4Press);
    t.Field("selectWeap5Press", &InputControl::selectWeap5Press);
    t.Field("selectWeap6Press", &InputControl::selectWeap6Press);
    t.Field("selectWeap7Press", &InputControl::selectWeap7Press);
    t.Field("selectWeap8Press", &InputControl::selectWeap8Press);
    t.Field("selectWeap9Press", &InputControl::selectWeap9Press);
    t.Field("selectWeap0Press", &InputControl::selectWeap0Press);
    t.Field("mouseWheel", &InputControl::mouseWheel);
    t.Field("leftHold", &InputControl::leftHold);
    t.Field("rightHold", &InputControl::rightHold);
    t.Field("forwardHold", &InputControl::forwardHold);
    t.Field("backHold", &InputControl::backHold);
    t.Field("moveXButton", &InputControl::moveXButton);
    t.Field("moveYButton", &InputControl::moveYButton);
    t.Field("deadzone", &InputControl::deadzone);
    t.Field("moveX", &InputControl::moveX);
    t.Field("moveY", &InputControl::moveY);
    t.Field("lookX", &InputControl::lookX);
    t.Field("lookY", &InputControl::lookY);
    t.Field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold);
    t.Field("xboxDpadRightHold", &InputControl::xboxDpadRightHold);
    t.Field("xboxDpadUpHold", &InputControl::xboxDpadUpHold);
    t.Field("xboxDpadDownHold", &InputControl::xboxDpadDownHold);
    t.Field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress);
    t.Field("xboxDpadRightPress", &InputControl::xboxDpadRightPress);
    t.Field("xboxDpadUpPress", &InputControl::xboxDpadUpPress);
    t.Field("xboxDpadDownPress", &InputControl::xboxDpadDownPress);
    t.Field("xbdpLstate", &InputControl::xbdpLstate);
    t.Field("xbdpRstate", &InputControl::xbdpRstate);
    t.Field("xbdpUstate", &InputControl::xbdpUstate);
    t.Field("xbdpDstate", &InputControl::xbdpDstate);
    t.Field("weapon", &InputControl::weapon);
}

void InputControl::Awake() {
    playerComponent = GetComponent<FpsPlayer>();
    // The player always moves at running speed.
    sprintHold = true;
    InstallKitRules();
}

void InputControl::Start() {
    // Again, for kit components added after this one was created; the slots are set by
    // assignment, so a second pass changes nothing.
    InstallKitRules();
}

// Looks up what is still missing, then fills each slot whose component exists. A component absent
// during Awake gets its second chance in Start.
void InputControl::InstallKitRules() {
    // Only an empty reference is looked up, so one that is already set is kept.
    if (!playerComponent) playerComponent = GetComponent<FpsPlayer>();
    if (!movementComponent) movementComponent = GetComponent<FpsMovement>();
    KitRules::InstallSoundSwitch();
    // Without a player or a movement component its slot is skipped and the remaining rules are
    // still installed.
    if (FpsPlayer* player = playerComponent.Get()) KitRules::InstallZoomLeft(*player);
    if (FpsMovement* movement = movementComponent.Get()) KitRules::InstallJumpPermission(*movement);
    for (const auto& inventory : GetComponentsInChildren<WeaponInventory>(true))
        KitRules::InstallWeaponSetUp(*inventory);
}

// HUD operations.

void InputControl::Fire(bool f) {
    // Update does not poll this field, so firing lasts until the HUD sends false, or until Update
    // finds the player missing or restarting.
    fireHold = f;
}

// The zoom state is kept between frames, because ReadButtons leaves zoomHold alone.
void InputControl::Zoom(bool z) {
    zoomHold = z;
    Log::Error("zoom gun on");
}

// Takes the opposite sense of Zoom: true clears zoomHold and false sets it.
void InputControl::myzoom(bool z) {
    zoomHold = !z;
    Log::Error("gun zoomout");
}

// Despite being a press field, reloadPress is not cleared by Update; it stays true until this is
// called with false.
void InputControl::Reload(bool r) {
    reloadPress = r;
}

// A weapon change from the HUD is passed on as a mouse-wheel value. The zoom slider is hidden
// first, and the wheel value stays at g until the next call, as Update does not touch it.
void InputControl::GunChange(float g) {
    KitRules::HideZoomSlider();
    mouseWheel = g;
}

// Has no effect: sprintHold is set once in Awake and the HUD cannot change it.
void InputControl::Sprint(bool /*s*/) {}

void InputControl::Crouch(bool s) {
    crouchHold = s;
    Log::Info(std::string("CrouchHold = ") + (s ? "True" : "False"));
}

// Shares jumpPress with the engine's Jump button, so a value set here holds until the next
// ReadButtons overwrites it.
void InputControl::Character_Jump(bool z) {
    jumpPress = z;
}

void InputControl::RocketFire() {
    // With no launcher or no rockets left the call ends before the count is touched, so it cannot
    // go below 0 here. With 1 rocket, this call takes it to 0 and launches, and the next one
    // returns.
    if (!weapon || Constants::rocketfire <= 0) return;
    Constants::rocketfire -= 1;
    weapon->Launch();
}

// Holds the grenade button for as long as the HUD says: false has to follow true, since no poll
// clears grenadeHold.
void InputControl::GrendeThrow(bool flag) {
    grenadeHold = flag;
}

void InputControl::Grab(bool flag) {
    usePressUp = usePress = useHold = flag;
}

float InputControl::AccelerateInput(float x) const {
    return x * 0.125f * (std::fabs(x) * 8.0f) * Time::smoothDeltaTime() * 60.0f;
}

// Per-frame mapping.

Vector2 InputControl::ApplyDeadZone(Vector2 v, float deadzone) {
    // The dead zone is measured on the vector's length and not per axis, so a slight sideways part
    // survives when the stick is pushed far forward.
    const float length = v.magnitude();
    if (length < deadzone) return {};
    // Subtracting the dead zone first makes the output start from 0 at its edge instead of
    // jumping. With 0.15, a length of 0.575 becomes 0.425 / 0.85 = 0.5, and a length of 1 stays 1.
    // The dead zone must be below 1, or the divisor is zero or negative. A length above 1 is not
    // cut: (1, 1) comes out at about 1.05 per axis.
    return v.normalized() * ((length - deadzone) / (1 - deadzone));
}

namespace {

// The map's buttons and axes this controller reads every frame, looked up once each.
const InputName kBackInput{"Back"};
const InputName kBulletTimeInput{"Bullet Time"};
const InputName kCrouchInput{"Crouch"};
const InputName kDropWeaponInput{"Drop Weapon"};
const InputName kFireModeInput{"Fire Mode"};
const InputName kForwardInput{"Forward"};
const InputName kHelpInput{"Help"};
const InputName kHolsterWeaponInput{"Holster Weapon"};
const InputName kJumpInput{"Jump"};
const InputName kLeanLeftInput{"Lean Left"};
const InputName kLeanRightInput{"Lean Right"};
const InputName kLeftInput{"Left"};
const InputName kMainMenuInput{"Main Menu"};
const InputName kMeleeAttackInput{"Melee Attack"};
const InputName kMouseXInput{"Mouse X"};
const InputName kMouseYInput{"Mouse Y"};
const InputName kPauseInput{"Pause"};
const InputName kRightInput{"Right"};
const InputName kSelectNextGrenadeInput{"Select Next Grenade"};
const InputName kSelectNextWeaponInput{"Select Next Weapon"};
const InputName kSelectPreviousWeaponInput{"Select Previous Weapon"};
const InputName kToggleDeadzoneAimingInput{"Toggle Deadzone Aiming"};
const InputName kToggleFlashlightInput{"Toggle Flashlight"};
const InputName kUseInput{"Use"};
const InputName kXboxDpadXInput{"Xbox Dpad X"};
const InputName kXboxDpadYInput{"Xbox Dpad Y"};
// The index is the number in the button's name; ReadButtons relies on this to pair each entry with
// its field.
const InputName kSelectWeaponInputs[10] = {
    InputName{"Select Weapon 0"}, InputName{"Select Weapon 1"}, InputName{"Select Weapon 2"},
    InputName{"Select Weapon 3"}, InputName{"Select Weapon 4"}, InputName{"Select Weapon 5"},
    InputName{"Select Weapon 6"}, InputName{"Select Weapon 7"}, InputName{"Select Weapon 8"},
    InputName{"Select Weapon 9"}};

}  // namespace

void InputControl::Update() {
    // Only fireHold is cleared here, so that a held fire button does not carry on through a
    // restart. The other fields keep the values of the last full update until polling resumes.
    if (!playerComponent || playerComponent->restarting) {
        fireHold = false;
        return;
    }
    const InputSystem& input = Engine::Current().Module<InputSystem>();
    // Must come before the sums below, which add moveXButton and moveYButton to the joystick
    // values.
    ReadMovementButtons(input);
    moveInput = {input.GetVirtualAxis("Horizontal"), input.GetVirtualAxis("Vertical")};
    lookInput = {input.GetVirtualAxis("Mouse X"), input.GetVirtualAxis("Mouse Y")};
    // Applied before the sums, so that stick noise within the dead zone adds nothing to the
    // buttons or the mouse.
    moveInput = ApplyDeadZone(moveInput, deadzone);
    lookInput = ApplyDeadZone(lookInput, deadzone);
    // Buttons and joystick add up, and the clamp keeps the pair within full speed: right button 1
    // plus stick 0.6 gives 1.6, cut to 1. Opposite inputs partly cancel: -1 plus 0.6 gives -0.4.
    // The clamp also trims the slight excess a diagonal stick can have after the dead zone.
    moveX = Mathf::Clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = Mathf::Clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
    // The raw mouse axis is added as it is, while the joystick part goes through the squared,
    // time-scaled curve. The sum is not clamped, so a fast mouse movement passes through in full.
    lookX = input.GetAxisRaw(kMouseXInput) + AccelerateInput(lookInput.x);
    lookY = input.GetAxisRaw(kMouseYInput) + AccelerateInput(lookInput.y);
    ReadDpad(input);
    ReadButtons(input);
}

void InputControl::ReadMovementButtons(const InputSystem& input) {
    leftHold = input.GetButton(kLeftInput);
    rightHold = input.GetButton(kRightInput);
    forwardHold = input.GetButton(kForwardInput);
    backHold = input.GetButton(kBackInput);
    // Equal flags, whether both held or both released, give 0, so opposite buttons cancel out.
    // Otherwise left is -1 and right is 1.
    moveXButton = leftHold == rightHold ? 0.0f : (leftHold ? -1.0f : 1.0f);
    // The same rule for the other axis: forward is 1 and back is -1.
    moveYButton = forwardHold == backHold ? 0.0f : (forwardHold ? 1.0f : -1.0f);
}

namespace {

// One axis of the direction pad: the held flags follow the sign; a press is true only in
// the first frame of a direction, remembered by its edge state.
void PadAxis(float value, bool& lowHold, bool& highHold, bool& lowPress, bool& highPress,
             bool& lowState, bool& highState) {
    if (value > 0) {
        highHold = true;
        lowHold = false;
        lowState = false;
        // Has to be read before the state is set on the next line. In the first frame highState is
        // still false and the press is true; in the second it is true and the press ends while the
        // hold goes on.
        highPress = !highState;
        highState = true;
    } else if (value < 0) {
        lowHold = true;
        highHold = false;
        // Forgetting the other direction means that a swing straight across, with no centred frame
        // between, still counts as a new press there.
        highState = false;
        lowPress = !lowState;
        lowState = true;
    } else {
        // A centred pad clears the edge states too, so the next push in the same direction is a
        // new press.
        lowHold = highHold = lowPress = highPress = false;
        lowState = highState = false;
    }
}

}  // namespace

void InputControl::ReadDpad(const InputSystem& input) {
    // Negative values on this axis mean left and positive ones right, which is why the left fields
    // are passed as the low side.
    PadAxis(input.GetAxisRaw(kXboxDpadXInput), xboxDpadLeftHold, xboxDpadRightHold,
            xboxDpadLeftPress, xboxDpadRightPress, xbdpLstate, xbdpRstate);
    // Here down is the low side and up the high side; swapping the arguments would turn the pad
    // upside down.
    PadAxis(input.GetAxisRaw(kXboxDpadYInput), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress,
            xboxDpadUpPress, xbdpDstate, xbdpUstate);
}

// Holds come from GetButton and last while the button is down; presses come from GetButtonDown.
// Each assignment replaces whatever a HUD operation wrote into that field since the last update.
void InputControl::ReadButtons(const InputSystem& input) {
    fireModePress = input.GetButtonDown(kFireModeInput);
    jumpHold = input.GetButton(kJumpInput);
    jumpPress = input.GetButtonDown(kJumpInput);
    crouchHold = input.GetButton(kCrouchInput);
    leanLeftHold = input.GetButton(kLeanLeftInput);
    leanRightHold = input.GetButton(kLeanRightInput);
    useHold = input.GetButton(kUseInput);
    usePress = input.GetButtonDown(kUseInput);
    usePressUp = input.GetButtonUp(kUseInput);
    meleePress = input.GetButtonDown(kMeleeAttackInput);
    flashlightPress = input.GetButtonDown(kToggleFlashlightInput);
    holsterPress = input.GetButtonDown(kHolsterWeaponInput);
    dropPress = input.GetButtonDown(kDropWeaponInput);
    bulletTimePress = input.GetButtonDown(kBulletTimeInput);
    deadzonePress = input.GetButtonDown(kToggleDeadzoneAimingInput);
    helpPress = input.GetButtonDown(kHelpInput);
    menuPress = input.GetButtonDown(kMainMenuInput);
    pausePress = input.GetButtonDown(kPauseInput);
    selectNextPress = input.GetButtonDown(kSelectNextWeaponInput);
    selectPrevPress = input.GetButtonDown(kSelectPreviousWeaponInput);
    selectGrenPress = input.GetButtonDown(kSelectNextGrenadeInput);
    // Starts with weapon 0 to match the order of kSelectWeaponInputs. Both tables must be changed
    // together, or a number key would select another weapon.
    bool* const numbered[10] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press,
                                &selectWeap3Press, &selectWeap4Press, &selectWeap5Press,
                                &selectWeap6Press, &selectWeap7Press, &selectWeap8Press,
                                &selectWeap9Press};
    for (int number = 0; number < 10; ++number)
        *numbered[number] = input.GetButtonDown(kSelectWeaponInputs[number]);
}
