/*
 * Sums frame times and GPU waits until they span a second, then formats the means and starts over.
 * Sixty frames taking 1.2 s with 0.3 s of waiting give 50.0 fps and 20.00 ms, split into 15.00 CPU
 * and 5.00 GPU.
 */
#include "desktop/FrameStatsReport.h"

#include <cstdio>

void FrameStatsReport::Add(double frameSeconds, double gpuWaitSeconds, const FrameStats& drawn) {
    total += frameSeconds;
    gpuWait += gpuWaitSeconds;
    ++frames;
    last = drawn;
}

std::optional<std::string> FrameStatsReport::Line() {
    // The sums are kept on this return, so short frames go on adding up.
    if (total < 1 || frames == 0) return std::nullopt;
    const double frameMs = total * 1000 / frames, gpuMs = gpuWait * 1000 / frames;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.1f fps, frame %.2f ms (cpu %.2f ms, gpu wait %.2f ms), %d draw calls "
                  "(3D %d, UI %d), %ld triangles",
                  frames / total, frameMs, frameMs - gpuMs, gpuMs,
                  last.sceneDrawCalls + last.uiDrawCalls, last.sceneDrawCalls, last.uiDrawCalls,
                  last.sceneTriangles);
    total = gpuWait = 0;
    frames = 0;
    return std::string(text);
}
