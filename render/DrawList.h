#pragma once
// DrawList: the instances of one frame, sorted into passes and meshes as they are added,
// so each (pass, mesh) pair becomes one instanced draw however many objects it holds.
#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "render/WorldMeshes.h"
#include "render/WorldTextures.h"

// Opaque surfaces (those being eaten away apart, as only they need the dissolve's extra
// work per pixel), then see-through ones (back to front is not kept: they are few and
// faint), then the see-through view's silhouettes drawn over everything.
enum class WorldPass { Opaque, Dissolving, Blended, Outline, Count };

struct SurfaceLook {
    Surface side = Surface::Plain, top = Surface::Plain;
    float flags = 0;  // WorldInstance::kUnlit | kNoShadow
    float slice = 0;
};

class DrawList {
public:
    static constexpr size_t kMeshes = static_cast<size_t>(WorldMesh::Count);
    static constexpr size_t kPasses = static_cast<size_t>(WorldPass::Count);

    void Clear();
    // An opaque instance with a slice above 0 goes to the dissolving pass.
    void Add(WorldPass pass, WorldMesh mesh, const Matrix4x4& model, Color color,
             const SurfaceLook& look = {});
    const std::vector<WorldInstance>& Of(WorldPass pass, WorldMesh mesh) const {
        return lists[static_cast<size_t>(pass)][static_cast<size_t>(mesh)];
    }
    size_t Size() const;

private:
    std::array<std::array<std::vector<WorldInstance>, kMeshes>, kPasses> lists;
};
