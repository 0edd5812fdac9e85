// The corners of the drawn meshes are shared by index: every real mesh still draws the very
// triangles it was made of, and the grids and boxes store far fewer corners than they
// have triangle corners (the vertex shader's work).
#include <gtest/gtest.h>

#include <cmath>

#include "render/NormalMesh.h"
#include "render/ShadowFit.h"
#include "render/WorldMeshes.h"

TEST(NormalMeshTest, EveryWorldMeshDrawsItsOwnTrianglesFromSharedCorners) {
    for (int m = 0; m < static_cast<int>(WorldMesh::Count); ++m) {
        SCOPED_TRACE(m);
        const std::vector<float> list = WorldMeshes::Vertices(static_cast<WorldMesh>(m));
        const NormalMesh::Indexed mesh = NormalMesh::Index(list);
        ASSERT_EQ(mesh.indices.size() * 6, list.size());
        for (size_t i = 0; i < mesh.indices.size(); ++i) {
            ASSERT_LT(mesh.indices[i] * 6 + 5, mesh.vertices.size());
            for (size_t k = 0; k < 6; ++k)
                ASSERT_EQ(mesh.vertices[mesh.indices[i] * 6 + k], list[i * 6 + k]);
        }
        EXPECT_LT(mesh.vertices.size(), list.size());
    }
    // The ground's grid of 64 x 64 cells shares each inner corner between six triangles.
    const auto ground = NormalMesh::Index(WorldMeshes::Vertices(WorldMesh::Ground));
    EXPECT_EQ(ground.vertices.size() / 6, 65u * 65u);
}

// The shadow pass leaves out the faces of closed meshes that GL sees counterclockwise (its
// front faces): through the sun's matrix those must be the faces turned away from the sun,
// whatever the sun's direction, so the faces nearest the sun stay in the map.
TEST(NormalMeshTest, TheShadowPassKeepsTheFacesTurnedToTheSun) {
    const Vector3 suns[] = {Vector3(-0.32f, -0.77f, 0.56f).normalized(),
                            Vector3(0.6f, -0.5f, 0.2f).normalized(), Vector3(0, -1, 0)};
    for (const Vector3 sun : suns) {
        const ShadowFrame frame =
            ShadowFit::Fit({{0, 1.6f, 0}, {0, 0, 1}, 60, 16.0f / 9, 0}, sun, 1024);
        for (int m = 0; m < static_cast<int>(WorldMesh::Count); ++m) {
            const auto mesh = static_cast<WorldMesh>(m);
            if (!WorldMeshes::Closed(mesh)) continue;
            SCOPED_TRACE(testing::Message() << "mesh " << m << ", sun " << sun.x);
            const std::vector<float> v = WorldMeshes::Vertices(mesh);
            int kept = 0;
            for (size_t i = 0; i + 18 <= v.size(); i += 18) {
                Vector3 p[3];
                Vector3 normal;
                for (size_t k = 0; k < 3; ++k) {
                    const size_t at = i + k * 6;
                    // Standing 10 m ahead, as a prop would.
                    p[k] = frame.lightViewProj.MultiplyPoint(Vector3{v[at], v[at + 1], v[at + 2]} +
                                                             Vector3{0, 0.5f, 10});
                    normal += Vector3{v[at + 3], v[at + 4], v[at + 5]};
                }
                const float facing = Vector3::Dot(normal.normalized(), -sun);
                const float area =
                    (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
                // Near the outline, the smooth normals of the coarse meshes lean off their
                // faces.
                if (std::fabs(facing) < 0.35f || std::fabs(area) < 1e-9f) continue;
                EXPECT_EQ(area<0, facing> 0) << "triangle " << i / 18;
                kept += facing > 0;
            }
            EXPECT_GT(kept, 0);
        }
    }
}
