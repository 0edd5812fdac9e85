/*
 * Converts between world space and screen pixels for a perspective view, and enters the camera in
 * the engine's registry while it is enabled. Both projections use the same rotation, position,
 * aspect and tangent of half the vertical field of view, so a change to one needs the matching
 * change in the other.
 */
#include "platform/media/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/CameraRegistry.h"

Camera* Camera::main() {
    const auto* registry = Engine::Current().FindModule<CameraRegistry>();
    return registry ? registry->Main() : nullptr;
}

void Camera::OnEnable() {
    Engine::Current().Module<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    if (auto* registry = Engine::Current().FindModule<CameraRegistry>()) registry->Remove(*this);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, float screenWidth, float screenHeight) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float aspect = screenHeight > 0 ? screenWidth / screenHeight : 1;
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's own plane projects to infinity; keep it finite.
    const float z = std::fabs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    // With a 90 degree field of view (tangent 1) on a 200 by 100 screen, local (5, 0, 5) gives
    // ndcX 5 / (5 * 1 * 2) = 0.5, so x becomes 0.75 * 200 = 150 and y 50.
    const float ndcX = local.x / (z * tanHalf * aspect);
    const float ndcY = local.y / (z * tanHalf);
    return {(ndcX * 0.5f + 0.5f) * screenWidth, (ndcY * 0.5f + 0.5f) * screenHeight, local.z};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint, float screenWidth, float screenHeight) const {
    const Transform& t = transform();
    const float aspect = screenHeight > 0 ? screenWidth / screenHeight : 1;
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float ndcX = screenWidth > 0 ? screenPoint.x / screenWidth * 2 - 1 : 0;
    const float ndcY = screenHeight > 0 ? screenPoint.y / screenHeight * 2 - 1 : 0;
    const Vector3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1};
    const Quaternion rotation = t.rotation();
    // The local vector has z 1, so scaling it by nearClipPlane lands on the near plane; distances
    // along the ray count from there, not from the camera.
    return Ray(t.position() + rotation * (local * nearClipPlane), rotation * local);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}
