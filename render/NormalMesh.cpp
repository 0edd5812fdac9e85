#include "render/NormalMesh.h"

NormalMesh::~NormalMesh() {
    if (vbo) gl::DeleteBuffers(1, &vbo);
    if (vao) gl::DeleteVertexArrays(1, &vao);
}

void NormalMesh::Upload(const std::vector<float>& vertices) {
    gl::GenVertexArrays(1, &vao);
    gl::BindVertexArray(vao);
    gl::GenBuffers(1, &vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                   vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 6 * sizeof(float);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(1);
    count = static_cast<GLsizei>(vertices.size() / 6);
}
