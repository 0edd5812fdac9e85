#pragma once
// ShadowFit: the sun's view for the shadow map, fitted to the ground the camera shows.
// A wide view gets the ground around a point a little ahead of the eye (120 m across, fine
// enough for the people near it); a narrowed one (the scope) gets a strip along its line
// of sight from a few metres out to just past what it looks at, so far targets seen
// through it have their shadows. The map's up is the view's heading, so a strip fills it
// lengthwise, and its corners snap to whole texels so a still view's shadows keep still.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

struct ShadowView {
    Vector3 eye, forward;
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 16.0f / 9;
    float reach = 0;  // how far away what the view's centre looks at is, in metres
};

struct ShadowFrame {
    Matrix4x4 lightViewProj;  // into the map's clip space: the fitted ground within -1 .. 1
    float depthSpan = 1;      // metres from the map's near plane to its far one
};

class ShadowFit {
public:
    static constexpr float kWideHalf = 60, kWideAhead = 45, kLongestReach = 350;

    static ShadowFrame Fit(const ShadowView& view, Vector3 lightDir, int mapSize);
    // Narrower than this (vertical, degrees), a view is fitted along its line of sight.
    static bool Narrow(float fieldOfView) { return fieldOfView < 42; }
};
