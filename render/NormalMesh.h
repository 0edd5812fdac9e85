#pragma once
// NormalMesh: a triangle list of position + normal (six floats a vertex) in a vertex array
// of its own, attribute 0 = position, 1 = normal. Corners the triangles share are stored
// once and drawn by index, so the vertex shader runs once per corner, not per triangle
// corner. The GL objects go with the object.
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
    // Draws the bound mesh `instances` times (once when 0: no instanced attributes).
    void Draw(GLsizei instances = 0) const;
    GLsizei Triangles() const { return indexCount / 3; }

    // The distinct vertices of a triangle list and, for each of its corners, which one.
    struct Indexed {
        std::vector<float> vertices;
        std::vector<GLuint> indices;
    };
    static Indexed Index(const std::vector<float>& vertices);

private:
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};
