#pragma once
// ViewCamera: which camera the 3D view looks through, and whether the scope is up.
//
// Cameras draw in rising depth, so the view is the one drawn last: the enabled camera on an
// active object with the highest depth (the final shot's projectile camera, raised over
// the player's; the victory view). Among equals a bullet camera wins (an enabled Camera on
// an object named "Camera" that is the child of another object, the projectile, and is
// not the main camera; the newest such), then the main camera, then the newest camera.
// Without any, nothing is drawn but the sky.
//
// The scope is up while the view is the main camera and a first-person player is zoomed
// (FpsPlayer::zoomed), or while the view camera's field of view is below the one it had
// when this front end first saw it.
#include <unordered_map>

class Camera;

class ViewCamera {
public:
    static Camera* Choose();
    // True when the view should show the scope overlay.
    bool Zoomed(const Camera* view);
    // Forgets the remembered fields of view (a new scene).
    void Reset() { startFov.clear(); }

private:
    std::unordered_map<const Camera*, float> startFov;
};
