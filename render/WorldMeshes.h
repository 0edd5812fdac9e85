#pragma once
// WorldMeshes: every mesh the 3D view draws, uploaded once: the Renderer's primitive shapes,
// a billboard quad, a roof wedge and the ground (a grid with gentle height that rises into
// dunes beyond the play area). Each mesh has its vertex array with the per-instance
// attributes of WorldInstance read from one shared instance buffer, so any list of
// instances of a mesh draws in one call.
#include <array>
#include <vector>

#include "render/NormalMesh.h"

// Ball and Limb are a sphere and a capsule of few faces, for the many small parts of people.
enum class WorldMesh {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Quad,
    Wedge,
    Ground,
    Ball,
    Limb,
    Count
};

// One drawn copy of a mesh: its object-to-world matrix, its colour, and its look:
// the texture layers of its sides and its top (WorldTextures), its flags, the cut-away
// fraction of a dissolving body.
struct WorldInstance {
    float model[16];
    float color[4];
    float look[4];  // side layer, top layer, flags (WorldInstance::kUnlit...), slice
    static constexpr float kUnlit = 1, kNoShadow = 2;
};

class WorldMeshes {
public:
    // Six floats per vertex (x y z nx ny nz), three vertices per triangle, counterclockwise
    // seen from the side the normals face.
    static std::vector<float> Vertices(WorldMesh mesh);
    // The ground's height above its flat top at a point (metres from the scene's centre).
    static float GroundHeight(float x, float z);
    // Whether the mesh encloses its inside as the sun sees it: only its faces turned towards
    // the sun can be the nearest to it.
    static bool Closed(WorldMesh mesh);

    void Upload();
    // Draws `count` instances of `mesh` starting at instance `first` of the bound buffer.
    void Draw(WorldMesh mesh, GLuint instanceBuffer, size_t first, size_t count) const;
    int Triangles(WorldMesh mesh) const { return meshes[static_cast<size_t>(mesh)].Triangles(); }

private:
    std::array<NormalMesh, static_cast<size_t>(WorldMesh::Count)> meshes;
};
