/*
 * Builds the vertex lists of the 3D view's meshes and draws them instanced. MeshVertices takes a
 * shape from PrimitiveMeshes or from a generator here, and WoundOutward then evens out the
 * winding, so a generator may list a triangle's corners in either order as long as its normals are
 * right. Upload fills one vertex array per mesh and must run before Draw, which points the
 * instance attributes at a slice of the caller's buffer. GroundHeight shapes the ground mesh and
 * can also be asked for single points.
 */
#include "render/WorldMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "render/PrimitiveMeshes.h"

namespace {

void PushVertex(std::vector<float>& out, Vector3 p, Vector3 n) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// The corners must go round the rim, since the quad is split along a-c into the triangles abc and
// acd. All six vertices share one normal, which keeps the face flat shaded.
void PushQuad(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    for (Vector3 p : {a, b, c, a, c, d}) PushVertex(out, p, n);
}

// The face looks along -z, so a quad given the camera's own rotation shows its front to the
// camera, which looks along +z.
std::vector<float> QuadVertices() {
    std::vector<float> out;
    PushQuad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
             {0, 0, -1});
    return out;
}

// A gable roof over the unit square: the ridge along z at the top (y = 1), eaves at y = 0.
std::vector<float> WedgeVertices() {
    std::vector<float> out;
    const float s = 0.5f;
    const Vector3 left = Vector3(-1, 1, 0).normalized(), right = Vector3(1, 1, 0).normalized();
    PushQuad(out, {-s, 0, -s}, {-s, 0, s}, {0, 1, s}, {0, 1, -s}, left);
    PushQuad(out, {s, 0, s}, {s, 0, -s}, {0, 1, -s}, {0, 1, s}, right);
    // Both gable ends list their corners in the same order, so one of them starts out wound the
    // wrong way and relies on WoundOutward. No face closes the bottom.
    for (float z : {-s, s}) {
        const Vector3 n{0, 0, z < 0 ? -1.0f : 1.0f};
        for (Vector3 p : {Vector3{-s, 0, z}, Vector3{s, 0, z}, Vector3{0, 1, z}})
            PushVertex(out, p, n);
    }
    return out;
}

// A repeatable value from 0 to 1 for a lattice point. The casts to unsigned make negative
// coordinates and overflow wrap in a defined way.
float Hash(int x, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f;
}

// Blends the hashes of the four lattice points around (x, z). Floor, unlike a plain cast, keeps
// the fraction within 0 to 1 for negative input. The weights flatten at the lattice points, so
// cells join without a crease: a fraction of 0.25 gives 0.156, and 0.5 gives 0.5.
float ValueNoise(float x, float z) {
    const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    const float fx = x - ix, fz = z - iz;
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1),
                d = Hash(ix + 1, iz + 1);
    return Mathf::Lerp(Mathf::Lerp(a, b, sx), Mathf::Lerp(c, d, sx), sz);
}

// A surface of revolution about y with `rings` x `segments` faces; `profile(t)` gives the
// radius, height and the normal's radial and vertical parts for t from 0 (bottom) to 1.
template <class Profile>
std::vector<float> Revolved(int rings, int segments, Profile profile) {
    std::vector<float> out;
    auto point = [&](int ring, int segment, Vector3& normal) {
        float radius = 0, height = 0, nr = 0, ny = 0;
        profile(static_cast<float>(ring) / rings, radius, height, nr, ny);
        const float a = 2 * Mathf::PI * segment / segments;
        normal = {std::cos(a) * nr, ny, std::sin(a) * nr};
        return Vector3{std::cos(a) * radius, height, std::sin(a) * radius};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vector3 n[4];
            const Vector3 p[4] = {point(r, s, n[0]), point(r, s + 1, n[1]), point(r + 1, s, n[2]),
                                  point(r + 1, s + 1, n[3])};
            // Two triangles per face, over corners numbered 0 and 1 on the lower ring and 2 and 3
            // on the upper. Where a ring has shrunk to a pole, one of the two has next to no area.
            for (int i : {0, 2, 3, 0, 3, 1}) PushVertex(out, p[i], n[i]);
        }
    }
    return out;
}

std::vector<float> BallVertices() {
    return Revolved(6, 10, [](float t, float& radius, float& height, float& nr, float& ny) {
        // The angle runs from -90 degrees at the bottom to 90 at the top, and on a sphere the
        // normal is the position direction itself.
        const float phi = Mathf::PI * (t - 0.5f);
        nr = std::cos(phi), ny = std::sin(phi);
        radius = 0.5f * nr, height = 0.5f * ny;
    });
}

// A capsule 2 high of radius 0.5 (as the primitive), with a ring at each end of its middle.
std::vector<float> LimbVertices() {
    return Revolved(8, 8, [](float t, float& radius, float& height, float& nr, float& ny) {
        // t arrives as ring / 8, so rounding gives the ring back exactly; both eights must match
        // the ring count passed to Revolved. Ring 0 lies at height -1, ring 4 starts the top cap
        // at 0.5 with full radius, and ring 8 ends it at 1.
        const int ring = static_cast<int>(std::lround(t * 8));
        const bool top = ring >= 4;
        const float local = top ? (ring - 4) / 4.0f : ring / 4.0f;  // 0..1 within its cap
        const float phi = top ? Mathf::PI * 0.5f * local : Mathf::PI * 0.5f * (local - 1);
        nr = std::cos(phi), ny = std::sin(phi);
        radius = 0.5f * nr;
        height = (top ? 0.5f : -0.5f) + 0.5f * ny;
    });
}

constexpr float kGroundHalf = 350;  // the scenes' ground is 700 m square
constexpr int kGroundCells = 64;

std::vector<float> GroundVertices() {
    std::vector<float> out;
    // 700 m over 64 cells makes cells of about 10.9 m.
    const float step = 2 * kGroundHalf / kGroundCells;
    auto point = [&](int i, int j) {
        const float x = -kGroundHalf + i * step, z = -kGroundHalf + j * step;
        return Vector3{x, WorldMeshes::GroundHeight(x, z), z};
    };
    // The slope is taken between the neighbours on either side. They come from the height function
    // and not from a stored grid, so vertices on the border need no special case. The order dz, dx
    // makes the normal point up.
    auto normal = [&](int i, int j) {
        const Vector3 dx = point(i + 1, j) - point(i - 1, j),
                      dz = point(i, j + 1) - point(i, j - 1);
        return Vector3::Cross(dz, dx).normalized();
    };
    for (int i = 0; i < kGroundCells; ++i) {
        for (int j = 0; j < kGroundCells; ++j) {
            const int corners[6][2] = {{i, j}, {i, j + 1},     {i + 1, j + 1},
                                       {i, j}, {i + 1, j + 1}, {i + 1, j}};
            for (const auto& c : corners) PushVertex(out, point(c[0], c[1]), normal(c[0], c[1]));
        }
    }
    return out;
}

// Puts each triangle's corners in counterclockwise order seen from the side its normals
// face, so that a pass can leave out the faces turned away.
std::vector<float> WoundOutward(std::vector<float> v) {
    constexpr size_t kVertex = 6, kTriangle = 3 * kVertex;
    const auto at = [&v](size_t i) { return Vector3{v[i], v[i + 1], v[i + 2]}; };
    for (size_t i = 0; i + kTriangle <= v.size(); i += kTriangle) {
        const Vector3 a = at(i), b = at(i + kVertex), c = at(i + 2 * kVertex);
        // The sum of the three vertex normals stands for the side the triangle faces, which also
        // works for smooth shapes whose corners differ.
        const Vector3 normal = at(i + 3) + at(i + kVertex + 3) + at(i + 2 * kVertex + 3);
        // Swapping the second and third vertex turns the winding round. All six floats move, so
        // each normal stays with its position: for the first triangle, floats 6 to 11 change
        // places with 12 to 17.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), normal) < 0)
            std::swap_ranges(v.begin() + static_cast<long>(i + kVertex),
                             v.begin() + static_cast<long>(i + 2 * kVertex),
                             v.begin() + static_cast<long>(i + 2 * kVertex));
    }
    return v;
}

std::vector<float> MeshVertices(WorldMesh mesh) {
    switch (mesh) {
        case WorldMesh::Box:
            return PrimitiveMeshes::Vertices(PrimitiveShape::Box);
        case WorldMesh::Sphere:
            return PrimitiveMeshes::Vertices(PrimitiveShape::Sphere);
        case WorldMesh::Capsule:
            return PrimitiveMeshes::Vertices(PrimitiveShape::Capsule);
        case WorldMesh::Cylinder:
            return PrimitiveMeshes::Vertices(PrimitiveShape::Cylinder);
        case WorldMesh::Plane:
            return PrimitiveMeshes::Vertices(PrimitiveShape::Plane);
        case WorldMesh::Quad:
            return QuadVertices();
        case WorldMesh::Wedge:
            return WedgeVertices();
        case WorldMesh::Ground:
            return GroundVertices();
        case WorldMesh::Ball:
            return BallVertices();
        case WorldMesh::Limb:
            return LimbVertices();
        case WorldMesh::Count:
            break;
    }
    return {};
}

}  // namespace

float WorldMeshes::GroundHeight(float x, float z) {
    // Flat where people stand and props sit (the game's ground collider is flat), rising
    // into dunes towards the edge, where nothing of the game is.
    const float r = std::sqrt(x * x + z * z);
    // Nothing rises within 300 m of the centre. At 325 m the rise is 0.5 and its square lets a
    // quarter of the dune through; from 350 m on it is whole. The ripple of up to 0.04 m is there
    // everywhere.
    const float rise = Mathf::Clamp01((r - 300) / 50);
    const float ripple = ValueNoise(x * 0.08f, z * 0.08f) * 0.04f;
    // The weights 0.7 and 0.3 add up to 1, so a dune is at most 14 m high.
    const float dunes = (ValueNoise(x * 0.02f + 7, z * 0.02f) * 0.7f +
                         ValueNoise(x * 0.05f, z * 0.05f + 3) * 0.3f) *
                        14;
    return ripple + dunes * rise * rise;
}

bool WorldMeshes::Closed(WorldMesh mesh) {
    // The roof's open underside faces the ground, never the sun.
    return mesh != WorldMesh::Plane && mesh != WorldMesh::Quad && mesh != WorldMesh::Ground;
}

std::vector<float> WorldMeshes::Vertices(WorldMesh mesh) {
    return WoundOutward(MeshVertices(mesh));
}

void WorldMeshes::Upload() {
    for (size_t i = 0; i < meshes.size(); ++i) {
        meshes[i].Upload(Vertices(static_cast<WorldMesh>(i)));
        // Attributes 2 to 7 step once per instance. Both calls change the vertex array bound at
        // the time, so this relies on the mesh's own array still being bound after its Upload.
        for (GLuint a = 2; a < 8; ++a) {
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribDivisor(a, 1);
        }
    }
    gl::BindVertexArray(0);
}

void WorldMeshes::Draw(WorldMesh mesh, GLuint instanceBuffer, size_t first, size_t count) const {
    const NormalMesh& m = meshes[static_cast<size_t>(mesh)];
    if (!m.Triangles() || !count) return;
    // The order matters: the pointers set below are recorded in the bound vertex array, and each
    // takes the buffer bound to GL_ARRAY_BUFFER at the moment of its call.
    m.Bind();
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // No base instance in ES 3.0: the attributes point at the batch's first instance.
    const size_t base = first * sizeof(WorldInstance);
    constexpr GLsizei stride = sizeof(WorldInstance);
    // A matrix takes four attributes, one per column, at 2 to 5. An instance is 24 floats or 96
    // bytes, so with `first` at 10 column 0 starts at byte 960 and column 1 at 976.
    for (GLuint column = 0; column < 4; ++column)
        gl::VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    gl::VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(WorldInstance, color)));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(WorldInstance, look)));
    m.Draw(static_cast<GLsizei>(count));
}
