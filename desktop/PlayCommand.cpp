/*
 * Registers the play command and runs it in one of two ways: the interactive game, or a scripted
 * run that ends in a PNG. The parsed options select the way, after a check that a display is
 * named. The scripted path reads the script, locks the data directory, captures the last frame and
 * then writes the file, stopping at the first step that fails.
 */
#include "desktop/PlayCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameScriptHost.h"
#include "app/ScriptCommand.h"
#include "desktop/DesktopGame.h"
#include "desktop/GlWindow.h"
#include "desktop/PlayOptions.h"
#include "desktop/ScreenshotRun.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"

namespace {

// Returns 2 for a file or lock problem, 4 when nothing could be drawn, else the script's own exit
// code. Both optional paths are dereferenced untested, which holds because the parser accepts
// --script and --screenshot only together.
int Screenshot(const PlayOptions& options) {
    std::string text, error;
    if (!ReadScriptFile(*options.script, text, error)) {
        std::fprintf(stderr, "sniper play: %s\n", error.c_str());
        return 2;
    }
    const ScriptOptions script{DataDirectory::Resolve(options.common.dataDir), options.common.seed,
                               options.common.fps};
    // Held in a local so that the lock lasts through the capture and the writing of the picture.
    const auto lock = DataDirectoryLock::Acquire(script.dataDir, error);
    if (!lock) {
        std::fprintf(stderr, "sniper play: %s\n", error.c_str());
        return 2;
    }
    GameScriptHost host;  // the playing commands (aim, zoom, bot) too
    ScreenshotResult result =
        ScreenshotRun::Capture(text, host, script, options.width, options.height, std::cout);
    // Only code 4 stops here. A script that ended with another non-zero code still gets its
    // picture written, showing the state it stopped in, and that code is returned at the end.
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

void AddPlayCommand(CommandLine& sniper) {
    // Shared ownership, because the callback runs after this function has returned and the parser
    // writes into the same object in between.
    auto options = std::make_shared<PlayOptions>();
    CLI::App& command = sniper.Add("play", "play in a window", [options]() -> int {
        if (!GlWindow::DisplayNamed()) {
            std::fputs("sniper play: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n", stderr);
            return 4;
        }
        return options->screenshot ? Screenshot(*options) : DesktopGame::Run(*options);
    });
    PlayOptions::AddOptions(command, *options);
    command.footer(
        "Opens the game in a window (mouse, keyboard, game controllers, sound). In play: the\n"
        "mouse looks, the left button fires, the right button zooms, the wheel moves the zoom\n"
        "slider, hold Left Alt for the pointer, Escape is the back key.\n"
        "With --script: plays a scenario script (docs/scripting.md) without a visible window\n"
        "and writes the last frame as a PNG; exit as `sniper script`, 4 when nothing can be\n"
        "drawn (no display or no OpenGL 3.3).");
}
