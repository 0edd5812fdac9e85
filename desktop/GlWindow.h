#pragma once
// GlWindow: an SDL window with an OpenGL 3.3 core context. High-DPI aware: drawing uses the
// drawable size, which is larger than the window size on a scaled screen. Swaps are paced
// by vsync when the driver allows it, else by sleeping to 60 frames a second. A hidden
// window serves the screenshot mode, which draws into an OffscreenTarget instead.
#include <cstdint>
#include <string>

struct SDL_Window;

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool hidden = false;
    std::string title = "Sniper";
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // True when the environment names a display (X11 or Wayland) to open windows on.
    static bool DisplayNamed();
    // Opens the window and its context and loads OpenGL; false with `error`.
    bool Open(const WindowOptions& options, std::string& error);
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Shows the frame and waits for the next one.
    void Swap();
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    bool vsync = false;
    uint64_t lastSwap = 0;
};
