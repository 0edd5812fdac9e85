/*
 * Turns a flat triangle list into distinct vertices plus indices, stores both in GL buffers and
 * draws them. Upload comes first and fills the vertex array and the index count; after that Bind
 * and then Draw can be repeated.
 */
#include "render/NormalMesh.h"

#include <array>
#include <map>

// Names are 0 until Upload has run, so an unused mesh makes no GL calls here. Otherwise the
// context must still be current.
NormalMesh::~NormalMesh() {
    if (ebo) gl::DeleteBuffers(1, &ebo);
    if (vbo) gl::DeleteBuffers(1, &vbo);
    if (vao) gl::DeleteVertexArrays(1, &vao);
}

// Corners are shared only if all six floats compare equal, so a corner with two normals stays two
// vertices and hard edges survive. Leftover floats short of a full vertex are ignored.
NormalMesh::Indexed NormalMesh::Index(const std::vector<float>& vertices) {
    Indexed out;
    std::map<std::array<float, 6>, GLuint> seen;
    for (size_t i = 0; i + 6 <= vertices.size(); i += 6) {
        std::array<float, 6> v;
        std::copy(vertices.begin() + static_cast<long>(i),
                  vertices.begin() + static_cast<long>(i + 6), v.begin());
        // The size before insertion is the next free index, matching the vertex's place in
        // out.vertices. Two triangles forming a flat quad give 4 vertices and indices such as 0 1
        // 2 0 2 3.
        const auto [at, added] = seen.try_emplace(v, static_cast<GLuint>(seen.size()));
        if (added) out.vertices.insert(out.vertices.end(), v.begin(), v.end());
        out.indices.push_back(at->second);
    }
    return out;
}

void NormalMesh::Upload(const std::vector<float>& vertices) {
    const Indexed mesh = Index(vertices);
    gl::GenVertexArrays(1, &vao);
    gl::BindVertexArray(vao);
    gl::GenBuffers(1, &vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &ebo);
    // The vertex array records this binding, so it must be bound already; Bind alone then brings
    // the indices back.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(GLuint)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 6 * sizeof(float);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(0);
    // The normal starts 12 bytes into each 24-byte vertex. The pointer call captures the array
    // buffer bound now, so a caller may bind another one afterwards.
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(1);
    indexCount = static_cast<GLsizei>(mesh.indices.size());
}

void NormalMesh::Draw(GLsizei instances) const {
    if (instances > 0)
        gl::DrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    else
        gl::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}
