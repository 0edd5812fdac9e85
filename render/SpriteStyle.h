#pragma once
// SpriteStyle: the look of a sprite known only by its name. The scenes carry no art: every
// image is white with a sprite name, as if the art carried the colour. Words in the name
// pick the art's own colour (backgrounds dark, buttons by kind, bars green, locks dim with
// a padlock, ...), which the image's colour then tints; the shape comes from IconPainter.
// A name no word matches is a neutral grey panel, so white labels on it stay readable.
// Panels and frames stretch to the image's rectangle; icons keep their square.
//
// On a selectable, an icon-shaped sprite (a coin, a close cross) draws as a button panel
// with the icon on it, so the button keeps a body to press.
#include <optional>
#include <string_view>

#include "platform/math/Color.h"
#include "render/IconPainter.h"

struct SpriteLook {
    IconShape shape = IconShape::Panel;
    Color tint = Color::white();    // multiplied by the image's colour
    std::optional<IconShape> mark;  // an icon over the middle of the shape
    Color markTint = Color::white();
};

class SpriteStyle {
public:
    static SpriteLook For(std::string_view sprite, bool onSelectable);
};
