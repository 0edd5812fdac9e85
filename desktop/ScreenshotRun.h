#pragma once
// ScreenshotRun: `sniper play --script FILE --screenshot OUT.png`. Plays a scenario script
// (the commands of docs/scripting.md) on a fresh engine at a fixed frame rate, then draws
// the last frame, exactly as the window would, into an offscreen framebuffer of --size and
// writes it as a PNG. The same script and seed give the same picture.
//
// Besides the script runner's commands it knows the desktop's input, fed through the same
// mapping as the window's events (points are drawable pixels, origin bottom-left):
//   key NAME down|up|tap        an SDL key name ("W", "Space", "Escape", "Left Alt")
//   mouse left|right|middle down|up X Y
//   click X Y                   left button down and up at a point
//   move DX DY                  relative mouse movement (look)
//   wheel NOTCHES
#include <functional>
#include <iosfwd>
#include <string>

#include "app/ScriptRunner.h"
#include "render/FrameRenderer.h"
#include "platform/image/PngWriter.h"

struct ScreenshotResult {
    int exitCode = 0;   // the script's exit code; 4 when nothing could be drawn
    std::string error;  // why, when exitCode is not 0
    RgbaImage image;
    FrameStats stats;
};

class ScreenshotRun {
public:
    // Runs `scriptText` and draws its last frame at width x height; `inspect` sees the
    // engine after the drawing, before it ends.
    static ScreenshotResult Capture(const std::string& scriptText, ScriptHost& host,
                                    const ScriptOptions& options, int width, int height,
                                    std::ostream& transcript,
                                    const std::function<void(Engine&)>& inspect = {});
};
