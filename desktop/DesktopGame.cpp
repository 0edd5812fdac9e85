/*
 * Starts the desktop game, runs its loop and returns the exit code: 2 when the data directory
 * can't be locked or no scene is registered, 4 when the window or renderer fails, 0 after a normal
 * end. One settings object is shared by the input, the Controls screen and the mixer's volumes. In
 * a pass, events are drained first, then input is prepared, the engine steps and draws through the
 * render callback, and the swap comes last. Locals are destroyed in reverse, so their order of
 * declaration matters.
 */
#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <cstdio>

#include "desktop/AudioMixer.h"
#include "desktop/ControlsScreen.h"
#include "desktop/DesktopInput.h"
#include "desktop/EventPump.h"
#include "desktop/FrameStatsReport.h"
#include "desktop/GlWindow.h"
#include "desktop/SettingsFile.h"
#include "desktop/StartupNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/PrefsModule.h"
#include "render/FrameRenderer.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

namespace {

constexpr float kLongestFrame = 0.25f;  // a stall (a drag of the window) is not a time jump

void Report(const std::string& line) {
    std::fprintf(stderr, "sniper play: %s\n", line.c_str());
}

// Needs the engine's map as loaded, since the file is read against it and the bindings are put
// over a copy of it. The result keeps the problem text, which Run hands to the start notice.
SettingsLoad LoadSettings(const PlayOptions& options, Engine& engine) {
    const InputMap& map = engine.Module<InputSystem>().Map();
    const auto file = options.settingsFile.value_or(SettingsFile::DefaultPath());
    SettingsLoad loaded = SettingsFile::Load(file, map);
    if (!loaded.problem.empty()) Report(loaded.problem);
    InputMap bound = map;
    loaded.settings.ApplyTo(bound);
    engine.Module<InputSystem>().SetMap(std::move(bound));
    return loaded;
}

// A 1280 by 720 window with a 2560 by 1440 drawable gives scales of 2 and a height of 1440. A zero
// window size gives scale 1 instead of a division by zero.
PointerSpace SpaceOf(const GlWindow& window) {
    int w = 1, h = 1, dw = 1, dh = 1;
    window.WindowSize(w, h);
    window.DrawableSize(dw, dh);
    return {w > 0 ? static_cast<float>(dw) / w : 1, h > 0 ? static_cast<float>(dh) / h : 1,
            static_cast<float>(dh)};
}

}  // namespace

int DesktopGame::Run(const PlayOptions& options) {
    const auto dataDir = DataDirectory::Resolve(options.common.dataDir);
    std::string error;
    // Held until Run returns: declared before the engine, it goes after it.
    const auto lock = DataDirectoryLock::Acquire(dataDir, error);
    if (!lock) {
        Report(error);
        return 2;
    }
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    GlWindow window;
    FrameRenderer renderer;
    // The renderer is created only once the window has opened, as it needs the GL context.
    if (!window.Open(windowOptions, error) || !renderer.Create(error)) {
        Report(error);
        return 4;
    }
    Report(GlFunctions::Describe());
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    Engine engine(EngineOptions{dataDir, options.common.seed});
    if (options.common.logShown)
        engine.Logs().AddSink([threshold = options.common.logLevel](const LogLine& line) {
            if (LogLevelShown(line.level, threshold))
                std::fprintf(stderr, "%s: %s\n", LogLevelName(line.level), line.text.c_str());
        });
    Constants::Reset();  // app start
    // Copied before the player's bindings go in: the Controls screen rebuilds from this map and
    // takes its defaults from it.
    const InputMap pristine = engine.Module<InputSystem>().Map();
    const SettingsLoad loaded = LoadSettings(options, engine);
    DesktopSettings settings = loaded.settings;
    // Declared after the engine, so it is gone before the engine ends.
    AudioMixer mixer;
    if (!mixer.Open(error)) Report(error + "; playing without sound");
    mixer.Attach(engine);
    mixer.SetVolumes(settings.musicVolume, settings.effectsVolume);
    DesktopInput input(settings, &renderer.Overlay());
    ControlsScreen controls(settings, pristine,
                            options.settingsFile.value_or(SettingsFile::DefaultPath()));
    input.UseControlsScreen(&controls);

    const std::string first = GameScenes::Register(engine);
    if (first.empty()) {
        Report("this build has no scenes yet");
        return 2;
    }
    // The save is opened now, not at the first read, so a damaged one is told at start.
    renderer.Overlay().SetNotice(
        StartupNotice::Lines(loaded, engine.Module<PrefsModule>().Store()));
    SceneManager::LoadScene(first);
    FrameStatsReport report;
    FrameStats drawn;
    double gpuWait = 0;
    engine.SetRenderCallback([&] {
        for (std::string& line : StartupNotice::NewContentLines(engine))
            renderer.Overlay().AddNotice(std::move(line));
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        drawn = renderer.Render(w, h);
        if (!options.stats) return;
        // Measured, the GPU's work is waited for here rather than hidden in the swap.
        const Uint64 before = SDL_GetPerformanceCounter();
        gl::Finish();
        gpuWait = static_cast<double>(SDL_GetPerformanceCounter() - before) /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    });

    WindowState state;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!state.quit && !engine.QuitRequested()) {
        EventPump::Drain(input, SpaceOf(window), state);
        const Uint64 now = SDL_GetPerformanceCounter();
        // Subtracted as integers first; a float can't hold a large counter exactly.
        float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        // Moved on even in skipped passes, so the engine isn't handed the whole time away when
        // focus returns.
        last = now;
        if (!state.focused || state.minimized) {
            SDL_SetRelativeMouseMode(SDL_FALSE);
            // No swap paces a skipped pass, so this wait keeps it from spinning; with a null event
            // the event stays queued for the next Drain.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        SDL_SetRelativeMouseMode(input.LookMode() ? SDL_TRUE : SDL_FALSE);
        if (dt > kLongestFrame) dt = kLongestFrame;
        input.BeforeFrame(dt);
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        engine.Frame(dt);
        // The Controls screen changes them.
        mixer.SetVolumes(settings.musicVolume, settings.effectsVolume);
        mixer.Update();
        if (options.stats) {
            report.Add(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency()),
                       gpuWait, drawn);
            if (const auto line = report.Line()) Report(*line);
        }
        window.Swap();
    }
    // Closing the window leaves the engine running, so it is told to quit here; a quit the game
    // asked for itself is not repeated.
    if (!engine.QuitRequested()) engine.Quit();
    return 0;
}
