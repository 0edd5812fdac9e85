/*
 * Collects triangles as plain floats on the CPU and sends them to the GPU in one go. Create sets
 * up the shader, the atlas and the vertex layout; each frame then runs from Begin through the
 * shape calls to End. The shape calls only append vertices, and their order is the paint order
 * because Flush draws without a depth test. Store may flush early, so a frame can take more than
 * one draw call.
 */
#include "render/UiBatch.h"

#include <cmath>

#include "platform/math/Matrix4x4.h"

namespace {

const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;  // one per quad
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kUiFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
})";

constexpr int kFloatsPerVertex = 8;

}  // namespace

bool UiBatch::Create(std::string& error) {
    if (!program.Build(kUiVertex, kUiFragment, error)) return false;
    uiAtlas.Create();
    gl::GenVertexArrays(1, &vao);
    gl::BindVertexArray(vao);
    gl::GenBuffers(1, &vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    // Eight floats make 32 bytes per vertex: position at byte 0, texture coordinates at 8, colour
    // at 16.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(2 * sizeof(float)));
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(4 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i) gl::EnableVertexAttribArray(i);
    gl::BindVertexArray(0);
    return true;
}

void UiBatch::Begin(int w, int h) {
    // The shader divides by the screen size, so a zero or negative size becomes 1.
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
    vertices.clear();
    drawCalls = 0;
}

void UiBatch::Vertex(float x, float y, float u, float v, Color c) {
    vertices.insert(vertices.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

void UiBatch::Quad(const Rect& r, const AtlasRegion& t, Color c) {
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    // The bottom edge takes v1 because y grows upwards here while v0 is the top row of the bitmap.
    Vertex(r.xMin(), r.yMin(), t.u0, t.v1, c);
    Vertex(r.xMax(), r.yMin(), t.u1, t.v1, c);
    Vertex(r.xMax(), r.yMax(), t.u1, t.v0, c);
    Vertex(r.xMin(), r.yMin(), t.u0, t.v1, c);
    Vertex(r.xMax(), r.yMax(), t.u1, t.v0, c);
    Vertex(r.xMin(), r.yMax(), t.u0, t.v0, c);
}

void UiBatch::TurnedQuad(const Rect& r, const AtlasRegion& t, Color c, float degrees) {
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    const float radians = degrees * 3.14159265f / 180, cs = std::cos(radians),
                sn = std::sin(radians);
    const Vector2 m = r.center();
    // Rotates an offset from the centre: at 90 degrees (10, 0) becomes (0, 10), a
    // counter-clockwise turn with y up.
    const auto corner = [&](float dx, float dy, float u, float v) {
        Vertex(m.x + dx * cs - dy * sn, m.y + dx * sn + dy * cs, u, v, c);
    };
    const float hw = r.width / 2, hh = r.height / 2;
    corner(-hw, -hh, t.u0, t.v1);
    corner(hw, -hh, t.u1, t.v1);
    corner(hw, hh, t.u1, t.v0);
    corner(-hw, -hh, t.u0, t.v1);
    corner(hw, hh, t.u1, t.v0);
    corner(-hw, hh, t.u0, t.v0);
}

void UiBatch::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    if (color.a <= 0) return;
    const AtlasRegion w = uiAtlas.White();
    // All three corners share the centre of the white block, so the texture contributes plain
    // white.
    const float u = (w.u0 + w.u1) / 2, v = (w.v0 + w.v1) / 2;
    Vertex(a.x, a.y, u, v, color);
    Vertex(b.x, b.y, u, v, color);
    Vertex(c.x, c.y, u, v, color);
}

const AtlasRegion* UiBatch::Store(const std::string& key, int w, int h, const uint32_t* pixels) {
    if (const AtlasRegion* placed = uiAtlas.Add(key, w, h, pixels)) return placed;
    // Batched vertices still point at the old atlas contents, so they must be drawn before Clear
    // lets new pixels overwrite them.
    Flush();
    uiAtlas.Clear();
    return uiAtlas.Add(key, w, h, pixels);
}

void UiBatch::Flush() {
    if (vertices.empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    gl::Uniform2f(program.Uniform("uScreen"), static_cast<float>(width),
                  static_cast<float>(height));
    gl::Uniform1i(program.Uniform("uAtlas"), 0);
    uiAtlas.Bind();
    gl::BindVertexArray(vao);
    // The vertex array does not record this binding, and BufferData writes to whatever buffer is
    // bound.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                   vertices.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kFloatsPerVertex));
    gl::BindVertexArray(0);
    // Emptying the list makes a second Flush a no-op that adds no draw call.
    vertices.clear();
    ++drawCalls;
}

int UiBatch::End() {
    Flush();
    return drawCalls;
}
