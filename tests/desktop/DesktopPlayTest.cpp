// The desktop's controls in the real game, through SDL's event queue: the mouse and the
// pad turn the view by the degrees they should, the keys and pad buttons reach the HUD's
// controls (and follow a rebinding), Escape pauses, and the mouse with the keyboard, or a
// pad alone, get from the first launch to a won mission and its coins.
#include <gtest/gtest.h>

#include <fstream>

#include "../flows/MissionTally.h"
#include "DesktopMarksman.h"
#include "DesktopPlayFixture.h"
#include "TranslationCheck.h"
#include "desktop/VirtualSticks.h"
#include "frontend/BeforeGameUIHandler.h"
#include "frontend/ChangeLanguage.h"
#include "mission/InputControl.h"
#include "mission/JumpingScript.h"
#include "mission/SceneUIManager.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/math/Mathf.h"
#include "platform/services/AdsService.h"
#include "platform/services/LocalizationKit.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "scenes/ui/DialogScale.h"
#include "state/Coins.h"
#include "state/SavedKeys.h"

// Shared helpers for the tests below, which act through queued events or the virtual pad and then
// read game objects to see what came of it. Pushing an event changes nothing by itself: it takes
// effect in the next Frames call, which drains the queue. The helpers look up the player, gun and
// look script at each use, so they keep working after a scene change or a Restart, but they need a
// mission running because the lookups return null otherwise.
class DesktopPlayTest : public DesktopPlayFixture {
protected:
    // Degrees. A positive yaw change is a turn to the right and a positive pitch change is a look
    // up, the signs the mouse tests below expect with invert off.
    struct Angles {
        float yaw, pitch;
    };
    Angles Read() const { return {Look()->rotationX, Look()->rotationY}; }
    // Sends one motion event and runs the single frame that spends it. Yaw is compared with
    // DeltaAngle because it can wrap: from 358 to 4 degrees counts as a turn of 6, not -354. Pitch
    // is a plain difference.
    Angles TurnBy(int dx, int dy) {
        const Angles before = Read();
        MouseMove(dx, dy);
        Frames(1);
        const Angles after = Read();
        return {Mathf::DeltaAngle(before.yaw, after.yaw), after.pitch - before.pitch};
    }
    FpsWeapon* Gun() const { return Player()->heldWeapon.Get(); }
    InputControl* Controls() const { return Object::FindObjectOfType<InputControl>().Get(); }
    // Pulls the right trigger for a third of a second.
    int ShotsFromTheRightTrigger() {
        // The gun's counter runs on through the mission, so the result is a difference: shots
        // fired before the call do not count.
        const int before = Gun()->shotsFired;
        PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
        Frames(20);
        // Let go and given two frames, so that the trigger is back at rest before the count is
        // read and before the caller's next step.
        PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        Frames(2);
        return Gun()->shotsFired - before;
    }
    // Z toggles the scope, so call this only while zoomed out; a call while zoomed would leave the
    // scope instead. It waits until the camera's field of view has reached the gun's zoomed value
    // exactly, because the look scale depends on the zoom and a turn measured halfway through
    // would match neither scale.
    void Zoom() {
        Tap(SDL_SCANCODE_Z);
        ASSERT_TRUE(Until([this] { return Camera::main()->fieldOfView == Gun()->zoomFOV; }, 3));
    }

    // A player's hands on one device: each frame they carry out the marksman's decision as
    // window events; a press lasts one frame.
    struct Hands {
        // The turn wanted this frame, in degrees: x to the right, y up. Each device converts it to
        // its own units and its own y direction.
        std::function<void(Vector2 degrees)> turn;
        // Called with true to press and false to let go; PlayUntilWon pairs the two calls.
        std::function<void(bool down)> fire, zoom, reload;
    };
    // Converts degrees back into mouse counts by dividing by what one count turns at the present
    // sensitivity and zoom. At 0.1 degree per count, sensitivity 1 and no zoom, a turn of 3
    // degrees becomes 30 counts. The settings are read at each call, so a change during play is
    // followed. The signs assume that invertLook is off.
    Hands MouseAndKeys() {
        return {[this](Vector2 degrees) {
                    const float perCount = VirtualSticks::kDegreesPerCount *
                                           settings.mouseSensitivity * VirtualSticks::ZoomScale();
                    // Whole counts only: a turn of less than half a count rounds to no motion, and
                    // the marksman decides again from the new view in the next frame. The y is
                    // negated because moving the mouse up gives negative counts.
                    MouseMove(static_cast<int>(std::lround(degrees.x / perCount)),
                              static_cast<int>(std::lround(-degrees.y / perCount)));
                },
                [this](bool down) { MouseButton(SDL_BUTTON_LEFT, down); },
                [this](bool down) { Key(SDL_SCANCODE_Z, down); },
                [this](bool down) { Key(SDL_SCANCODE_R, down); }};
    }
    // The same hands on a pad: right stick to turn, right trigger to fire, left trigger for the
    // scope, X to reload. A stick sets a turning speed and not an amount, so the turn has to be
    // expressed as a deflection held for one frame.
    Hands PadOnly() {
        return {[this](Vector2 degrees) {
                    // The deflection whose dead zone and response give that turn this frame.
                    const float fullTurn = VirtualSticks::kStickDegrees *
                                           settings.mouseSensitivity * VirtualSticks::ZoomScale() *
                                           kFrame;
                    // The share of a full-deflection frame that the turn needs. Below the small
                    // threshold raw keeps its default, so no direction is taken from a vector with
                    // almost no length.
                    const float wanted = degrees.magnitude() / fullTurn;
                    Vector2 raw;
                    if (wanted > 1e-6f) {
                        // The square root undoes a squared stick response: a quarter of the full
                        // speed needs half of the live range. The cap at 1 means a turn too large
                        // for one frame is made at full speed and finished in later frames.
                        const float live = std::sqrt(std::fmin(wanted, 1.0f));
                        // The live range starts at the edge of the dead zone, so even a tiny turn
                        // has to push the stick past it. The length never exceeds 1, which keeps
                        // both axes inside the range PadAxis can convert.
                        raw = degrees.normalized() * (VirtualSticks::kStickDeadZone +
                                                      live * (1 - VirtualSticks::kStickDeadZone));
                    }
                    PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, raw.x);
                    // SDL counts a stick pushed away as negative, while degrees.y is positive
                    // upwards.
                    PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -raw.y);
                },
                [this](bool down) { PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 1 : 0); },
                [this](bool down) { PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, down ? 1 : 0); },
                [this](bool down) { PadButton(SDL_CONTROLLER_BUTTON_X, down); }};
    }
    // Plays the mission as a player who aims at the enemies the screen shows, until the
    // victory shows (true) or the time is up.
    bool PlayUntilWon(const Hands& hands, float seconds) {
        SceneUIManager* ui = Object::FindObjectOfType<SceneUIManager>().Get();
        DesktopMarksman marksman;
        bool firing = false, zooming = false, reloading = false;
        int sinceControl = 0;  // frames since a zoom or reload press: the scope needs a moment
        // The limit is game time, not wall time: 120 seconds are about 7200 frames of 1/60 s,
        // however fast the machine runs them.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (ui->YouWonDialogue->activeInHierarchy()) return true;
            // Lets go of whatever the last frame pressed before a new decision is made. The
            // assignment inside the call clears the flag and passes false to the device in one
            // step. When fire is wanted twice running, the release is sent before the new press,
            // so the game gets separate pulls.
            for (auto [held, release] :
                 {std::pair{&firing, &hands.fire}, std::pair{&zooming, &hands.zoom},
                  std::pair{&reloading, &hands.reload}})
                if (*held) (*release)(*held = false);
            // There may be no active player, and the view may be held by a dialog. The empty
            // intent covers both, so the marksman is not asked while the controls would not
            // answer.
            const FpsPlayer* player = Player();
            const MarksmanIntent intent =
                player && input->LookMode() ? marksman.Look(*player) : MarksmanIntent{};
            // Half the way each frame, as an eye following the crosshair does.
            hands.turn(intent.turn * 0.5f);
            // Counted in each frame, whether or not a control is wanted. A press sets it to 0, so
            // the next zoom or reload comes 21 frames later at the earliest, and the first one on
            // the 21st frame of play.
            const bool controlReady = ++sinceControl > 20;
            // At most one press per frame, with the scope before a reload and a reload before a
            // shot. While the wait is still running, the first two branches are closed and a
            // wanted shot can go through.
            if (controlReady && intent.zoom) {
                hands.zoom(zooming = true);
                sinceControl = 0;
            } else if (controlReady && intent.reload) {
                hands.reload(reloading = true);
                sinceControl = 0;
            } else if (intent.fire) {
                hands.fire(firing = true);
            }
            Frames(1);
        }
        return false;
    }
    // After the winning kill on a first launch: the victory presentation, the fake-loading
    // panel (closed by `close`), the results counting up, and the coins they pay for the
    // kills on top of the starting coins.
    void CollectTheVictory(const std::function<bool()>& close) {
        SceneUIManager* ui = Object::FindObjectOfType<SceneUIManager>().Get();
        ASSERT_TRUE(Until([] { return ScreenButtons::Named("FakeLoadingClose") != nullptr; }, 16));
        ASSERT_TRUE(close());
        // The grenade reward becoming active is taken as the sign that the results are up.
        ASSERT_TRUE(Until([ui] { return ui->reward_grenade->activeInHierarchy(); }, 2));
        Frames(600);  // the results count up
        // Read from the game's own counters, so the expected payout follows the headshots this run
        // happened to make; only the number of kills is fixed, at 3.
        const MissionTally tally{Constants::killCounter, Constants::headShotCounter};
        EXPECT_EQ(tally.kills, 3) << "the level's kill target";
        // Holds only on a first launch where nothing else has paid or cost coins; a test that buys
        // something beforehand needs another sum.
        EXPECT_EQ(Coins::Balance(), SavedKeys::kStartingCoins + tally.Payout());
        EXPECT_EQ(ui->totalScoreText->text, MissionTally::Coins(tally.Payout()));
    }
    // A left click on a button once it is on screen and has finished opening.
    bool ClickWhenShown(const std::string& name, float seconds) {
        if (!Until([&] { return ScreenButtons::Named(name) != nullptr; }, seconds)) return false;
        // Half a second for the opening animation, since a rectangle read while the button still
        // moves or grows would put the click in the wrong place.
        Frames(30);
        // Looked up again because the button can disappear during that wait. True means that the
        // click was sent, not that it had an effect; callers check the result themselves.
        Selectable* button = ScreenButtons::Named(name);
        if (!button) return false;
        ClickOn(ScreenButtons::RectOf(*button));
        return true;
    }
};

TEST_F(DesktopPlayTest, MouseCountsTurnTheViewByDegreesTimesSensitivityScaledByTheZoom) {
    StartMission();
    struct Case {
        float sensitivity;
        bool invert, zoomed;
        int dx, dy;
    };
    // The zoomed case comes last because nothing leaves the scope again. Worked example, third
    // case: sensitivity 2.5 makes a count worth 0.25 degrees, so -20 counts turn 5 degrees left
    // and 10 counts look 2.5 degrees down.
    const Case cases[] = {
        {1, false, false, 40, 0}, {1, false, false, 0, -30}, {2.5f, false, false, -20, 10},
        {1, true, false, 0, -30}, {1, false, true, 40, -30},
    };
    for (const Case& c : cases) {
        settings.mouseSensitivity = c.sensitivity;
        settings.invertLook = c.invert;
        // Built anew from this case's settings, so no input state is carried over from the case
        // before.
        input = std::make_unique<DesktopInput>(settings, nullptr);
        if (c.zoomed && !Player()->zoomed) Zoom();
        ASSERT_EQ(Player()->zoomed, c.zoomed);
        const float zoom = c.zoomed ? Gun()->zoomFOV / Gun()->normalFOV : 1;
        // Guards the test itself: if the zoomed field of view were nearly the normal one, the
        // zoomed case would pass without showing any scaling.
        ASSERT_LT(zoom, c.zoomed ? 0.99f : 1.01f);
        const Angles turned = TurnBy(c.dx, c.dy);
        // The 0.1 is written out instead of taken from VirtualSticks, so a change to the degrees
        // per count fails here.
        const float perCount = 0.1f * c.sensitivity * zoom;
        EXPECT_NEAR(turned.yaw, c.dx * perCount, 1e-3f) << "sensitivity " << c.sensitivity;
        // Moving the mouse away from you (negative y) looks up, unless inverted.
        EXPECT_NEAR(turned.pitch, -c.dy * perCount * (c.invert ? -1 : 1), 1e-3f)
            << "invert " << c.invert;
        // Nothing more in the next frame: the motion is spent.
        Frames(1);
        EXPECT_NEAR(Mathf::DeltaAngle(Read().yaw, Look()->rotationX), 0, 1e-4f);
    }
}

TEST_F(DesktopPlayTest, MotionWhileTheGameIsPausedUnderADialogOrWithLeftAltTurnsNothing) {
    StartMission();
    SceneUIManager* ui = Object::FindObjectOfType<SceneUIManager>().Get();
    struct Case {
        const char* name;
        std::function<void()> freeze, thaw;
    };
    // The cases share one mission, so each thaw has to undo its freeze completely or the following
    // cases start from a held view.
    const Case cases[] = {
        {"paused with Escape", [&] { Tap(SDL_SCANCODE_ESCAPE); },
         [&] { Tap(SDL_SCANCODE_ESCAPE); }},
        {"a dialog over the HUD", [&] { ui->objectiveDialogue->SetActive(true); },
         [&] { ui->objectiveDialogue->SetActive(false); }},
        {"left alt held", [&] { Key(SDL_SCANCODE_LALT, true); },
         [&] { Key(SDL_SCANCODE_LALT, false); }},
        {"time scale 0", [] { Time::SetTimeScale(0); }, [] { Time::SetTimeScale(1); }},
    };
    for (const Case& c : cases) {
        c.freeze();
        // Needed for left alt, whose freeze only queues an event; this frame delivers it before
        // the look mode is checked.
        Frames(1);
        EXPECT_FALSE(input->LookMode()) << c.name;
        const Angles turned = TurnBy(60, -40);
        EXPECT_EQ(turned.yaw, 0) << c.name;
        EXPECT_EQ(turned.pitch, 0) << c.name;
        c.thaw();
        Frames(1);
        ASSERT_TRUE(input->LookMode()) << c.name;
        // 60 counts at 0.1 degree are 6 degrees. It also shows that the motion made during the
        // freeze was dropped: had it been saved up, the yaw would come out as 12.
        EXPECT_NEAR(TurnBy(60, 0).yaw, 6, 1e-3f) << "after " << c.name;
    }
}

// A full-screen ad over the mission (drawn by the overlay) holds the view until it closes.
TEST_F(DesktopPlayTest, MotionWhileAnAdCoversTheMissionTurnsNothing) {
    // Drawn, because the ad covers the view through the overlay, which exists only with the
    // renderer.
    StartMission(true);
    ASSERT_TRUE(AdsManagerWrapper::Instance);
    const SimulatedAdNetwork& ads = engine().Module<AdsService>().Simulation();
    // As the game asks for one; until the first has loaded the request only loads.
    ASSERT_TRUE(Until(
        [&] {
            // Asked again in each frame without an ad, so the request that follows the loading is
            // the one that shows it.
            if (!ads.CurrentFullScreen()) AdsManagerWrapper::Instance->ShowInterstitial();
            return ads.CurrentFullScreen().has_value();
        },
        5));
    // The overlay is laid out by the render callback at the end of a frame, so it needs one more
    // frame before it reports the ad as modal.
    Frames(1);
    ASSERT_TRUE(renderer->Overlay().Modal());
    EXPECT_FALSE(input->LookMode());
    const Angles turned = TurnBy(60, -40);
    EXPECT_EQ(turned.yaw, 0);
    EXPECT_EQ(turned.pitch, 0);
    // The ad is left to close by itself; the look mode then gets up to two seconds to return.
    ASSERT_TRUE(Until([&] { return !ads.CurrentFullScreen(); }, 30));
    ASSERT_TRUE(Until([this] { return input->LookMode(); }, 2));
    EXPECT_NEAR(TurnBy(60, 0).yaw, 6, 1e-3f) << "after the ad";
}

TEST_F(DesktopPlayTest, EscapeAndPPauseAndResumeAMissionAndEscapeInTheMenuOpensTheExitDialog) {
    StartMission();
    SceneUIManager* ui = Object::FindObjectOfType<SceneUIManager>().Get();
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}) {
        Tap(key);
        EXPECT_TRUE(ui->pauseDialogue->activeInHierarchy()) << SDL_GetScancodeName(key);
        EXPECT_EQ(Time::timeScale(), 0);
        Tap(key);
        EXPECT_FALSE(ui->pauseDialogue->activeInHierarchy()) << SDL_GetScancodeName(key);
        EXPECT_EQ(Time::timeScale(), 1);
    }

    SceneManager::LoadScene("MainMenu");
    Frames(30);
    GameObject* exitPanel = nullptr;
    for (const auto& handler : Object::FindObjectsOfType<BeforeGameUIHandler>())
        exitPanel = handler->ExitPanel.Get();
    ASSERT_NE(exitPanel, nullptr);
    // The exit panel exists while closed, so the test reads how far its opening clip has run: 0 is
    // closed and 1 fully open. The 30 frames after Escape must be enough to reach exactly 1.
    const DialogScale* clip = exitPanel->GetComponent<DialogScale>().Get();
    EXPECT_EQ(clip->Openness(), 0);
    Tap(SDL_SCANCODE_ESCAPE);
    Frames(30);
    EXPECT_EQ(clip->Openness(), 1);
}

// The pause/back action follows its binding in a mission and in the menu; a damaged
// binding of it leaves Escape and P.
TEST_F(DesktopPlayTest, PauseAndBackFollowTheirBindingAndADamagedOneKeepsEscapeAndP) {
    struct Case {
        const char* file;
        std::vector<SDL_Scancode> pausing, inert;
    };
    // In the second file one misspelt key name spoils the whole binding: K is valid but does
    // nothing, and the default Escape and P stay in force.
    const Case cases[] = {
        {R"({"bindings": {"Pause": {"positive": "k", "altPositive": "backspace"}}})",
         {SDL_SCANCODE_K, SDL_SCANCODE_BACKSPACE},
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}},
        {R"({"bindings": {"Pause": {"positive": "k", "altPositive": "bakspace"}}})",
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P},
         {SDL_SCANCODE_K}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Boot reads the settings file only at a start, so each case needs a fresh engine.
        // Pointers to game objects from the previous case are dead afterwards and are looked up
        // again.
        Restart();
        std::filesystem::create_directories(SettingsPath().parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // StartMission reads it. It replaces the previous case's file.
        std::ofstream(SettingsPath()) << c.file;
        StartMission();
        SceneUIManager* ui = Object::FindObjectOfType<SceneUIManager>().Get();
        // Tried first, while the mission runs, so that a key wrongly bound to pause shows as an
        // open dialog and is not mistaken for a resume.
        for (SDL_Scancode key : c.inert) {
            Tap(key);
            EXPECT_FALSE(ui->pauseDialogue->activeInHierarchy()) << SDL_GetScancodeName(key);
        }
        for (SDL_Scancode key : c.pausing) {
            Tap(key);
            EXPECT_EQ(Time::timeScale(), 0) << SDL_GetScancodeName(key) << " pauses";
            Tap(key);
            EXPECT_EQ(Time::timeScale(), 1) << SDL_GetScancodeName(key) << " resumes";
        }

        SceneManager::LoadScene("MainMenu");
        Frames(30);
        const DialogScale* exitDialog = nullptr;
        for (const auto& handler : Object::FindObjectsOfType<BeforeGameUIHandler>())
            exitDialog = handler->ExitPanel->GetComponent<DialogScale>().Get();
        ASSERT_NE(exitDialog, nullptr);
        for (SDL_Scancode key : c.inert) Tap(key);
        Frames(30);
        EXPECT_EQ(exitDialog->Openness(), 0) << "a key that is not the back key";
        // The last key of the list, so the menu check covers Backspace in the first case and P in
        // the second.
        Tap(c.pausing.back());
        Frames(30);
        EXPECT_EQ(exitDialog->Openness(), 1) << SDL_GetScancodeName(c.pausing.back());
    }
}

TEST_F(DesktopPlayTest, KeysAndButtonsDriveTheHudControlsOfAMission) {
    StartMission();
    InputControl* controls = Controls();
    JumpingScript* hud = Object::FindObjectOfType<JumpingScript>().Get();
    const auto key = [this](SDL_Scancode k) { return [this, k](bool down) { Key(k, down); }; };
    const auto vertical = [] { return Input::GetVirtualAxis("Vertical"); };
    const auto horizontal = [] { return Input::GetVirtualAxis("Horizontal"); };
    struct Case {
        const char* what;
        std::function<void(bool)> press;
        std::function<bool()> on;
    };
    // The movement keys are checked at two points: the virtual axis that the desktop input writes
    // and the value InputControl makes of it. The arrows check the axis alone.
    const Case cases[] = {
        {"W", key(SDL_SCANCODE_W), [&] { return vertical() == 1 && controls->moveY == 1; }},
        {"S", key(SDL_SCANCODE_S), [&] { return vertical() == -1 && controls->moveY == -1; }},
        {"A", key(SDL_SCANCODE_A), [&] { return horizontal() == -1 && controls->moveX == -1; }},
        {"D", key(SDL_SCANCODE_D), [&] { return horizontal() == 1 && controls->moveX == 1; }},
        {"up", key(SDL_SCANCODE_UP), [&] { return vertical() == 1; }},
        {"left", key(SDL_SCANCODE_LEFT), [&] { return horizontal() == -1; }},
        {"space", key(SDL_SCANCODE_SPACE), [&] { return controls->jumpHold; }},
        {"C", key(SDL_SCANCODE_C), [&] { return controls->crouchHold; }},
        {"tab", key(SDL_SCANCODE_TAB), [&] { return controls->mouseWheel == 1; }},
        {"left button", [this](bool down) { MouseButton(SDL_BUTTON_LEFT, down); },
         [&] { return hud->AllowFireCheck; }},
    };
    for (const Case& c : cases) {
        c.press(true);
        Frames(2);
        EXPECT_TRUE(c.on()) << c.what << " held";
        c.press(false);
        // The check after letting go matters as much as the first: a control that latched would
        // pass while held.
        Frames(2);
        EXPECT_FALSE(c.on()) << c.what << " let go";
    }
    // Z and the right button toggle the scope; R reloads a gun that has fired.
    for (const char* what : {"Z", "right button"}) {
        // Compared with the state before the press because both inputs toggle: Z takes the scope
        // up and the right button puts it down again.
        const bool wasZoomed = Player()->zoomed;
        if (std::string(what) == "Z") {
            Tap(SDL_SCANCODE_Z);
        } else {
            MouseButton(SDL_BUTTON_RIGHT, true);
            Frames(1);
            MouseButton(SDL_BUTTON_RIGHT, false);
            Frames(1);
        }
        EXPECT_TRUE(Until([&] { return Player()->zoomed != wasZoomed; }, 1)) << what;
    }
    // One round short of a full clip, set by hand so that the reload does not depend on a shot
    // having been fired.
    Gun()->bulletsLeft = Gun()->bulletsPerClip - 1;
    Tap(SDL_SCANCODE_R);
    EXPECT_TRUE(Until([this] { return Gun()->reloading; }, 0.2f));
}

TEST_F(DesktopPlayTest, AReboundKeyMovesThePlayerAndTheOldKeyNoLongerDoes) {
    std::string error;
    // Parsed into the fixture's settings before the start. With no settings file in the data
    // directory, Boot keeps them and applies them to the input map.
    ASSERT_TRUE(DesktopSettings::Parse(R"({"bindings": {"Forward": {"positive": "i"}}})",
                                       engine().Module<InputSystem>().Map(), settings, error))
        << error;
    StartMission();
    // Distance covered while the key is held for half a second. The 10 frames after letting go
    // bring the player to rest, so movement left from one key is not counted for the next.
    const auto walked = [this](SDL_Scancode k) {
        const Vector3 from = Player()->transform().position();
        Key(k, true);
        Frames(30);
        Key(k, false);
        Frames(10);
        return Vector3::Distance(from, Player()->transform().position());
    };
    EXPECT_GT(walked(SDL_SCANCODE_I), 0.5f);
    EXPECT_LT(walked(SDL_SCANCODE_W), 0.01f);
    EXPECT_GT(walked(SDL_SCANCODE_UP), 0.5f);  // the other key of the binding stays
}

TEST_F(DesktopPlayTest, APadsSticksMoveAndTurnThePlayerAndItsTriggersFireAndZoom) {
    StartMission();
    PlugPad();
    const Vector3 from = Player()->transform().position();
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1);  // pushed away: forward
    Frames(30);
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(10);
    EXPECT_GT(Vector3::Distance(from, Player()->transform().position()), 0.5f);

    // Full deflection turns at the stick's rate; a small one stays in the dead zone.
    const float yaw = Look()->rotationX;
    PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    Frames(30);
    PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    Frames(2);
    // The stick's rate is per second and it was held for 30 frames, so half of it is expected. The
    // tolerance is two frames' worth of turning, for the frames in which the stick changes.
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, Look()->rotationX), VirtualSticks::kStickDegrees * 0.5f,
                VirtualSticks::kStickDegrees * 2 * kFrame);
    const float still = Look()->rotationX;
    PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);
    Frames(10);
    EXPECT_EQ(Look()->rotationX, still);
    PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);

    EXPECT_GT(ShotsFromTheRightTrigger(), 0);

    // The trigger toggles the scope, so the result means something only from the unzoomed state.
    // The scope must also stay up after the trigger is let go.
    ASSERT_FALSE(Player()->zoomed);
    PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    Frames(5);
    PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Frames(5);
    EXPECT_TRUE(Player()->zoomed);
}

TEST_F(DesktopPlayTest, MouseAndKeyboardAloneWinChapterOneLevelOneFromTheFirstLaunch) {
    // Without the stored consent the game opens on its first-launch dialogs, which have to be
    // accepted before the menu loads.
    Boot(false);
    for (const char* button : {"IAcceptButton", "AfterOkButton"})
        ASSERT_TRUE(ClickWhenShown(button, 4)) << button;
    ASSERT_TRUE(Until([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8));
    for (const char* button : {"ChaptersButton", "Map1_Level1", "FakeLoadingClose"})
        ASSERT_TRUE(ClickWhenShown(button, 8)) << button;
    ASSERT_TRUE(Until([this] { return input->LookMode(); }, 10))
        << "not playing in " << SceneManager::ActiveSceneName();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "DustEnvironment");
    // Levels are counted from 0, so this is level one.
    EXPECT_EQ(Constants::levelSelected, 0);
    ASSERT_TRUE(PlayUntilWon(MouseAndKeys(), 120));
    CollectTheVictory([this] { return ClickWhenShown("FakeLoadingClose", 1); });
}

TEST_F(DesktopPlayTest, APadAloneWinsChapterOneLevelOneFromTheFirstLaunch) {
    Boot(false);
    PlugPad();
    ASSERT_TRUE(PadPress("IAcceptButton"));
    Frames(10);
    ASSERT_TRUE(PadPress("AfterOkButton"));
    ASSERT_TRUE(Until([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8));
    // A second for the menu to settle. PadPress waits a few frames for a missing button but gives
    // up at once when nothing has the focus, so it must not start too early.
    Frames(60);
    ASSERT_TRUE(PadPress("ChaptersButton"));
    Frames(60);
    ASSERT_TRUE(PadPress("Map1_Level1"));
    // Waited for here because PadPress looks for a button for 16 frames at most, far less than the
    // loading panel may take.
    ASSERT_TRUE(Until([] { return ScreenButtons::Named("FakeLoadingClose") != nullptr; }, 8));
    ASSERT_TRUE(PadPress("FakeLoadingClose"));
    ASSERT_TRUE(Until([this] { return input->LookMode(); }, 10))
        << "not playing in " << SceneManager::ActiveSceneName();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "DustEnvironment");
    EXPECT_EQ(Constants::levelSelected, 0);
    Frames(30);
    EXPECT_GT(ShotsFromTheRightTrigger(), 0);
    ASSERT_TRUE(PlayUntilWon(PadOnly(), 120));
    CollectTheVictory([this] { return PadPress("FakeLoadingClose"); });
}

// The Controls screen from the menu's options, clicked as a player clicks it; what it
// changes is what the game plays with after a restart.
TEST_F(DesktopPlayTest, TheControlsScreenChangesSensitivityAndABindingAndBothSurviveARestart) {
    Boot(true, true);
    ASSERT_TRUE(Until([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8));
    Frames(30);
    ASSERT_FALSE(controls->EntryButton()) << "shown before the options are open";
    ClickOn(ScreenButtons::RectOf(*ScreenButtons::Named("OptionsButton")));
    ASSERT_TRUE(Until([this] { return controls->EntryButton().has_value(); }, 2));
    Frames(60);  // the dialog's opening clip
    ClickOn(controls->EntryButton()->rect);
    ASSERT_TRUE(controls->IsOpen());
    Frames(1);
    // The panel's buttons in drawing order: sensitivity - and +, invert, then "Key 1" and
    // "Key 2" per binding, music - and +, effects - and +, then Defaults and Close.
    const auto button = [this](size_t index) {
        // An index out of range fails the test and returns an empty rectangle, since a lambda with
        // a result cannot use ASSERT; the vector is never read past its end.
        const std::vector<Rect> rects = renderer->Overlay().ButtonRects();
        EXPECT_LT(index, rects.size());
        return index < rects.size() ? rects[index] : Rect{};
    };
    // The first three buttons come before the binding rows and each row has two, so the second key
    // of the second binding is button 3 + 2 + 1 = 6. The parameter is a binding's name and hides
    // the fixture's input member.
    const auto change = [&](const std::string& input, bool second = false) {
        for (size_t i = 0; i < settings.bindings.size(); ++i)
            if (settings.bindings[i].input == input) return button(3 + 2 * i + (second ? 1 : 0));
        ADD_FAILURE() << "no binding row for " << input;
        return Rect{};
    };
    const auto positive = [this](const std::string& input) {
        return engine().Module<InputSystem>().Map().Find(input)->positive;
    };

    ClickOn(button(1));  // +
    EXPECT_FLOAT_EQ(settings.mouseSensitivity, 1.25f);
    // The first button after the binding rows. From there the order is music -, music +, effects
    // -, effects +, which makes the last of them music + 3.
    const size_t music = 3 + 2 * settings.bindings.size();
    ClickOn(button(music));      // music -
    ClickOn(button(music + 3));  // effects +: already full
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.6f);
    EXPECT_FLOAT_EQ(settings.effectsVolume, 1);
    ClickOn(change("Jump"));
    ASSERT_TRUE(controls->Capturing());
    Tap(SDL_SCANCODE_J);
    EXPECT_EQ(positive("Jump"), KeyCode::J);
    // A key another input has is refused, naming it; Escape leaves the binding alone.
    ClickOn(change("Crouch"));
    Tap(SDL_SCANCODE_W);
    EXPECT_EQ(controls->Message(), "'w' is already used by Move forward");
    EXPECT_EQ(positive("Crouch"), KeyCode::C);
    ClickOn(change("Reload"));
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(positive("Reload"), KeyCode::R);
    // Pause's second key, Escape, moves to Backspace.
    ClickOn(change("Pause", true));
    Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(engine().Module<InputSystem>().Map().Find("Pause")->altPositive, KeyCode::Backspace);
    EXPECT_TRUE(controls->IsOpen());
    Tap(SDL_SCANCODE_ESCAPE);  // no longer Pause's: it neither waits nor closes
    EXPECT_TRUE(controls->IsOpen());
    Tap(SDL_SCANCODE_BACKSPACE);  // the back key now closes the screen
    EXPECT_FALSE(controls->IsOpen());

    // Restart puts the settings back to their defaults, so the values checked below can have come
    // only from the file the screen saved.
    Restart();
    StartMission();
    EXPECT_FLOAT_EQ(settings.mouseSensitivity, 1.25f);
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.6f);
    // 40 counts at 0.1 degree and sensitivity 1.25 turn 5 degrees, which shows that the loaded
    // value is used in play and not just read.
    EXPECT_NEAR(TurnBy(40, 0).yaw, 40 * 0.1f * 1.25f, 1e-3f);
    InputControl* playerControls = Controls();
    Key(SDL_SCANCODE_J, true);
    Frames(2);
    EXPECT_TRUE(playerControls->jumpHold);
    Key(SDL_SCANCODE_J, false);
    Key(SDL_SCANCODE_SPACE, true);
    Frames(2);
    EXPECT_FALSE(playerControls->jumpHold);
    Key(SDL_SCANCODE_SPACE, false);
    Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Time::timeScale(), 0) << "Backspace pauses after the restart";
}

TEST_F(DesktopPlayTest, TheControlsScreensDefaultsPutEveryBindingBack) {
    Boot(true, true);
    ASSERT_TRUE(Until([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8));
    controls->Open();
    Frames(2);
    // Where the button is now: the screen keeps clear of the banners as they come and go.
    const auto fromEnd = [this](size_t back) {
        const std::vector<Rect> rects = renderer->Overlay().ButtonRects();
        EXPECT_GE(rects.size(), back);
        return rects.size() >= back ? rects[rects.size() - back] : Rect{};
    };
    // Counted from the end, so the number of bindings does not matter: the last six are music -,
    // music +, effects -, effects +, Defaults and Close.
    ClickOn(fromEnd(6));  // music -
    ASSERT_FLOAT_EQ(settings.musicVolume, 0.6f);
    ClickOn(renderer->Overlay().ButtonRects().at(3));  // the first binding's first key
    Tap(SDL_SCANCODE_K);
    ASSERT_EQ(engine().Module<InputSystem>().Map().Find(settings.bindings[0].input)->positive,
              KeyCode::K);
    ClickOn(fromEnd(2));  // Defaults
    // Compared as JSON, which covers the bindings and volumes in one check. The same comparison
    // with the file then shows that the defaults were saved too.
    EXPECT_EQ(settings.ToJson(),
              DesktopSettings::Defaults(engine().Module<InputSystem>().Map()).ToJson());
    EXPECT_EQ(
        SettingsFile::Load(SettingsPath(), engine().Module<InputSystem>().Map()).settings.ToJson(),
        settings.ToJson());
}

// Every label and message of the Controls screen, as a player reaching each of them reads
// it in each language: none is left in English unless the language says so.
TEST_F(DesktopPlayTest, TheControlsScreenReadsInEveryLanguage) {
    Boot(true, true);
    ASSERT_TRUE(Until([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8));
    // The walk below also offers pad buttons as keys, one refused and one kept, so a pad has to be
    // present.
    PlugPad();
    ClickOn(ScreenButtons::RectOf(*ScreenButtons::Named("OptionsButton")));
    ASSERT_TRUE(Until([this] { return controls->EntryButton().has_value(); }, 2));
    Frames(60);  // the options dialog's opening clip
    LocalizationKit& kit = engine().Module<LocalizationKit>();
    const auto rowButton = [this](const std::string& input, int key) {
        for (size_t i = 0; i < settings.bindings.size(); ++i)
            if (settings.bindings[i].input == input)
                return renderer->Overlay().ButtonRects().at(3 + 2 * i + key);
        ADD_FAILURE() << "no row for " << input;
        return Rect{};
    };
    // The texts shown: the screen's words, not the key names of the binding rows.
    const auto shown = [this](std::vector<std::string>& texts) {
        const OverlayPanel panel = controls->Describe();
        texts.push_back(panel.title);
        texts.push_back(panel.message);
        for (size_t i = 0; i < panel.rows.size(); ++i) {
            const OverlayPanelRow& row = panel.rows[i];
            texts.push_back(row.label);
            // Values are collected from the first two rows and from a row with a selected button.
            // The remaining rows add only their labels and button texts.
            if (i < 2 || std::any_of(row.buttons.begin(), row.buttons.end(),
                                     [](const OverlayPanelButton& b) { return b.selected; }))
                texts.push_back(row.value);
            for (const OverlayPanelButton& b : row.buttons) texts.push_back(b.label);
        }
        for (const OverlayPanelButton& b : panel.footer) texts.push_back(b.label);
    };
    // Leads the screen through its messages in one language and collects the texts at each stop.
    // The steps must stay the same for each language, because the results are compared position by
    // position. Ending with Defaults gives the next walk the same bindings to start from.
    const auto walk = [&](const std::string& language) {
        kit.SetCurrentLanguage(language);
        // Closed first so that the entry button in the options dialog is there again, to be read
        // and clicked in the new language.
        controls->Close();
        Frames(1);
        std::vector<std::string> texts;
        texts.push_back(controls->EntryButton()->button.label);
        ClickOn(controls->EntryButton()->rect);
        shown(texts);
        ClickOn(rowButton("Crouch", 0));
        shown(texts);  // waiting for a key
        Tap(SDL_SCANCODE_W);
        shown(texts);  // refused
        ClickOn(rowButton("Crouch", 1));
        Tap(SDL_SCANCODE_ESCAPE);
        shown(texts);  // cancelled
        ClickOn(rowButton("Jump", 0));
        Tap(SDL_SCANCODE_J);
        shown(texts);  // moved
        // Pad B already belongs to Crouch and is refused, which leaves Jump as it was; pad A in
        // the next step is accepted.
        ClickOn(rowButton("Jump", 0));
        PadTap(SDL_CONTROLLER_BUTTON_B);
        shown(texts);  // a pad button refused
        ClickOn(rowButton("Jump", 0));
        PadTap(SDL_CONTROLLER_BUTTON_A);
        shown(texts);  // a pad button kept
        ClickOn(renderer->Overlay().ButtonRects().at(renderer->Overlay().ButtonRects().size() - 2));
        shown(texts);  // defaults
        return texts;
    };
    const std::vector<std::string> english = walk("English");
    // Makes sure the walk reached these messages; without this, a step that quietly did nothing
    // would leave its message unchecked in the other languages too.
    for (const char* message :
         {"'w' is already used by Move forward", "Nothing changed", "Jump is now on 'j'",
          "Pad b is already used by Crouch", "Jump is now on pad a", "Defaults restored"})
        EXPECT_THAT(english, ::testing::Contains(message)) << "the walk missed a message";
    for (std::string_view name : ChangeLanguage::kLanguages) {
        const std::string language(name);
        if (language == "English") continue;
        SCOPED_TRACE(language);
        const std::vector<std::string> texts = walk(language);
        // Must stop the test here, as the loop below reads both lists with the same index.
        ASSERT_EQ(texts.size(), english.size());
        std::vector<std::string> stillEnglish;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == english[i] && TranslationCheck::HasWords(texts[i]) &&
                !TranslationCheck::DeclaredIdentical(kit, language, texts[i]))
                stillEnglish.push_back(texts[i]);
        EXPECT_THAT(stillEnglish, ::testing::IsEmpty());
    }
    // Checked after the last walk, so it covers the lookups of each language visited, including
    // phrases that appeared outside the collected texts.
    EXPECT_EQ(CountLog("Localization: no \""), 0) << "a phrase missing from a language";
}
