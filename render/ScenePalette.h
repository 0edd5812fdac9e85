#pragma once
// ScenePalette: the look of a gameplay scene as a place: its ground, the tints of its
// buildings and walls, its light and haze, and the clothes of the people who fight in it.
// Scenes are told apart by name; any other scene (a test's) gets the desert town's look.
#include <string_view>

#include "platform/math/Color.h"
#include "render/HumanoidFigure.h"
#include "render/WorldTextures.h"

struct ScenePalette {
    Surface ground = Surface::Sand;
    Color groundTint{0.86f, 0.74f, 0.55f, 1};
    Color facadeTint{0.9f, 0.8f, 0.64f, 1};
    Color roofTint{1, 1, 1, 1};
    bool pitchedRoofs = false;  // gable roofs, else flat roofs with a parapet
    Color wallTint{0.78f, 0.72f, 0.62f, 1};
    Color sunTint{1, 0.96f, 0.88f, 1};
    float fogDensity = 1 / 260.0f;       // per metre, squared falloff
    Color haze{0.93f, 0.86f, 0.74f, 1};  // mixed into the sky's horizon for the fog
    float cloudCover = 0.4f;
    PersonLook enemy, companion, npc, walker;

    static ScenePalette For(std::string_view sceneName);
};
