#pragma once
// PrimitiveMeshes: the five shapes a Renderer names, built once as triangle lists of
// position + normal, in the engine's units: a unit box and sphere (diameter 1), a capsule
// and a cylinder 2 high with radius 0.5 along y, and a 10 x 10 plane facing +y.
#include <array>
#include <vector>

#include "platform/media/Renderer.h"
#include "render/NormalMesh.h"

class PrimitiveMeshes {
public:
    // Six floats per vertex (x y z nx ny nz), three vertices per triangle.
    static std::vector<float> Vertices(PrimitiveShape shape);

    // Uploads every shape; needs a current context.
    void Upload();
    // Draws one shape with the bound program (attributes 0 = position, 1 = normal).
    void Draw(PrimitiveShape shape) const;

private:
    std::array<NormalMesh, 6> meshes;
};
