/*
 * Builds a framebuffer from a colour texture and a depth renderbuffer, and copies pixels of the
 * bound framebuffer into an image. Create must succeed before Bind is of use, while ReadPixels is
 * static and works with whichever framebuffer is bound.
 */
#include "render/OffscreenTarget.h"

#include <algorithm>
#include <vector>

#include "render/GlFunctions.h"

// Also cleans up after a failed Create, which leaves the names it generated in place. The context
// must be current if there are any.
OffscreenTarget::~OffscreenTarget() {
    if (framebuffer) gl::DeleteFramebuffers(1, &framebuffer);
    if (color) gl::DeleteTextures(1, &color);
    if (depth) gl::DeleteRenderbuffers(1, &depth);
}

// Leaves the new framebuffer bound, on failure too, and does not touch the viewport.
bool OffscreenTarget::Create(int width, int height, std::string& error) {
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::GenTextures(1, &color);
    gl::BindTexture(GL_TEXTURE_2D, color);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // cleared or drawn.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Completeness can only be judged once both attachments are in place; they share one size.
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

void OffscreenTarget::Bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

RgbaImage OffscreenTarget::ReadPixels(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> upsideDown(image.pixels.size());
    // Rows are packed without padding, as the offsets below assume. The setting stays in force
    // after the call.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // OpenGL reads bottom row first; images keep the top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    // For a 2 x 3 image a row is 8 bytes, and y = 0 copies from offset 16, the last row read.
    for (int y = 0; y < height; ++y)
        std::copy_n(&upsideDown[static_cast<size_t>(height - 1 - y) * row], row,
                    &image.pixels[static_cast<size_t>(y) * row]);
    return image;
}
