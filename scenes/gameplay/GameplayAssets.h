#pragma once
// GameplayAssets: the materials and sound clips the gameplay scenes share by name. A
// gameplay scene holds thousands of enemies and props; one asset per name keeps building
// it cheap. Sharing is safe: a renderer copies a material before its first change.
#include <string>

#include "platform/math/Color.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"

class GameplayAssets {
public:
    // The material of that name (made with `color` the first time it is asked for).
    static MaterialRef MaterialNamed(const std::string& name, Color color = Color::white());
    // The clip of that name (made `seconds` long the first time).
    static AudioClipRef Clip(const std::string& name, float seconds);
};
