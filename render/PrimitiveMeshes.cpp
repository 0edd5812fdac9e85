/*
 * Generates simple solids as flat lists of floats, uploads them once and draws them by shape. Box
 * and plane are built from quads, while the round shapes share one routine that sweeps a profile
 * around the y axis. The writers append to a common vertex buffer, without indices, so shared
 * corners are repeated with the normal each face needs. Upload has to run before drawing shows
 * anything.
 */
#include "render/PrimitiveMeshes.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace {

struct MeshWriter {
    std::vector<float> out;
    void Vertex(Vector3 p, Vector3 n) { out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }
    void Triangle(Vector3 a, Vector3 na, Vector3 b, Vector3 nb, Vector3 c, Vector3 nc) {
        Vertex(a, na);
        Vertex(b, nb);
        Vertex(c, nc);
    }
    // Corners go around the edge in order; the quad is split along a-c and has one flat normal.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        Triangle(a, n, b, n, c, n);
        Triangle(a, n, c, n, d, n);
    }
};

void Box(MeshWriter& w) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n, u, v;
            // u and v span the face and do not depend on the side, so the two faces of an axis
            // wind in opposite directions seen from outside. Facing is told by the normal, not by
            // the winding.
            if (axis == 0) n = {side, 0, 0}, u = {0, 1, 0}, v = {0, 0, 1};
            if (axis == 1) n = {0, side, 0}, u = {0, 0, 1}, v = {1, 0, 0};
            if (axis == 2) n = {0, 0, side}, u = {1, 0, 0}, v = {0, 1, 0};
            const Vector3 c = n * h;
            // For axis 0 and side 1 the centre is (0.5, 0, 0) and the first corner (0.5, -0.5,
            // -0.5).
            w.Quad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
}

// A surface of revolution around y: `profile(t)` gives (radius, height, normal) for t in
// 0..1 from the bottom to the top.
template <class Profile>
void Revolve(MeshWriter& w, int rings, int segments, Profile profile) {
    // Each cell of the grid gives two triangles, so a shape takes rings * segments * 6 vertices:
    // 2304 for the sphere's 16 by 24. Where the radius is 0, at a pole, one of the two collapses
    // to no area.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2 * Mathf::PI * s / segments, a1 = 2 * Mathf::PI * (s + 1) / segments;
            auto point = [&](int ring, float angle, Vector3& normal) {
                float radius = 0, height = 0, nr = 0, ny = 0;
                profile(static_cast<float>(ring) / rings, radius, height, nr, ny);
                // The profile's normal lies in the radius-height plane; turning it by the same
                // angle as the point keeps its length.
                normal = {std::cos(angle) * nr, ny, std::sin(angle) * nr};
                return Vector3{std::cos(angle) * radius, height, std::sin(angle) * radius};
            };
            Vector3 n00, n01, n10, n11;
            const Vector3 p00 = point(r, a0, n00), p01 = point(r, a1, n01);
            const Vector3 p10 = point(r + 1, a0, n10), p11 = point(r + 1, a1, n11);
            w.Triangle(p00, n00, p10, n10, p11, n11);
            w.Triangle(p00, n00, p11, n11, p01, n01);
        }
    }
}

void Sphere(MeshWriter& w) {
    Revolve(w, 16, 24, [](float t, float& radius, float& height, float& nr, float& ny) {
        // Latitude runs from -90 degrees at t = 0 to 90 at t = 1.
        const float phi = Mathf::PI * (t - 0.5f);
        nr = std::cos(phi), ny = std::sin(phi);
        radius = 0.5f * nr, height = 0.5f * ny;
    });
}

void Capsule(MeshWriter& w) {
    // Two half spheres of radius 0.5 joined by a straight part 1 high.
    Revolve(w, 18, 24, [](float t, float& radius, float& height, float& nr, float& ny) {
        // Recovers the ring index that Revolve divided by 18, so this factor and the ring count
        // passed above must change together. Rings 0 to 8 form the lower cap and 10 to 18 the
        // upper one.
        const int ring = static_cast<int>(std::lround(t * 18));
        if (ring <= 8 || ring >= 10) {
            const bool top = ring >= 10;
            const float local = top ? (ring - 10) / 8.0f : ring / 8.0f;  // 0..1 in its cap
            const float phi = top ? Mathf::PI * 0.5f * local : Mathf::PI * 0.5f * (local - 1);
            nr = std::cos(phi), ny = std::sin(phi);
            radius = 0.5f * nr;
            // Each cap is centred half a unit from the middle: ring 0 ends at -1, ring 8 at -0.5,
            // ring 10 at 0.5 and ring 18 at 1.
            height = (top ? 0.5f : -0.5f) + 0.5f * ny;
        } else {
            nr = 1, ny = 0, radius = 0.5f, height = 0;  // the middle ring
        }
    });
}

void Cylinder(MeshWriter& w) {
    Revolve(w, 1, 24, [](float t, float& radius, float& height, float& nr, float& ny) {
        nr = 1, ny = 0, radius = 0.5f, height = t * 2 - 1;
    });
    // The caps have vertices of their own with a vertical normal, which keeps the rim a hard edge
    // in the lighting.
    for (float y : {-1.0f, 1.0f}) {
        const Vector3 n{0, y, 0}, c{0, y, 0};
        for (int s = 0; s < 24; ++s) {
            const float a0 = 2 * Mathf::PI * s / 24, a1 = 2 * Mathf::PI * (s + 1) / 24;
            const Vector3 p0{std::cos(a0) * 0.5f, y, std::sin(a0) * 0.5f};
            const Vector3 p1{std::cos(a1) * 0.5f, y, std::sin(a1) * 0.5f};
            w.Triangle(c, n, p0, n, p1, n);
        }
    }
}

void Plane(MeshWriter& w) {
    w.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
}

}  // namespace

std::vector<float> PrimitiveMeshes::Vertices(PrimitiveShape shape) {
    MeshWriter w;
    switch (shape) {
        case PrimitiveShape::Box:
            Box(w);
            break;
        case PrimitiveShape::Sphere:
            Sphere(w);
            break;
        case PrimitiveShape::Capsule:
            Capsule(w);
            break;
        case PrimitiveShape::Cylinder:
            Cylinder(w);
            break;
        case PrimitiveShape::Plane:
            Plane(w);
            break;
        case PrimitiveShape::None:
            break;
    }
    // A member of a local is not moved implicitly on return; without the move the whole buffer
    // would be copied. None leaves it empty.
    return std::move(w.out);
}

void PrimitiveMeshes::Upload() {
    // The slot is the enum's value, so enum and array must stay in step. Slot 0 gets no upload.
    for (size_t i = 1; i < meshes.size(); ++i)
        meshes[i].Upload(Vertices(static_cast<PrimitiveShape>(i)));
    // Unbinds the last mesh, so that later vertex set-up elsewhere cannot alter it.
    gl::BindVertexArray(0);
}

void PrimitiveMeshes::Draw(PrimitiveShape shape) const {
    const NormalMesh& mesh = meshes[static_cast<size_t>(shape)];
    if (!mesh.Triangles()) return;
    mesh.Bind();
    mesh.Draw();
}
