/*
 * Defines, loads and describes the OpenGL function pointers, all generated from one macro list so
 * the three cannot drift apart. Load has to succeed with a context current before the pointers are
 * called, as they start null. It also records the dialect, which picks the shader header.
 */
#include "render/GlFunctions.h"

namespace gl {
#define SNIPER_GL_DEFINE(type, name) type name = nullptr;
SNIPER_GL_FUNCTIONS(SNIPER_GL_DEFINE)
#undef SNIPER_GL_DEFINE
}  // namespace gl

namespace {
GlDialect loadedDialect = GlDialect::Desktop33;
}

bool GlFunctions::Load(const GlLoader& loader, std::string& error) {
    if (!loader.lookup) {
        error = "no OpenGL entry point lookup was given";
        return false;
    }
// DrawArrays is looked up as "glDrawArrays". The return leaves Load itself, so entries after the
// first missing one are not looked up.
#define SNIPER_GL_LOAD(type, name)                                \
    gl::name = reinterpret_cast<type>(loader.lookup("gl" #name)); \
    if (!gl::name) {                                              \
        error = "the OpenGL driver lacks gl" #name;               \
        return false;                                             \
    }
    SNIPER_GL_FUNCTIONS(SNIPER_GL_LOAD)
#undef SNIPER_GL_LOAD
    loadedDialect = loader.dialect;
    // Contexts before 3.0 do not know these queries and write nothing, so the zeros fail the check
    // below.
    GLint major = 0, minor = 0;
    gl::GetIntegerv(GL_MAJOR_VERSION, &major);
    gl::GetIntegerv(GL_MINOR_VERSION, &minor);
    const bool es = loader.dialect == GlDialect::Es30;
    // 3.2 becomes 32: enough for ES, too old for desktop.
    if (major * 10 + minor < (es ? 30 : 33)) {
        error = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the driver gives " +
                std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    return true;
}

GlDialect GlFunctions::Dialect() {
    return loadedDialect;
}

const char* GlFunctions::ShaderHeader() {
    // Precision defaults cover every type the shaders use; desktop GLSL accepts and
    // ignores them.
    if (loadedDialect == GlDialect::Es30)
        return "#version 300 es\n"
               "precision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
               "precision highp sampler2DArray;\n";
    return "#version 330 core\n";
}

std::string GlFunctions::Describe() {
    auto text = [](GLenum what) {
        // GetString gives null on an error, such as no usable context.
        const GLubyte* s = gl::GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}
