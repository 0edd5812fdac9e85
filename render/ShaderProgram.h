#pragma once
// ShaderProgram: a linked vertex + fragment program with its uniform locations looked up
// by name on first use. Sources carry no "#version" line: the context's dialect header
// (GlFunctions::ShaderHeader) goes in front of each.
#include <map>
#include <string>

#include "render/GlFunctions.h"

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with `error` holding the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { gl::UseProgram(program); }
    GLint Uniform(const std::string& name);

private:
    static GLuint Compile(GLenum kind, const char* source, std::string& error);

    GLuint program = 0;
    std::map<std::string, GLint> uniforms;
};
