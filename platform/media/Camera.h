#pragma once
// Camera: a perspective view from its object's Transform (looking along +z, y up).
// Camera::main() is the first enabled camera, in creation order, on an active object
// tagged "MainCamera". Screen points are pixels with the origin bottom-left; the screen
// size is passed in, since the headless runner has no window.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/media/Ray.h"

class Camera : public Behaviour {
public:
    COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in rising depth order
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The main camera, or null.
    static Camera* main();

    // A world point as (x, y) screen pixels and z = its distance in front of the camera
    // (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world, float screenWidth, float screenHeight) const;
    // The ray from the near plane through a screen point (pixels; z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint, float screenWidth, float screenHeight) const;
    // Perspective projection for a screen of that aspect (OpenGL clip space).
    Matrix4x4 ProjectionMatrix(float aspect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
