#pragma once
// ViewCamera: which camera the 3D view looks through, and whether the scope is up.
//
// The view is the main camera's, except while a bullet camera flies: an enabled Camera on
// an active object named "Camera" that is the child of another object (the projectile)
// and is not the main camera. The newest such camera wins. Without a main camera, the
// newest enabled camera on an active object; without any, nothing is drawn but the sky.
//
// The scope is up while a first-person player is zoomed (FpsPlayer::zoomed), or while the
// view camera's field of view is below the one it had when this front end first saw it.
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
