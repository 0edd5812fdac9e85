/*
 * Plays a scenario script with a hidden window and returns its last frame as an image. Capture
 * sets up OpenGL, wraps the caller's host in a ScreenshotHost that adds keyboard and mouse
 * commands, and lets a ScriptRunner drive the engine. Those commands build SDL events and pass
 * them to a DesktopInput. Frames are only observed while the script runs; one real render into the
 * offscreen target follows at the end.
 */
#include "desktop/ScreenshotRun.h"

#include <SDL.h>

#include <ostream>

#include "desktop/ControlsScreen.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopSettings.h"
#include "desktop/GlWindow.h"
#include "desktop/StartupNotice.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/ui/UIEventSystem.h"
#include "render/OffscreenTarget.h"

namespace {

// The game's host plus the desktop's input commands.
class ScreenshotHost : public ScriptHost {
public:
    // Keeps references to the host and the renderer, so both must outlive this object. The pointer
    // space maps window points to drawable points one to one.
    ScreenshotHost(ScriptHost& inner, FrameRenderer& renderer, int width, int height,
                   std::filesystem::path settingsFile)
        : inner(inner),
          renderer(renderer),
          width(width),
          space{1, 1, static_cast<float>(height)},
          settingsFile(std::move(settingsFile)) {}

    std::string RegisterScenes(Engine& engine) override { return inner.RegisterScenes(engine); }
    // As the window's loop: the input writes the HUD's sticks and the focus before a frame.
    void BeforeFrame(float frameSeconds) override {
        // The wrapped host goes first, so the desktop input sees whatever it set for this frame.
        inner.BeforeFrame(frameSeconds);
        Input().BeforeFrame(frameSeconds);
    }
    std::map<std::string, Command> Commands() override {
        // Starts from the wrapped host's commands; a command of the same name is replaced by the
        // one here. The lambdas capture this, so the map must not be used after the host is gone.
        auto commands = inner.Commands();
        commands["key"] = [this](const ScriptCommand& c, ScriptRunner&) { return Key(c); };
        commands["mouse"] = [this](const ScriptCommand& c, ScriptRunner&) { return Mouse(c); };
        commands["click"] = [this](const ScriptCommand& c, ScriptRunner&) { return Click(c); };
        commands["move"] = [this](const ScriptCommand& c, ScriptRunner&) { return Move(c); };
        commands["wheel"] = [this](const ScriptCommand& c, ScriptRunner&) { return Wheel(c); };
        return commands;
    }

private:
    // Built on first use, because this host is constructed before the runner and its engine, which
    // supply the input map. The settings are filled in before the two objects that are made from
    // them.
    DesktopInput& Input() {
        if (!input) {
            const InputMap& map = Engine::Current().Module<InputSystem>().Map();
            settings = DesktopSettings::Defaults(map);
            controls = std::make_unique<ControlsScreen>(settings, map, settingsFile);
            input = std::make_unique<DesktopInput>(settings, &renderer.Overlay());
            input->UseControlsScreen(controls.get());
        }
        return *input;
    }
    // Reads exactly two words from index at; extra or missing words fail. The outputs are set only
    // on success.
    bool Point(const ScriptCommand& c, size_t at, int& x, int& y) const {
        float fx = 0, fy = 0;
        if (c.words.size() != at + 2 || !ScriptRunner::ParseFloat(c.words[at], fx) ||
            !ScriptRunner::ParseFloat(c.words[at + 1], fy))
            return false;
        // Drawable points (y up) back to window points (y down), as SDL reports them.
        x = static_cast<int>(fx);
        // With a height of 720, y 0 at the bottom becomes 719 and y 719 becomes 0. Any fraction is
        // cut off.
        y = static_cast<int>(space.drawableHeight - 1 - fy);
        return true;
    }
    void Send(SDL_Event e) {
        // The overlay's buttons as the last frame would have drawn them.
        renderer.Observe(width, static_cast<int>(space.drawableHeight));
        // Handled at once, so a command that sends two events has the first one processed before
        // the second.
        Input().Handle(e, space);
    }

    CommandOutcome Key(const ScriptCommand& c) {
        if (c.words.size() != 3) return CommandOutcome::Bad("key takes NAME down|up|tap");
        const SDL_Scancode code = SDL_GetScancodeFromName(c.words[1].c_str());
        if (code == SDL_SCANCODE_UNKNOWN)
            return CommandOutcome::Bad("unknown key '" + c.words[1] + "'");
        const std::string& how = c.words[2];
        // Checked before anything is sent, so a bad word never leaves a key half pressed.
        if (how != "down" && how != "up" && how != "tap")
            return CommandOutcome::Bad("key takes NAME down|up|tap");
        SDL_Event e{};
        e.key.keysym.scancode = code;
        // A tap passes both tests and sends down, then up, within the same command.
        if (how != "up") {
            e.type = SDL_KEYDOWN;
            Send(e);
        }
        if (how != "down") {
            e.type = SDL_KEYUP;
            Send(e);
        }
        return CommandOutcome::Ok();
    }
    CommandOutcome Mouse(const ScriptCommand& c) {
        static const std::map<std::string, Uint8> buttons = {
            {"left", SDL_BUTTON_LEFT}, {"right", SDL_BUTTON_RIGHT}, {"middle", SDL_BUTTON_MIDDLE}};
        int x = 0, y = 0;
        // The word count is tested first, which keeps the indexing after it in range.
        if (c.words.size() != 5 || !buttons.count(c.words[1]) ||
            (c.words[2] != "down" && c.words[2] != "up") || !Point(c, 3, x, y))
            return CommandOutcome::Bad("mouse takes left|right|middle down|up X Y");
        SDL_Event e{};
        e.type = c.words[2] == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = buttons.at(c.words[1]);
        e.button.x = x;
        e.button.y = y;
        Send(e);
        return CommandOutcome::Ok();
    }
    CommandOutcome Click(const ScriptCommand& c) {
        int x = 0, y = 0;
        if (!Point(c, 1, x, y)) return CommandOutcome::Bad("click takes X Y");
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // One event serves for both halves; only its type changes, so press and release share a
        // position.
        e.type = SDL_MOUSEBUTTONDOWN;
        Send(e);
        e.type = SDL_MOUSEBUTTONUP;
        Send(e);
        return CommandOutcome::Ok();
    }
    CommandOutcome Move(const ScriptCommand& c) {
        float dx = 0, dy = 0;
        if (c.words.size() != 3 || !ScriptRunner::ParseFloat(c.words[1], dx) ||
            !ScriptRunner::ParseFloat(c.words[2], dy))
            return CommandOutcome::Bad("move takes DX DY");
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Only the relative motion is filled in and the position stays 0. Fractions are cut toward
        // zero, so 2.9 moves 2 and -0.5 moves nothing. The sign of DY follows SDL, where positive
        // is down, unlike the Y of click and mouse.
        e.motion.xrel = static_cast<Sint32>(dx);
        e.motion.yrel = static_cast<Sint32>(dy);
        Send(e);
        return CommandOutcome::Ok();
    }
    CommandOutcome Wheel(const ScriptCommand& c) {
        int notches = 0;
        if (c.words.size() != 2 || !ScriptRunner::ParseInt(c.words[1], notches))
            return CommandOutcome::Bad("wheel takes NOTCHES");
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // Positive notches are SDL's scroll away from the user.
        e.wheel.y = notches;
        Send(e);
        return CommandOutcome::Ok();
    }

    ScriptHost& inner;
    FrameRenderer& renderer;
    int width;
    DesktopSettings settings;  // the defaults: a screenshot never depends on the player's file
    PointerSpace space;
    // The Controls screen writes here, in the run's data directory.
    std::filesystem::path settingsFile;
    // Declared before the input, which is given a raw pointer to it, so the input is destroyed
    // first.
    std::unique_ptr<ControlsScreen> controls;
    std::unique_ptr<DesktopInput> input;
};

}  // namespace

ScreenshotResult ScreenshotRun::Capture(const std::string& scriptText, ScriptHost& host,
                                        const ScriptOptions& options, int width, int height,
                                        std::ostream& transcript,
                                        const std::function<void(Engine&)>& inspect) {
    ScreenshotResult result;
    // Declared before the renderer and the target so that it is destroyed after them, while they
    // may still need its context.
    GlWindow window;
    WindowOptions windowOptions;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.hidden = true;
    FrameRenderer renderer;
    OffscreenTarget target;
    // The order matters: Open makes the context current and loads the OpenGL functions that the
    // other two need. The chain stops at the first failure, so the error is that step's.
    if (!window.Open(windowOptions, result.error) || !renderer.Create(result.error) ||
        !target.Create(width, height, result.error)) {
        result.exitCode = 4;
        return result;
    }
    ScreenshotHost desktopHost(host, renderer, width, height, options.dataDir / "settings.json");
    ScriptRunner runner(options, desktopHost, transcript);
    // As in the window: a save that had to be set aside at start is told on screen.
    renderer.Overlay().SetNotice(
        StartupNotice::Lines({}, runner.engine().Module<PrefsModule>().Store()));
    // Frames are not drawn until the last one, but each is observed.
    runner.engine().SetRenderCallback([&] {
        // New notices are added before the observe call, so the frame being observed already
        // includes them.
        for (std::string& line : StartupNotice::NewContentLines(runner.engine()))
            renderer.Overlay().AddNotice(std::move(line));
        renderer.Observe(width, height);
    });
    // Set before the script runs, so that screen positions are worked out for the picture's size
    // from the first frame.
    runner.engine().Module<UIEventSystem>().SetScreenSize(static_cast<float>(width),
                                                          static_cast<float>(height));
    // A failing script does not end the capture: the frame it reached is still rendered and
    // returned with its exit code.
    result.exitCode = runner.Run(scriptText);
    if (result.exitCode != 0)
        result.error = "the script stopped with exit code " + std::to_string(result.exitCode);
    // Bound before rendering so that the frame goes to the offscreen target and not to the hidden
    // window. Finish then waits for the drawing to complete before the pixels are read back.
    target.Bind();
    result.stats = renderer.Render(width, height);
    gl::Finish();
    result.image = OffscreenTarget::ReadPixels(width, height);
    // Runs while the engine is still alive, as the runner is destroyed on return.
    if (inspect) inspect(runner.engine());
    return result;
}
