/*
 * Picks the camera to draw from by one pass over the registered cameras, and tells zoom by
 * comparing a camera's field of view with the first value seen for it.
 */
#include "desktop/ViewCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraRegistry.h"

Camera* ViewCamera::Choose() {
    const auto* registry = Engine::Current().FindModule<CameraRegistry>();
    if (!registry) return nullptr;
    Camera* main = Camera::main();
    Camera* bullet = nullptr;
    Camera* newest = nullptr;
    // Later entries overwrite earlier ones, so the last match in registry order wins.
    for (const Ref<Camera>& ref : registry->Cameras()) {
        Camera* camera = ref.Get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        newest = camera;
        const GameObject& object = camera->gameObject();
        if (camera != main && object.name() == "Camera" && object.transform().parent())
            bullet = camera;
    }
    if (bullet) return bullet;
    return main ? main : newest;
}

bool ViewCamera::Zoomed(const Camera* view) {
    for (const auto& player : Object::FindObjectsOfType<FpsPlayer>())
        if (player->isActiveAndEnabled() && player->zoomed) return true;
    if (!view) return false;
    // The first sighting only stores the value and reports no zoom. Starting at 60 degrees, the
    // scope shows below 59.5; the margin absorbs tiny changes.
    auto [entry, added] = startFov.try_emplace(view, view->fieldOfView);
    return !added && view->fieldOfView < entry->second - 0.5f;
}
