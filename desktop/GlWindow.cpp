/*
 * Creates the SDL window and its context, then paces the frames shown in it. Open must succeed
 * before the size queries and Swap are used, since they hand the stored handles straight to SDL.
 * When Open fails part-way it leaves what it has made in the members, and the destructor releases
 * just that.
 */
#include "desktop/GlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "render/GlFunctions.h"

bool GlWindow::DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        if (value && *value) return true;
    }
    return false;
}

GlWindow::~GlWindow() {
    // Reverse order of Open: context, window, video subsystem. Each has its own test because Open
    // can stop between them.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    if (!GlFunctions::Load({GlDialect::Desktop33, &SDL_GL_GetProcAddress}, error)) return false;
    // Zero means the swap interval was accepted; otherwise Swap does the pacing by sleeping.
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    lastSwap = SDL_GetPerformanceCounter();
    return true;
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window, &width, &height);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window);
    if (vsync) return;
    // No vsync: sleep out the rest of a 60 Hz frame.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = (SDL_GetPerformanceCounter() - lastSwap) / frequency;
    // With 10 ms gone, 6.67 ms remain and SDL_Delay gets 6, as the cast drops the fraction.
    if (elapsed < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - elapsed) * 1000));
    lastSwap = SDL_GetPerformanceCounter();
}
