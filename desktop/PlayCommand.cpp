#include "desktop/PlayCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameScriptHost.h"
#include "app/ScriptCommand.h"
#include "desktop/DesktopGame.h"
#include "desktop/GlWindow.h"
#include "desktop/PlayOptions.h"
#include "desktop/ScreenshotRun.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"

namespace {

int Screenshot(const PlayOptions& options) {
    std::string text, error;
    if (!ReadScriptFile(*options.script, text, error)) {
        std::fprintf(stderr, "sniper play: %s\n", error.c_str());
        return 2;
    }
    const ScriptOptions script{DataDirectory::Resolve(options.common.dataDir), options.common.seed,
                               options.common.fps};
    const auto lock = DataDirectoryLock::Acquire(script.dataDir, error);
    if (!lock) {
        std::fprintf(stderr, "sniper play: %s\n", error.c_str());
        return 2;
    }
    GameScriptHost host;  // the playing commands (aim, zoom, bot) too
    ScreenshotResult result =
        ScreenshotRun::Capture(text, host, script, options.width, options.height, std::cout);
    if (result.exitCode == 4) {
        std::fprintf(stderr, "sniper play: %s\n", result.error.c_str());
        return 4;
    }
    if (!PngWriter::Write(*options.screenshot, result.image, error)) {
        std::fprintf(stderr, "sniper play: %s\n", error.c_str());
        return 2;
    }
    std::fprintf(stderr, "sniper play: wrote %s (%dx%d, %d UI and %d 3D draw calls)\n",
                 options.screenshot->c_str(), result.image.width, result.image.height,
                 result.stats.uiDrawCalls, result.stats.sceneDrawCalls);
    if (options.stats)
        std::fprintf(
            stderr, "sniper play: last frame: %d draw calls (3D %d, UI %d), %ld triangles\n",
            result.stats.sceneDrawCalls + result.stats.uiDrawCalls, result.stats.sceneDrawCalls,
            result.stats.uiDrawCalls, result.stats.sceneTriangles);
    return result.exitCode;
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    PlayOptions options;
    std::string error;
    if (!PlayOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "sniper play: %s\n%s", error.c_str(), PlayOptions::Help());
        return 2;
    }
    if (options.help) {
        std::fputs(PlayOptions::Help(), stdout);
        return 0;
    }
    if (!GlWindow::DisplayNamed()) {
        std::fputs("sniper play: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n", stderr);
        return 4;
    }
    return options.screenshot ? Screenshot(options) : DesktopGame::Run(options);
}
