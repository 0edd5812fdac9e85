#pragma once
// NormalMesh: a triangle list of position + normal (six floats a vertex) in a vertex array
// of its own, attribute 0 = position, 1 = normal. The GL objects go with the object.
#include <vector>

#include "render/GlFunctions.h"

class NormalMesh {
public:
    NormalMesh() = default;
    ~NormalMesh();
    NormalMesh(const NormalMesh&) = delete;
    NormalMesh& operator=(const NormalMesh&) = delete;

    // Uploads `vertices` (needs a current context) and leaves the vertex array bound, so a
    // caller can add attributes of its own.
    void Upload(const std::vector<float>& vertices);
    void Bind() const { gl::BindVertexArray(vao); }
    GLsizei VertexCount() const { return count; }

private:
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
};
