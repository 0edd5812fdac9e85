#pragma once
// LevelMap: a level seen from above, for a designer's review: the place's blocks (and the
// level's cover), the start with its facing, each post the level uses with its facing and
// group number, the sight lines from the start, the walkers' routes and spawn points, and
// the place's unused posts as grey dots. North (+z) is up, east (+x) to the right.
//
// The drawing is a list of flat shapes in world metres; Svg() writes it as an SVG
// document and Png() as a PNG picture of the same shapes (text only in the SVG).
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/LevelData.h"

struct MapColour {
    uint8_t r = 0, g = 0, b = 0;
};

struct MapShape {
    enum class Kind { Polygon, Line, Disc, Ring, Label };
    Kind kind = Kind::Polygon;
    std::vector<Vector3> points;  // x and z used; a disc, ring or label has one
    MapColour colour;
    float size = 1;  // line width, disc radius or text height, in metres
    std::string text;
};

class LevelMap {
public:
    LevelMap(const SceneLevelData& scene, const LevelData& level);

    std::string Svg() const;
    // PNG file bytes, `pixels` on the longer side.
    std::vector<uint8_t> Png(int pixels = 1024) const;

    const std::vector<MapShape>& Shapes() const { return shapes; }
    // The world rectangle drawn: west, south, east, north.
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

private:
    void AddBlock(const BlockData& block, MapColour colour);
    void AddLevel(const SceneLevelData& scene, const LevelData& level);
    void Fit(const LevelData& level);

    std::vector<MapShape> shapes;
};
