/*
 * Turns two shader sources into one linked GL program and remembers where its uniforms are. Build
 * compiles both stages through Compile, links them and keeps the program that Use and Uniform then
 * work on. A failed compile or link comes back as text in the caller's error string.
 */
#include "render/ShaderProgram.h"

#include <vector>

ShaderProgram::~ShaderProgram() {
    // Zero means Build never got as far as creating a program.
    if (program) gl::DeleteProgram(program);
}

GLuint ShaderProgram::Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = gl::CreateShader(kind);
    const char* parts[] = {GlFunctions::ShaderHeader(), source};
    gl::ShaderSource(shader, 2, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 without a log; one zeroed byte then
    // still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl::GetShaderInfoLog(shader, length, nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl::DeleteShader(shader);
    return 0;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        gl::DeleteShader(vertex);
        return false;
    }
    program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    gl::LinkProgram(program);
    // GL only marks an attached shader for deletion, so both live on until the program is deleted.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
}

GLint ShaderProgram::Uniform(const std::string& name) {
    auto found = uniforms.find(name);
    if (found != uniforms.end()) return found->second;
    GLint location = gl::GetUniformLocation(program, name.c_str());
    // A name the program lacks gives -1, which is cached like the rest.
    uniforms.emplace(name, location);
    return location;
}
