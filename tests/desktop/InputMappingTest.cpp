// SDL events through the desktop's mapping into the engine's input names, as a table.
// Outside a mission (here), the pad's A and B press the focus and go back instead.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "desktop/DesktopInput.h"
#include "desktop/KeyMapping.h"
#include "mission/JumpingScript.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEventSystem.h"

namespace {

enum class Device { Key, Mouse, Pad };

// The device decides how code is read, because the numbers overlap: 3 is the right mouse button
// under Mouse, expected as Zoom, but the Y button under Pad, expected as Switch Weapon.
struct Case {
    Device device;
    int code;  // scancode, SDL mouse button or controller button
    const char* input;
};

// Sets just the event type and the code. The braces zero the whole event first, so the keycode,
// modifiers and pointer position all read as 0, and a key is known by its scancode alone.
SDL_Event Press(Device device, int code, bool down) {
    SDL_Event e{};
    if (device == Device::Key) {
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
    } else if (device == Device::Mouse) {
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(code);
    } else {
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(code);
    }
    return e;
}

}  // namespace

class DesktopInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The defaults are read from the engine's own input map, so the base SetUp has to run
        // first.
        settings = DesktopSettings::Defaults(engine().Module<InputSystem>().Map());
    }
    DesktopSettings settings;
    PointerSpace space{1, 1, 720};
};

TEST_F(DesktopInputTest, KeysButtonsAndPadButtonsReachTheirInputNames) {
    // Two keys may share an input (W and Up both give Forward) and one key may feed two (Escape
    // gives Cancel and Pause), so a row checks one pairing and does not rule out others.
    const Case cases[] = {
        {Device::Key, SDL_SCANCODE_W, "Forward"},
        {Device::Key, SDL_SCANCODE_S, "Back"},
        {Device::Key, SDL_SCANCODE_A, "Left"},
        {Device::Key, SDL_SCANCODE_D, "Right"},
        {Device::Key, SDL_SCANCODE_UP, "Forward"},
        {Device::Key, SDL_SCANCODE_SPACE, "Jump"},
        {Device::Key, SDL_SCANCODE_C, "Crouch"},
        {Device::Key, SDL_SCANCODE_LCTRL, "Crouch"},
        {Device::Key, SDL_SCANCODE_R, "Reload"},
        {Device::Key, SDL_SCANCODE_1, "Select Weapon 1"},
        {Device::Key, SDL_SCANCODE_0, "Select Weapon 0"},
        {Device::Key, SDL_SCANCODE_RIGHTBRACKET, "Select Next Weapon"},
        {Device::Key, SDL_SCANCODE_ESCAPE, "Cancel"},
        {Device::Key, SDL_SCANCODE_P, "Pause"},
        {Device::Key, SDL_SCANCODE_LSHIFT, "Sprint"},
        {Device::Mouse, SDL_BUTTON_LEFT, "Fire"},
        {Device::Mouse, SDL_BUTTON_RIGHT, "Zoom"},
        {Device::Pad, SDL_CONTROLLER_BUTTON_X, "Reload"},
        {Device::Pad, SDL_CONTROLLER_BUTTON_Y, "Switch Weapon"},
        {Device::Pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Select Next Weapon"},
        {Device::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Select Previous Weapon"},
        {Device::Pad, SDL_CONTROLLER_BUTTON_START, "Pause"},
        {Device::Key, SDL_SCANCODE_TAB, "Switch Weapon"},
        {Device::Key, SDL_SCANCODE_Z, "Zoom"},
        {Device::Key, SDL_SCANCODE_ESCAPE, "Pause"},
    };
    // One DesktopInput serves all the rows, so a row must leave nothing held: if W stayed down,
    // Forward would already be on when the Up row begins.
    DesktopInput input(settings, nullptr);
    for (const Case& c : cases) {
        input.Handle(Press(c.device, c.code, true), space);
        StepFrames(1);
        EXPECT_TRUE(Input::GetButtonDown(c.input)) << c.input << " from code " << c.code;
        EXPECT_TRUE(Input::GetButton(c.input)) << c.input;
        input.Handle(Press(c.device, c.code, false), space);
        StepFrames(1);
        EXPECT_FALSE(Input::GetButton(c.input)) << c.input << " still held";
    }
}

TEST_F(DesktopInputTest, EscapeIsTheBackKey) {
    DesktopInput input(settings, nullptr);
    input.Handle(Press(Device::Key, SDL_SCANCODE_ESCAPE, true), space);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(DesktopInputTest, ARebindingInTheSettingsMovesTheInput) {
    DesktopSettings rebound;
    std::string error;
    // A copy, so what ApplyTo changes in it reaches the engine only through SetMap below.
    InputMap map = engine().Module<InputSystem>().Map();
    ASSERT_TRUE(DesktopSettings::Parse(
        R"({"bindings": {"Jump": {"positive": "j"}}, "padBindings": {"x": "Jump", "y": ""}})", map,
        rebound, error))
        << error;
    rebound.ApplyTo(map);
    // Both halves are needed: the settings given to DesktopInput turn pad X into Jump, and the
    // engine's map ties Jump to J. With the old map still in place, J would not jump.
    engine().Module<InputSystem>().SetMap(map);
    DesktopInput input(rebound, nullptr);
    input.Handle(Press(Device::Key, SDL_SCANCODE_J, true), space);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    input.Handle(Press(Device::Key, SDL_SCANCODE_J, false), space);
    // J goes up and Space goes down before the same step, so the false below shows both that J was
    // let go and that Space, the default key, no longer jumps.
    input.Handle(Press(Device::Key, SDL_SCANCODE_SPACE, true), space);
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton("Jump"));
    input.Handle(Press(Device::Key, SDL_SCANCODE_SPACE, false), space);
    // A rebound pad button presses its new input, through that input's new key.
    input.Handle(Press(Device::Pad, SDL_CONTROLLER_BUTTON_X, true), space);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    // Reload is X's default input, so this shows the button was moved and not merely given a
    // second input.
    EXPECT_FALSE(Input::GetButton("Reload"));
    input.Handle(Press(Device::Pad, SDL_CONTROLLER_BUTTON_X, false), space);
    input.Handle(Press(Device::Pad, SDL_CONTROLLER_BUTTON_Y, true), space);
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton("Switch Weapon"));  // unbound
}

TEST(KeyMapping, UnknownKeysAndButtonsMapToNothing) {
    // The result can be empty, which tests as false. F13 comes just after F12, which the last
    // check below expects to be mapped.
    EXPECT_FALSE(KeyMapping::FromScancode(SDL_SCANCODE_F13));
    EXPECT_FALSE(KeyMapping::FromMouseButton(9));
    EXPECT_EQ(KeyMapping::FromScancode(SDL_SCANCODE_Z), KeyCode::Z);
    EXPECT_EQ(KeyMapping::FromScancode(SDL_SCANCODE_9), KeyCode::Alpha9);
    EXPECT_EQ(KeyMapping::FromScancode(SDL_SCANCODE_F12), KeyCode::F12);
}
