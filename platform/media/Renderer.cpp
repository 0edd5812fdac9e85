/*
 * Hands out a renderer's private material, copying the shared one on first access. ownCopies runs
 * parallel to materials and remembers which slots already hold such a copy.
 */
#include "platform/media/Renderer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneError.h"

Material& Renderer::MaterialAt(int index) {
    if (index == 0 && materials.empty()) materials.push_back(std::make_shared<Material>());
    if (index < 0 || index >= static_cast<int>(materials.size()))
        throw IndexError("Material index " + std::to_string(index) + " is outside the " +
                         std::to_string(materials.size()) + " materials of " + LogName());
    if (ownCopies.size() < materials.size()) ownCopies.resize(materials.size());
    MaterialRef& slot = materials[static_cast<size_t>(index)];
    if (!slot) slot = std::make_shared<Material>();
    std::weak_ptr<Material>& own = ownCopies[static_cast<size_t>(index)];
    // A weak handle, so a freed copy whose address a new asset reuses is not mistaken for ours.
    if (own.lock() != slot) {
        auto copy = std::make_shared<Material>(*slot);
        copy->name = slot->name + " (Instance)";
        slot = std::move(copy);
        // Without this record each call would copy again, and "Rock (Instance)" would become "Rock
        // (Instance) (Instance)".
        own = slot;
    }
    return *slot;
}

// Leaves ownCopies alone: the handle for slot 0 does not match a newly assigned shared material,
// so the next MaterialAt(0) copies it.
void Renderer::SetMaterial(MaterialRef value) {
    if (!value) value = std::make_shared<Material>();
    if (materials.empty())
        materials.push_back(std::move(value));
    else
        materials.front() = std::move(value);
}
