#pragma once
// FrameStatsReport: what `sniper play --stats` prints, once a second of frames: the frames a
// second, the mean frame time split into the CPU's part and the wait for the GPU to finish
// drawing, and the last frame's draw calls and triangles.
#include <optional>
#include <string>

#include "render/FrameRenderer.h"

class FrameStatsReport {
public:
    // One frame: its whole time, the part spent waiting for the GPU, what it drew.
    void Add(double frameSeconds, double gpuWaitSeconds, const FrameStats& drawn);
    // The line for the frames added since the last one, once they span a second.
    std::optional<std::string> Line();

private:
    double total = 0, gpuWait = 0;
    int frames = 0;
    FrameStats last;
};
