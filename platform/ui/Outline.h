#pragma once
// Outline: an effect that draws the graphic of its object again, offset and in another
// colour, around itself. Enabling and disabling it is how a scene highlights a widget.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Outline : public Behaviour {
public:
    COMPONENT(Outline)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
};
