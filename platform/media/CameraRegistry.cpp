/*
 * Keeps the cameras sorted by Sequence() as they are inserted, so Main() can return the first
 * match.
 */
#include "platform/media/CameraRegistry.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/media/Camera.h"

void CameraRegistry::Add(Camera& camera) {
    for (const auto& c : cameras)
        if (c.Get() == &camera) return;
    // Finds the first camera with a higher sequence: 5 goes between 3 and 7, whatever order they
    // were enabled in.
    auto at = std::upper_bound(
        cameras.begin(), cameras.end(), camera.Sequence(),
        [](uint64_t sequence, const Ref<Camera>& c) { return c && sequence < c->Sequence(); });
    cameras.insert(at, Ref<Camera>(&camera));
}

void CameraRegistry::Remove(Camera& camera) {
    // Empty handles are dropped along the way.
    std::erase_if(cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

Camera* CameraRegistry::Main() const {
    for (const auto& ref : cameras) {
        Camera* c = ref.Get();
        if (c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}
