#pragma once
// The real scenes of the game played through SDL's event queue: events are pushed as the
// OS delivers them (or a virtual game controller is moved and SDL makes its events), then
// each frame drains the queue into DesktopInput, lets it write the HUD's sticks and steps
// the engine by 1/60 s, as the window's loop does. No renderer: the UI hit-tests on a
// 1280x720 screen.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "desktop/ControlsScreen.h"
#include "desktop/DesktopInput.h"
#include "desktop/EventPump.h"
#include "desktop/GlWindow.h"
#include "desktop/ScreenButtons.h"
#include "desktop/SettingsFile.h"
#include "mission/SmoothMouseLook.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/media/Camera.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventSystem.h"
#include "render/FrameRenderer.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

class DesktopPlayFixture : public EngineFixture {
protected:
    static constexpr float kWidth = 1280, kHeight = 720;

    void SetUp() override {
        EngineFixture::SetUp();
        // The test's window never has the focus; a pad still reports to it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window = SDL_CreateWindow("desktop play test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ExpectGameErrors();
        Constants::Reset();
        settings = DesktopSettings::Defaults(engine().Module<InputSystem>().Map());
    }
    // The lines the game writes at error level by design.
    void ExpectGameErrors() {
        for (const char* line : {"zoom gun on", "gun zoomout", "i am in gameplay", "SelectedMap: ",
                                 "LevelSelected: ", "gun zooming", "Big Banner Called"})
            ExpectError(line);
    }
    // The game closed and started again on the same data and settings file.
    void Restart() {
        input.reset();
        controls.reset();
        RestartEngine();
        ExpectGameErrors();
        Constants::Reset();
        settings = DesktopSettings::Defaults(engine().Module<InputSystem>().Map());
    }
    void TearDown() override {
        input.reset();
        controls.reset();
        renderer.reset();
        glWindow.reset();
        if (pad) SDL_JoystickClose(pad);
        if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        EngineFixture::TearDown();
        Constants::Reset();
    }

    // The game as `sniper play` starts it, with these settings, or with those of the
    // settings file when there is one. Drawn: with the window's renderer laying out the
    // overlay after each frame (nothing is drawn), and the Controls screen.
    void Boot(bool consentGiven = true, bool drawn = false) {
        if (consentGiven) Prefs::SetInt("GDRPEnable", 1);
        UIEventSystem::Current().SetScreenSize(kWidth, kHeight);
        const InputMap pristine = engine().Module<InputSystem>().Map();
        if (std::filesystem::exists(SettingsPath()))
            settings = SettingsFile::Load(SettingsPath(), pristine).settings;
        InputMap bound = pristine;
        settings.ApplyTo(bound);
        engine().Module<InputSystem>().SetMap(std::move(bound));
        OverlayView* overlay = nullptr;
        if (drawn) {
            std::string error;
            WindowOptions options;
            options.width = static_cast<int>(kWidth);
            options.height = static_cast<int>(kHeight);
            options.hidden = true;
            glWindow = std::make_unique<GlWindow>();
            renderer = std::make_unique<FrameRenderer>();
            ASSERT_TRUE(glWindow->Open(options, error) && renderer->Create(error)) << error;
            engine().SetRenderCallback(
                [this] { renderer->Observe(static_cast<int>(kWidth), static_cast<int>(kHeight)); });
            overlay = &renderer->Overlay();
            controls = std::make_unique<ControlsScreen>(settings, pristine, SettingsPath());
        }
        input = std::make_unique<DesktopInput>(settings, overlay);
        input->UseControlsScreen(controls.get());
        SceneManager::LoadScene(GameScenes::Register(engine()));
        Frames(1);
    }
    // Chapter 1 level 1 started straight from the menu's state, the level's start-up done.
    void StartMission(bool drawn = false) {
        Boot(true, drawn);
        ASSERT_TRUE(Until([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8));
        SceneManager::LoadScene("DustEnvironment");
        ASSERT_TRUE(Until([this] { return input->LookMode(); }, 10))
            << "the look stick is not free in " << SceneManager::ActiveSceneName();
        Frames(30);
    }

    std::filesystem::path SettingsPath() const { return dataDir() / "config" / "settings.json"; }
    // A left click at a drawable point (origin bottom-left), as the window reports it.
    void ClickAt(Vector2 point) {
        const int x = static_cast<int>(point.x), y = static_cast<int>(kHeight - 1 - point.y);
        MouseButton(SDL_BUTTON_LEFT, true, x, y);
        MouseButton(SDL_BUTTON_LEFT, false, x, y);
        Frames(2);
    }
    void ClickOn(const Rect& r) { ClickAt({r.x + r.width / 2, r.y + r.height / 2}); }

    // One frame of the window's loop.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            EventPump::Drain(*input, space, state);
            input->BeforeFrame(kFrame);
            engine().Frame(kFrame);
        }
    }
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Key(SDL_Scancode scancode, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        Push(e);
    }
    void Tap(SDL_Scancode scancode) {
        Key(scancode, true);
        Frames(1);
        Key(scancode, false);
        Frames(1);
    }
    void MouseButton(Uint8 button, bool down, int x = 640, int y = 360) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Relative motion in counts, as in relative mouse mode.
    void MouseMove(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = 640;
        e.motion.y = 360;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }

    // A game controller plugged in: SDL reports it and DesktopInput opens it.
    void PlugPad() {
        padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                             SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(padIndex);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // Triggers at rest.
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        Frames(2);
    }
    void PadAxis(SDL_GameControllerAxis axis, float value) {
        const float raw = value * 32767;
        SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(raw));
    }
    // A trigger, 0 at rest to 1 pulled.
    void PadTrigger(SDL_GameControllerAxis trigger, float pulled) {
        SDL_JoystickSetVirtualAxis(pad, trigger, static_cast<Sint16>(-32768 + pulled * 65535));
    }
    void PadButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
    }
    void PadTap(SDL_GameControllerButton button) {
        PadButton(button, true);
        Frames(1);
        PadButton(button, false);
        Frames(1);
    }
    // As a player watching the highlight: d-pad presses towards the button until it has
    // the focus, then A. False when the focus cannot get there.
    bool PadPress(const std::string& name) {
        for (int step = 0; step < 16; ++step) {
            Selectable* target = ScreenButtons::Named(name);
            if (!target) {
                Frames(1);
                continue;
            }
            Selectable* focused = input->Focus().FocusedButton();
            if (focused == target) {
                PadTap(SDL_CONTROLLER_BUTTON_A);
                return true;
            }
            if (!focused) return false;
            const Rect a = ScreenButtons::RectOf(*focused), b = ScreenButtons::RectOf(*target);
            const float dx = (b.x + b.width / 2) - (a.x + a.width / 2);
            const float dy = (b.y + b.height / 2) - (a.y + a.height / 2);
            PadTap(
                std::fabs(dx) > std::fabs(dy)
                    ? (dx > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                    : (dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        }
        return false;
    }

    SmoothMouseLook* Look() const {
        for (const auto& look : Object::FindObjectsOfType<SmoothMouseLook>())
            if (look->isActiveAndEnabled()) return look.Get();
        return nullptr;
    }
    FpsPlayer* Player() const {
        for (const auto& player : Object::FindObjectsOfType<FpsPlayer>())
            if (player->isActiveAndEnabled()) return player.Get();
        return nullptr;
    }

    DesktopSettings settings;
    std::unique_ptr<GlWindow> glWindow;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<ControlsScreen> controls;
    std::unique_ptr<DesktopInput> input;
    PointerSpace space{1, 1, kHeight};
    WindowState state;
    SDL_Window* window = nullptr;
    SDL_Joystick* pad = nullptr;
    int padIndex = -1;
};
