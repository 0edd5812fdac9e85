/*
 * Packs each added surface into an instance record and appends it to the vector its pass and mesh
 * select; nothing is drawn here.
 */
#include "render/DrawList.h"

#include <algorithm>

void DrawList::Clear() {
    // Clearing keeps each vector's capacity, so refilling to the same size allocates nothing.
    for (auto& pass : lists)
        for (auto& list : pass) list.clear();
}

void DrawList::Add(WorldPass pass, WorldMesh mesh, const Matrix4x4& model, Color color,
                   const SurfaceLook& look) {
    WorldInstance instance;
    std::copy(std::begin(model.m), std::end(model.m), instance.model);
    instance.color[0] = color.r, instance.color[1] = color.g, instance.color[2] = color.b,
    instance.color[3] = color.a;
    instance.look[0] = static_cast<float>(look.side);
    instance.look[1] = static_cast<float>(look.top);
    instance.look[2] = look.flags;
    instance.look[3] = look.slice;
    // The pass must change before it indexes the lists; Blended and Outline instances keep theirs
    // whatever the slice.
    if (pass == WorldPass::Opaque && look.slice > 0) pass = WorldPass::Dissolving;
    lists[static_cast<size_t>(pass)][static_cast<size_t>(mesh)].push_back(instance);
}

size_t DrawList::Size() const {
    size_t total = 0;
    for (const auto& pass : lists)
        for (const auto& list : pass) total += list.size();
    return total;
}
