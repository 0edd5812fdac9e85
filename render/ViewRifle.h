#pragma once
// ViewRifle: the player's rifle in the lower right of the view, drawn in the camera's own
// space over the world: it kicks back and up with each shot and shows a muzzle flash,
// dips and tilts through a reload while the magazine comes out and goes back in. Not
// drawn while the scope is up (the scope overlay shows instead).
#include "platform/math/Matrix4x4.h"
#include "render/DrawList.h"
#include "render/WorldScene.h"

class ViewRifle {
public:
    // Adds the rifle's parts, placed by `cameraToWorld` (no scale).
    static void Add(const HeldWeapon& weapon, const Matrix4x4& cameraToWorld, DrawList& list);
    // The rifle's offset from the camera for a weapon state (recoil and reload included).
    static Matrix4x4 Hold(const HeldWeapon& weapon);
};
