#pragma once
// OffscreenTarget: a framebuffer of fixed size in memory (colour + depth), for screenshots
// and tests, and the read-back of whatever framebuffer is bound.
#include <string>

#include "platform/image/PngWriter.h"

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Create(int width, int height, std::string& error);
    void Bind() const;
    // The pixels of the bound framebuffer, top row first.
    static RgbaImage ReadPixels(int width, int height);

private:
    unsigned framebuffer = 0, color = 0, depth = 0;
};
