#pragma once
// GlFunctions: the OpenGL entry points the renderer uses, looked up through the front end's
// loader once a context is current. The renderer draws only with what OpenGL 3.3 core and
// OpenGL ES 3.0 (WebGL 2) share: the names come from the ES 3.0 header, so a constant or
// entry point outside it does not compile, and every one listed below is in 3.3 core too.
// Nothing is linked against a GL library directly, so one binary runs on any driver the
// front end can open (Mesa's llvmpipe under Xvfb included).
#include <string>

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

// clang-format off
#define SNIPER_GL_FUNCTIONS(X) \
    X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETINTEGERVPROC, GetIntegerv) \
    X(PFNGLGETERRORPROC, GetError) X(PFNGLVIEWPORTPROC, Viewport) \
    X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear) X(PFNGLENABLEPROC, Enable) \
    X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCPROC, BlendFunc) \
    X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHMASKPROC, DepthMask) \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) X(PFNGLGENBUFFERSPROC, GenBuffers) \
    X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData) \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource) \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv) \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram) \
    X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLLINKPROGRAMPROC, LinkProgram) \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) \
    X(PFNGLDELETESHADERPROC, DeleteShader) X(PFNGLDELETEPROGRAMPROC, DeleteProgram) \
    X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) \
    X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM2FPROC, Uniform2f) \
    X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLGENTEXTURESPROC, GenTextures) \
    X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D) \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri) \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLACTIVETEXTUREPROC, ActiveTexture) \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLDRAWARRAYSPROC, DrawArrays) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLREADPIXELSPROC, ReadPixels) \
    X(PFNGLFINISHPROC, Finish) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D) \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced) \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced) \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor) X(PFNGLTEXIMAGE3DPROC, TexImage3D) \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap) X(PFNGLCOLORMASKPROC, ColorMask) \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset) X(PFNGLDRAWBUFFERSPROC, DrawBuffers) \
    X(PFNGLREADBUFFERPROC, ReadBuffer) X(PFNGLBUFFERSUBDATAPROC, BufferSubData) \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv) X(PFNGLSCISSORPROC, Scissor) X(PFNGLCULLFACEPROC, CullFace)
// clang-format on

namespace gl {
#define SNIPER_GL_DECLARE(type, name) extern type name;
SNIPER_GL_FUNCTIONS(SNIPER_GL_DECLARE)
#undef SNIPER_GL_DECLARE
}  // namespace gl

// The shading language the context speaks: shaders are written once, in the common part of
// GLSL 3.30 and GLSL ES 3.00, and get the dialect's header in front.
enum class GlDialect { Desktop33, Es30 };

// What a front end supplies: its context's dialect and the lookup of an entry point by its
// full name ("glDrawArrays"), null when the driver lacks it.
struct GlLoader {
    GlDialect dialect = GlDialect::Desktop33;
    void* (*lookup)(const char* name) = nullptr;
};

class GlFunctions {
public:
    // Looks every entry point up through `loader`; false with `error` naming the first one
    // missing, or a context older than the dialect needs (3.3, ES 3.0).
    static bool Load(const GlLoader& loader, std::string& error);
    static GlDialect Dialect();
    // The "#version" line and the precision defaults the dialect needs before a shader.
    static const char* ShaderHeader();
    // "4.5 (Core Profile) Mesa 22.3.6" and the renderer, for the one start-up line.
    static std::string Describe();
};
