#pragma once
// Light: a light source for the desktop renderer; directional lights shine along the
// object's forward axis.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot lights, metres
    float spotAngle = 30;  // degrees
};
