/*
 * Places the camera above the player object's position each LateUpdate, reading the height afresh
 * so that crouching shows at once. Only the position is written; rotation is left alone.
 */
#include "platform/kits/fps/FpsCameraControl.h"

#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/media/Camera.h"

void FpsCameraControl::Describe(TypeBuilder<FpsCameraControl>& t) {
    t.Field("playerObj", &FpsCameraControl::playerObj);
    t.Field("eyeDrop", &FpsCameraControl::eyeDrop);
    t.Field("followPlayer", &FpsCameraControl::followPlayer);
}

FpsCameraControl* FpsCameraControl::OfMainCamera() {
    Camera* main = Camera::main();
    return main ? main->GetComponent<FpsCameraControl>().Get() : nullptr;
}

void FpsCameraControl::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
}

void FpsCameraControl::LateUpdate() {
    if (!followPlayer || !playerObj) return;
    auto movement = playerObj->GetComponent<FpsMovement>();
    // Without a movement component the height counts as 2, which puts the eyes 1.8 above the
    // player's position at the default eyeDrop.
    const float height = movement ? movement->height() : 2.0f;
    transform().SetPosition(playerObj->transform().position() + Vector3::up() * (height - eyeDrop));
}
