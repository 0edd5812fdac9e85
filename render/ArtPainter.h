#pragma once
// ArtPainter: the pictures made in code, in their own colours (the image's colour still
// tints them): the studio's logo, the game's title emblem, a silhouette per gun and the
// steel plate under it with the gun's rank in stars, the head shot and kill shot badges
// with their words, the hit marker, the double-coins badge and the more-games tiles. Each is
// painted at the pixel size it is drawn at, so it stays crisp; shapes are signed distance fields
// with one pixel of anti-aliasing, layered back to front.
#include <cstdint>
#include <vector>

enum class Art {
    None,
    Logo,
    Title,
    Gun,
    HeadShot,
    KillShot,
    HitMarker,
    DoubleBadge,
    GameTile,
    NamePlate
};

class ArtPainter {
public:
    // `width` x `height` RGBA pixels (rows top to bottom) of the art; `index` picks the gun
    // or the tile.
    static std::vector<uint32_t> Paint(Art art, int index, int width, int height);
    // The art's own width over height: it is drawn at that aspect inside its rectangle.
    static float Aspect(Art art);
};
