#pragma once
// IconPainter: the generated sprites. A sprite is known only by its name, so the name
// picks a simple icon (words in it, any case): "crosshair"/"reticle" a crosshair, "scope"
// the scope's ring, "close"/"cross"/"cancel" an X, "coin"/"gold" a coin, "star" (not
// "start") a star, "lock" a padlock, "arrow"/"next"/"back" (not "background") an arrow,
// "tick"/"check" a check mark, "play"/"video" a play triangle, "heart"/"health" a heart,
// "circle"/"dot" a disc, "frame"/"glow" a panel's border, "ring" a ring; any other name a rounded
// panel, so the image's colour shows as the scene set it. Icons are white on transparent; the
// image's colour tints them.
#include <cstdint>
#include <string_view>
#include <vector>

enum class IconShape {
    Panel,
    Crosshair,
    Cross,
    Coin,
    Star,
    Lock,
    Arrow,
    Check,
    Play,
    Disc,
    ScopeRing,
    Heart,
    ScopeMask,  // opaque outside the lens circle, clear inside
    Frame,      // the border of a rounded panel
    Ring
};

class IconPainter {
public:
    static IconShape ShapeFor(std::string_view spriteName);
    // `size` x `size` RGBA pixels, rows top to bottom.
    static std::vector<uint32_t> Paint(IconShape shape, int size);
    // The corners of a nine-sliced panel (or, for a frame, of its border) with a radius of
    // `radius` pixels: (2 radius + 2) pixels square, its middle two rows and columns the
    // edges that stretch.
    static std::vector<uint32_t> PaintCorners(bool frame, int radius);
};
