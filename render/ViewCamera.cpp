#include "render/ViewCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraRegistry.h"

namespace {

// 2 a bullet camera, 1 the main camera, 0 any other: who wins among equal depths.
int Rank(const Camera& camera, const Camera* main) {
    if (&camera == main) return 1;
    const GameObject& object = camera.gameObject();
    return object.name() == "Camera" && object.transform().parent() ? 2 : 0;
}

}  // namespace

Camera* ViewCamera::Choose() {
    const auto* registry = Engine::Current().FindModule<CameraRegistry>();
    if (!registry) return nullptr;
    Camera* main = Camera::main();
    Camera* best = nullptr;
    for (const Ref<Camera>& ref : registry->Cameras()) {
        Camera* camera = ref.Get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        // Later cameras win ties of depth and rank: the newest.
        if (!best || camera->depth > best->depth ||
            (camera->depth == best->depth && Rank(*camera, main) >= Rank(*best, main)))
            best = camera;
    }
    return best;
}

bool ViewCamera::Zoomed(const Camera* view) {
    if (!view) return false;
    // The scope is the player's eye: the bullet camera and the victory view show without it.
    if (view == Camera::main())
        for (const auto& player : Object::FindObjectsOfType<FpsPlayer>())
            if (player->isActiveAndEnabled() && player->zoomed) return true;
    auto [entry, added] = startFov.try_emplace(view, view->fieldOfView);
    return !added && view->fieldOfView < entry->second - 0.5f;
}
