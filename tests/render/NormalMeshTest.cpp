// The corners of the drawn meshes are shared by index: every real mesh still draws the very
// triangles it was made of, and the grids and boxes store far fewer corners than they
// have triangle corners (the vertex shader's work).
#include <gtest/gtest.h>

#include "render/NormalMesh.h"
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
