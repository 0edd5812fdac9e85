/*
 * Defines a pointer for each entry of SNIPER_GL_FUNCTIONS and fills them from the driver. Load
 * needs a current OpenGL context and must succeed before anything is called through the pointers,
 * Describe included.
 */
#include "desktop/GlFunctions.h"

#include <SDL.h>

namespace gl {
#define SNIPER_GL_DEFINE(type, name) type name = nullptr;
SNIPER_GL_FUNCTIONS(SNIPER_GL_DEFINE)
#undef SNIPER_GL_DEFINE
}  // namespace gl

bool GlFunctions::Load(std::string& error) {
// The return inside the macro leaves Load itself, so the first missing function ends the loading
// and is the one named.
#define SNIPER_GL_LOAD(type, name)                                        \
    gl::name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl::name) {                                                      \
        error = "the OpenGL driver lacks gl" #name;                       \
        return false;                                                     \
    }
    SNIPER_GL_FUNCTIONS(SNIPER_GL_LOAD)
#undef SNIPER_GL_LOAD
    GLint major = 0, minor = 0;
    gl::GetIntegerv(GL_MAJOR_VERSION, &major);
    gl::GetIntegerv(GL_MINOR_VERSION, &minor);
    // Joins the two numbers for one comparison: 3.2 becomes 32 and is refused, 4.1 becomes 41 and
    // passes.
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 is needed, the driver gives " + std::to_string(major) + "." +
                std::to_string(minor);
        return false;
    }
    return true;
}

std::string GlFunctions::Describe() {
    auto text = [](GLenum what) {
        const GLubyte* s = gl::GetString(what);
        // glGetString returns null on an error, and a std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}
