/*
 * Feeds key, mouse and pad events to an input source and checks what the static Input queries
 * answer once a frame has been stepped. Fed events wait until the next frame samples them, so the
 * tests feed, step and then assert; edges and mouse movement last for that one frame, while held
 * keys and pad values stay. The named queries go through the input map, and later tests swap,
 * remove or break that map to check that names still resolve correctly and that failures are
 * logged.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <fstream>

#include "EngineFixture.h"

namespace {

class InputTest : public EngineFixture {
protected:
    InputSystem& input() { return engine().Module<InputSystem>(); }
    // This is the source of the fixture's engine. A test that makes a second engine has to feed
    // that engine's own source.
    InputSource& feed() { return input().Source(); }
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        const auto path = dataDir() / name;
        // The temporary stream replaces any earlier file of that name and closes at the end of the
        // statement, so the text is written before the path is returned.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(InputTest, ButtonEdgesLastExactlyOneFrame) {
    struct Frame {
        const char* feed;  // what the player does before the frame
        bool held, down, up;
    } frames[] = {
        {"", false, false, false},       {"press", true, true, false}, {"", true, false, false},
        {"release", false, false, true}, {"", false, false, false},    {"tap", false, true, true},
        {"", false, false, false},
    };
    // The rows run in order on one engine, so each one starts from the key state the row before it
    // left.
    for (const Frame& f : frames) {
        const std::string action = f.feed;
        if (action == "press") feed().KeyDown(KeyCode::Space);
        if (action == "release") feed().KeyUp(KeyCode::Space);
        // A tap presses and releases before the same sample, so that frame shows both edges while
        // held stays false.
        if (action == "tap") feed().Tap(KeyCode::Space);
        StepFrames(1);
        EXPECT_EQ(Input::GetButton("Jump"), f.held) << action;
        EXPECT_EQ(Input::GetButtonDown("Jump"), f.down) << action;
        EXPECT_EQ(Input::GetButtonUp("Jump"), f.up) << action;
        // Jump is bound to the space key, so asking by key code or key name must agree with asking
        // by button.
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.down) << action;
        EXPECT_EQ(Input::GetKey("space"), f.held) << action;
    }
}

TEST_F(InputTest, InputFedDuringAFrameShowsInTheNextOne) {
    StepFrames(1);
    feed().KeyDown("escape");
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "the sample of this frame is taken";
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    feed().KeyUp("escape");
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << "the back key";
}

TEST_F(InputTest, KeyAxesEaseTowardTheirRawValue) {
    feed().KeyDown("d");
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3 * kFrame, 1e-5f) << "sensitivity 3 per second";
    // Half a second at 3 per second would add 1.5, so the value has to stop at the raw value of 1.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);

    // Reversing snaps through zero, then eases toward -1.
    feed().KeyUp("d");
    feed().KeyDown("a");
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // The easing starts from 0 and not from the old value of 1, which is why one frame is enough
    // to reach the negative side.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3 * kFrame, 1e-5f);

    // Letting go falls back at the gravity rate, also while the game is frozen.
    StepSeconds(1);
    Time::SetTimeScale(0);
    feed().KeyUp("a");
    StepFrames(10);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // Ten frames at a gravity of 3 per second give back 10 * 3 * kFrame. The tolerance is wider
    // than above because ten steps of rounding add up.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1 + 30 * kFrame, 1e-4f);
}

TEST_F(InputTest, AnInputLeftAtRestAnswersTheFirstFrameThatReachesIt) {
    feed().KeyDown("d");
    StepFrames(1);
    feed().KeyUp("d");
    StepFrames(1);
    // One frame of gravity undoes one frame of easing, and the result must be exactly 0, with no
    // remainder or overshoot.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "eased back in one frame";
    // The idle frames let the inputs come to rest. The next key must still give its edge, its raw
    // value and its first easing step in the very frame that samples it.
    StepFrames(30);
    feed().KeyDown("a");
    StepFrames(1);
    EXPECT_TRUE(Input::GetButtonDown("Left"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3 * kFrame, 1e-5f);
    feed().KeyUp("a");
    StepFrames(1);
    EXPECT_TRUE(Input::GetButtonUp("Left"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    StepFrames(30);
    feed().MoveMouse({20, 0});
    feed().SetAxis("Xbox Dpad X", -1);
    StepFrames(1);
    // Mouse axes report a tenth of the fed movement, so 20 reads as 2.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Xbox Dpad X"), -1);
    feed().SetAxis("Xbox Dpad X", 0);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0);
    EXPECT_NEAR(Input::GetAxis("Xbox Dpad X"), -1 + 3 * kFrame, 1e-5f) << "let go, it eases";
    StepFrames(30);
    // The fall from -1 has to end at exactly 0, since an input that stopped just short would never
    // be at rest.
    EXPECT_EQ(Input::GetAxis("Xbox Dpad X"), 0);

    // A key held elsewhere wakes every input for that frame; those at rest stay there.
    feed().KeyDown(KeyCode::Space);
    StepFrames(3);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(Input::GetButton("Left"));
}

TEST_F(InputTest, BothDirectionsHeldCancel) {
    feed().KeyDown("a");
    feed().KeyDown("d");
    StepFrames(5);
    // The two directions add up to -1 + 1 = 0, which leaves the eased value nothing to move
    // toward. The separate Left and Right buttons still see their own keys.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(Input::GetButton("Left"));
    EXPECT_TRUE(Input::GetButton("Right"));
}

TEST_F(InputTest, MouseAndPadAxesReadTheFrameMovementAndTheFedValue) {
    feed().MoveMouse({40, -20});
    // Movements fed before one sample add up: x is 40 + 10 = 50, which the axis scales to 5, while
    // the mouse position takes the unscaled sum.
    feed().MoveMouse({10, 0});
    feed().SetAxis("Xbox Dpad X", 1);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Xbox Dpad X"), 1) << "analog values need no easing";
    EXPECT_EQ(Input::mousePosition(), Vector3(50, -20, 0));
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0) << "movement is read once";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 1) << "a pad value stays until changed";
}

TEST_F(InputTest, MouseButtons) {
    feed().MouseButtonDown(0);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetMouseButton(1));
    ExpectError("Invalid mouse button index 9");
    // An index out of range logs an error and reads false; button 1 above is valid and merely not
    // pressed.
    EXPECT_FALSE(Input::GetMouseButton(9));
}

TEST_F(InputTest, VirtualAxesAreWhatTheJoystickWrote) {
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Horizontal"), 0);
    // Virtual axes read back at once, with no frame in between and no easing, unlike the fed
    // inputs.
    Input::SetVirtualAxis("Horizontal", 0.5f);
    Input::SetVirtualAxis("Mouse X", -0.25f);
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Mouse X"), -0.25f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0) << "the engine's mouse axis is separate";
}

TEST_F(InputTest, AnUnknownNameIsReportedOnceAndReadsAsNothing) {
    ExpectError("Input Axis Strafe is not setup.");
    ExpectError("Input Button Fly is not setup.");
    ExpectError("Input Key named: hyper is unknown");
    // Frames pass between the rounds, so a name must be remembered as reported for longer than a
    // single frame.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Input::GetAxis("Strafe"), 0);
        EXPECT_FALSE(Input::GetButtonDown("Fly"));
        EXPECT_FALSE(Input::GetKey("hyper"));
        StepFrames(1);
    }
    EXPECT_EQ(CountLog("Strafe"), 1);
    EXPECT_EQ(CountLog("Fly"), 1);
    EXPECT_EQ(CountLog("hyper"), 1);
}

// A name resolved once keeps reading the same input as the name itself, also after the
// map changes under it (another order, the name gone, a fresh engine's map).
TEST_F(InputTest, AnInputNameReadsWhatItsNameReadsAcrossMapChanges) {
    // Both names are kept through every map and engine below, so a read must notice when what it
    // resolved earlier no longer applies.
    const InputName jump("Jump"), fly("Fly");
    ExpectError("Input Button Jump is not setup.");
    ExpectError("Input Button Fly is not setup.");
    feed().KeyDown(KeyCode::Space);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButtonDown(jump));
    EXPECT_TRUE(Input::GetButton(jump));
    EXPECT_FALSE(Input::GetButton(fly));

    InputMap reordered = input().Map();
    // Reversing changes the positions of the entries, so a name that had merely remembered an
    // index could read another input.
    std::reverse(reordered.inputs.begin(), reordered.inputs.end());
    input().SetMap(reordered);
    StepFrames(1);
    EXPECT_EQ(Input::GetButton(jump), Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButton(jump)) << "still held after the map was reordered";
    feed().KeyUp(KeyCode::Space);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButtonUp(jump));

    InputMap withoutJump = input().Map();
    // The entry is removed from a copy, so the system sees the change only when SetMap hands it
    // over. The key itself still works; only the name is gone.
    std::erase_if(withoutJump.inputs, [](const InputAxisConfig& c) { return c.name == "Jump"; });
    input().SetMap(withoutJump);
    feed().KeyDown(KeyCode::Space);
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton(jump));
    EXPECT_EQ(CountLog("Input Button Jump"), 1);
    {
        // While this second engine lives, the static queries answer from it. Once the block ends
        // they answer from the fixture's engine again, whose map still lacks Jump.
        Engine fresh;
        fresh.Module<InputSystem>().Source().KeyDown(KeyCode::Space);
        fresh.Frame(kFrame);
        EXPECT_TRUE(Input::GetButton(jump)) << "the fresh engine's map has Jump";
    }
    EXPECT_FALSE(Input::GetButton(jump));
    // A name made on the spot must resolve just like one that is kept.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(InputName("Horizontal")), Input::GetAxisRaw("Horizontal"));
}

TEST_F(InputTest, WithoutAMapANameNeverReadBeforeReadsNothing) {
    // Made while the fixture's engine is current but first read under the engine without a map, so
    // there is no earlier result to fall back on.
    const InputName jump("Jump");
    const auto emptyContent = dataDir() / "no-content";
    std::filesystem::create_directories(emptyContent);
    setenv("SNIPER_CONTENT_DIR", emptyContent.c_str(), 1);
    {
        Engine mapless;
        InputSystem& input = mapless.Module<InputSystem>();  // made here, from no content
        // The variable belongs to the whole process, so it is removed as soon as the module has
        // been made; left set, it would also point later engines at the empty directory.
        unsetenv("SNIPER_CONTENT_DIR");
        input.Source().KeyDown(KeyCode::Space);
        mapless.Frame(kFrame);
        EXPECT_FALSE(Input::GetButton(jump));
        EXPECT_FALSE(Input::GetButtonDown(jump));
    }
    ExpectError("Input map not loaded");
    ExpectError("Input Button Jump is not setup.");
}

TEST_F(InputTest, TheShippedMapHasEveryNameTheControlsRead) {
    const char* names[] = {"Left",
                           "Right",
                           "Forward",
                           "Back",
                           "Fire Mode",
                           "Jump",
                           "Crouch",
                           "Lean Left",
                           "Lean Right",
                           "Use",
                           "Melee Attack",
                           "Toggle Flashlight",
                           "Holster Weapon",
                           "Drop Weapon",
                           "Bullet Time",
                           "Toggle Deadzone Aiming",
                           "Help",
                           "Main Menu",
                           "Pause",
                           "Select Next Weapon",
                           "Select Previous Weapon",
                           "Select Next Grenade",
                           "Select Weapon 0",
                           "Select Weapon 1",
                           "Select Weapon 2",
                           "Select Weapon 3",
                           "Select Weapon 4",
                           "Select Weapon 5",
                           "Select Weapon 6",
                           "Select Weapon 7",
                           "Select Weapon 8",
                           "Select Weapon 9",
                           "Xbox Dpad X",
                           "Xbox Dpad Y",
                           "Mouse X",
                           "Mouse Y",
                           "Horizontal",
                           "Vertical"};
    // The check does not stop at the first failure, so one run lists all the missing names.
    for (const char* name : names) EXPECT_NE(input().Map().Find(name), nullptr) << name;
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    // Code 0 is left out, and the codes after it must all have names without a gap. Two keys
    // sharing a name would also fail, because the name can lead back to only one of them.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << "key " << i << " has no name";
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(KeyCodeFromName("Space"), std::nullopt) << "names are lower case";
    ExpectError("Input: unknown key name \"hyper\"");
    EXPECT_FALSE(feed().KeyDown("hyper"));
}

TEST_F(InputTest, ABrokenMapIsAClearErrorAndTheOldMapStays) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"inputs\": [\n  {\"name\": \"Jump\" \"positive\": \"space\"}\n]}",
         "broken.json:2:28: unexpected string literal"},
        {"{\"inputs\": [{\"name\": \"Jump\", \"positive\": \"spacebar\"}]}",
         "broken.json: /inputs/0/positive: unknown key name \"spacebar\""},
        {"{\"inputs\": [{\"name\": \"Jump\", \"positve\": \"space\"}]}",
         "broken.json: /inputs/0/positve: unknown member \"positve\""},
        {"{\"inputs\": [{\"name\": \"A\"}, {\"name\": \"A\"}]}",
         "broken.json: /inputs/1: duplicate name \"A\""},
        {"{\"inputs\": [{\"name\": \"Look\", \"type\": \"gyro\"}]}",
         "broken.json: /inputs/0/type: unknown type \"gyro\""},
        {"{\"inputs\": [{\"positive\": \"a\"}]}",
         "broken.json: /inputs/0: missing member \"name\""},
        {"{\"buttons\": []}", "broken.json: missing member \"inputs\""},
    };
    for (const Case& c : cases) {
        ExpectError(c.message);
        // Each round overwrites the same file, which lets all the messages begin with one file
        // name.
        const auto path = WriteFile("broken.json", c.text);
        EXPECT_FALSE(input().LoadMap(path)) << c.text;
        // Lines from earlier rounds stay in the log, so only the last one belongs to this case.
        // The assertion that follows keeps back() from being called on an empty list.
        const auto lines = LogLinesWith("Input map not loaded");
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.message), std::string::npos) << lines.back();
    }
    EXPECT_NE(input().Map().Find("Jump"), nullptr) << "the shipped map is still in force";
}

TEST_F(InputTest, AMissingMapFileIsReportedWithItsPath) {
    // The expected text stops before the path because the data directory is known only at run
    // time; the file name is checked separately.
    ExpectError("Input map not loaded: ");
    EXPECT_FALSE(input().LoadMap(dataDir() / "absent.json"));
    EXPECT_TRUE(LogContains("absent.json"));
}

}  // namespace
