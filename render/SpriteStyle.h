#pragma once
// SpriteStyle: the look of a sprite known only by its name. The scenes carry no art: every
// image is white with a sprite name, as if the art carried the colour. Words in the name
// pick the art's own colour (backgrounds dark, buttons by kind, bars green, locks dim with
// a padlock, ...), which the image's colour then tints; the shape comes from IconPainter.
// A name no word matches is a neutral grey panel, so white labels on it stay readable.
// Some names are pictures painted in their own colours (ArtPainter): the logo, the title,
// the guns, the badges, the hit marker. Panels and frames stretch to the image's rectangle
// with corners of a fixed size (nine-sliced; screens and bars square); icons keep their
// square, pictures their aspect. A name with "left" in it is drawn mirrored. A pointer (the
// target and hit-direction arrows) turns with its object's rotation on the screen.
//
// On a selectable, an icon-shaped sprite (a coin, a close cross) draws as a button panel
// with the icon on it, so the button keeps a body to press.
#include <optional>
#include <string_view>

#include "platform/math/Color.h"
#include "render/ArtPainter.h"
#include "render/IconPainter.h"

struct SpriteLook {
    IconShape shape = IconShape::Panel;
    Color tint = Color::white();    // multiplied by the image's colour
    std::optional<IconShape> mark;  // an icon over the middle of the shape
    Color markTint = Color::white();
    float corner = 12;   // a panel's corner radius in canvas units (nine-sliced)
    bool flipX = false;  // mirrored ("arrow_left" points left)
    // A pointer is drawn turned `turn` + `turnFollows` x its object's rotation (degrees
    // counter-clockwise): the way the game's arrow art points at rest, and whether its
    // turns show as they are (1) or mirrored (-1). 0: drawn upright whatever its rotation.
    float turn = 0, turnFollows = 0;
    Art art = Art::None;     // a painted picture instead of the shape
    int artIndex = 0;        // which gun or tile
    bool artOnBody = false;  // the picture sits on a button body (the shape)
    bool fallback = false;   // no art knows the name: the plain grey panel
};

class SpriteStyle {
public:
    static SpriteLook For(std::string_view sprite, bool onSelectable);
};
