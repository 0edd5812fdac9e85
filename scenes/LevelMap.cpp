/*
 * Turns a level into a list of flat coloured shapes, then renders that list as vector text or as a
 * pixel image. The constructor adds the place's blocks, then the level's own marks, and last sets
 * the rectangle to draw. Both renderers read the same list and bounds, so a shape lands in the
 * same spot in either output. List order is paint order: a shape pushed later covers what lies
 * under it. The pixel path goes through a helper class that converts metres to pixels and clips at
 * the image edge.
 */
#include "scenes/LevelMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/image/PngWriter.h"

namespace {

// kSight and kUnused are close greys, 150 against 160, so thin lines and dots are told apart by
// shape rather than colour.
constexpr MapColour kSand{236, 224, 196}, kStart{30, 150, 60}, kSoldier{200, 40, 40},
    kNpc{230, 130, 20}, kMate{40, 90, 210}, kSight{150, 150, 150}, kRoute{130, 50, 170},
    kUnused{160, 160, 160}, kCover{90, 80, 70}, kText{20, 20, 20};

// A kind missing from the table gets mid grey instead of an error, so a new block kind still shows
// up before it is given a colour here.
MapColour BlockColour(const std::string& kind) {
    static const std::map<std::string, MapColour, std::less<>> colours = {
        {"building", {180, 165, 140}}, {"house", {200, 180, 150}},     {"roof", {170, 150, 120}},
        {"wall", {120, 115, 105}},     {"stall", {190, 100, 60}},      {"crate", {140, 100, 55}},
        {"container", {60, 100, 150}}, {"warehouse", {130, 135, 140}}, {"crane", {220, 180, 30}},
        {"quay", {110, 110, 115}},     {"tower", {125, 125, 125}},     {"ridge", {165, 140, 105}},
        {"sandbags", {170, 155, 110}}, {"rock", {115, 108, 100}},
    };
    const auto found = colours.find(kind);
    return found == colours.end() ? MapColour{128, 128, 128} : found->second;
}

// Lighter for what stands higher, so roofs read above the street.
MapColour ByHeight(MapColour c, float top) {
    // A top at 0 or below leaves the colour alone, and 20 or more gives the full lift of 0.45. A
    // top of 10 gives t = 0.225, which takes a channel of 100 to 134 (100 + 155 * 0.225, cut to a
    // whole number).
    const float t = std::clamp(top / 20.0f, 0.0f, 1.0f) * 0.45f;
    const auto lift = [t](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * t); };
    return {lift(c.r), lift(c.g), lift(c.b)};
}

std::string Hex(MapColour c) {
    // Eight bytes hold the hash sign, six digits and the terminator. The 02 in the format keeps
    // leading zeros, so a channel of 5 becomes "05" and the length stays fixed.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Two decimals keep coordinates to a centimetre. SVG needs a point as the decimal separator, which
// this format gives under the default "C" locale.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Fills pixels of an opaque picture from shapes in world metres.
class Raster {
public:
    Raster(const LevelMap& map, int pixels) : map(map) {
        const float w = map.maxX - map.minX, h = map.maxZ - map.minZ;
        // Pixels per metre, set by the longer side. A map of 200 x 100 m at 1024 pixels gets 5.12,
        // so the image is 1024 x 512. Fit's margin keeps both sides above zero, so the division
        // holds.
        scale = pixels / std::max(w, h);
        image.width = width = std::max(1, static_cast<int>(std::lround(w * scale)));
        image.height = height = std::max(1, static_cast<int>(std::lround(h * scale)));
        // Filling with 255 also sets alpha to opaque. Set writes just the three colour bytes, so
        // the alpha stays that way through the later drawing.
        image.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
        for (size_t i = 0; i < image.pixels.size(); i += 4) Set(i, kSand);
    }

    void Draw(const MapShape& shape) {
        switch (shape.kind) {
            case MapShape::Kind::Polygon:
                Polygon(shape.points, shape.colour);
                break;
            case MapShape::Kind::Line:
                // Starting at 1 means a path with fewer than two points draws nothing. The shape's
                // size is a full width, while Segment expects half of it.
                for (size_t i = 1; i < shape.points.size(); ++i)
                    Segment(shape.points[i - 1], shape.points[i], shape.size / 2, shape.colour);
                break;
            case MapShape::Kind::Disc:
                // Discs, rings and labels read front(), so whoever pushes such a shape must give
                // it at least one point.
                Disc(shape.points.front(), shape.size, 0, shape.colour);
                break;
            case MapShape::Kind::Ring:
                Disc(shape.points.front(), shape.size, shape.size * 0.55f, shape.colour);
                break;
            case MapShape::Kind::Label:
                Digits(shape.points.front(), shape.size, shape.text, shape.colour);
                break;
        }
    }

    std::vector<uint8_t> Png() const { return PngWriter::Encode(image); }

private:
    float Px(float x) const { return (x - map.minX) * scale; }
    // Image rows grow downwards while z grows northwards, so z is measured from the north edge.
    float Py(float z) const { return (map.maxZ - z) * scale; }
    void Set(size_t at, MapColour c) {
        image.pixels[at] = c.r;
        image.pixels[at + 1] = c.g;
        image.pixels[at + 2] = c.b;
    }
    // Discs, lines and digits may reach past the image, and this test is what keeps their writes
    // inside the pixel buffer. Set itself takes a raw byte offset and checks nothing.
    void Plot(int x, int y, MapColour c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        Set((static_cast<size_t>(y) * width + x) * 4, c);
    }
    void Polygon(const std::vector<Vector3>& points, MapColour c) {
        // The bounding box starts inside out, so an empty point list leaves both loops without a
        // pass. Clamping the box to the image keeps a block far larger than the view from costing
        // time outside it.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Vector3& p : points) {
            x0 = std::min(x0, Px(p.x));
            x1 = std::max(x1, Px(p.x));
            y0 = std::min(y0, Py(p.z));
            y1 = std::max(y1, Py(p.z));
        }
        for (int y = std::max(0, static_cast<int>(y0));
             y <= std::min(height - 1, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0));
                 x <= std::min(width - 1, static_cast<int>(x1)); ++x)
                if (Inside(points, x + 0.5f, y + 0.5f)) Plot(x, y, c);
    }
    // Convex polygon in either winding: the point is on one side of every edge.
    bool Inside(const std::vector<Vector3>& points, float x, float y) const {
        // Holds the side seen so far; zero means undecided, and a point exactly on an edge's line
        // does not change it. For a square from 0 to 10 pixels, the point (5, 5) gives 50 on each
        // edge and is inside, while (15, 5) gives -50 on one edge and is rejected.
        int sign = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3& a = points[i];
            const Vector3& b = points[(i + 1) % points.size()];
            const float cross =
                (Px(b.x) - Px(a.x)) * (y - Py(a.z)) - (Py(b.z) - Py(a.z)) * (x - Px(a.x));
            const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (s != 0 && sign != 0 && s != sign) return false;
            if (s != 0) sign = s;
        }
        return true;
    }
    void Disc(Vector3 centre, float radius, float hole, MapColour c) {
        const float cx = Px(centre.x), cy = Py(centre.z);
        // At least one pixel of radius keeps small dots visible at low resolution: 0.8 m at 0.5
        // pixels per metre would otherwise be 0.4. A hole of 0 makes the inner test pass
        // everywhere, which gives a full disc.
        const float r = std::max(radius * scale, 1.0f), inner = hole * scale;
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (d <= r && d >= inner) Plot(x, y, c);
            }
    }
    void Segment(Vector3 a, Vector3 b, float halfWidth, MapColour c) {
        const float length = std::hypot(Px(b.x) - Px(a.x), Py(b.z) - Py(a.z));
        // The line is a row of overlapping round stamps, two per pixel of length, so no gaps show
        // and the ends are round. A 30 pixel line takes 61 stamps. The minimum of one step avoids
        // dividing by zero when both ends coincide.
        const int steps = std::max(1, static_cast<int>(length * 2));
        const float r = std::max(halfWidth * scale, 0.5f);
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const float cx = Px(a.x + (b.x - a.x) * t), cy = Py(a.z + (b.z - a.z) * t);
            for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
                for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
                    if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) Plot(x, y, c);
        }
    }

    // Group numbers in a 3 x 5 pixel font scaled to `height` metres; other text is left to
    // the SVG.
    void Digits(Vector3 at, float height, const std::string& text, MapColour c) {
        // Each entry packs 15 pixels, three to a row from the top, with bit 14 at the top left and
        // bit 0 at the bottom right. Row 2, column 1 is therefore bit 7.
        static constexpr std::array<uint16_t, 10> font = {0x7b6f, 0x2c97, 0x73e7, 0x73cf, 0x5bc9,
                                                          0x79cf, 0x79ef, 0x7249, 0x7bef, 0x7bcf};
        // One character that is not a digit drops the whole text. Past this line each character is
        // a valid index into the font.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return;
        // Size of one font pixel in image pixels. A 3.5 m label at 5.12 pixels per metre gives
        // 17.92 / 5, cut to 3, so a digit is 9 x 15 pixels.
        const int cell = std::max(1, static_cast<int>(height * scale / 5));
        int x0 = static_cast<int>(Px(at.x));
        // The anchor is the bottom left of the text, as in SVG, so the digits are raised by their
        // five rows.
        const int y0 = static_cast<int>(Py(at.z)) - 5 * cell;
        for (char digit : text) {
            const uint16_t bits = font[static_cast<size_t>(digit - '0')];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (bits >> (14 - row * 3 - col) & 1)
                        for (int dy = 0; dy < cell; ++dy)
                            for (int dx = 0; dx < cell; ++dx)
                                Plot(x0 + col * cell + dx, y0 + row * cell + dy, c);
            // Three columns for the digit and one blank column before the next.
            x0 += 4 * cell;
        }
    }

    // Kept by reference for its bounds, so a raster must not outlive its map; LevelMap::Png makes
    // it a local.
    const LevelMap& map;
    float scale = 1;
    int width = 1, height = 1;
    RgbaImage image;
};

}  // namespace

LevelMap::LevelMap(const SceneLevelData& scene, const LevelData& level) {
    // Ground is left out and the background colour stands in for it. The height sum treats
    // position.y as the underside of the block.
    for (const BlockData& block : scene.geometry)
        if (block.kind != "ground")
            AddBlock(block, ByHeight(BlockColour(block.kind), block.position.y + block.size.y));
    AddLevel(scene, level);
    Fit(level);
}

void LevelMap::AddBlock(const BlockData& block, MapColour colour) {
    // Facing 0 looks along +z and 90 along +x. A block of size 4 x 2 turned by 90 thus covers 2 m
    // east to west and 4 m north to south.
    const float radians = block.facing * Mathf::Deg2Rad;
    const Vector3 right(std::cos(radians), 0, -std::sin(radians));
    const Vector3 forward(std::sin(radians), 0, std::cos(radians));
    const Vector3 c = block.position;
    const float w = block.size.x / 2, d = block.size.z / 2;
    MapShape box;
    box.colour = colour;
    // Corners run around the outline in order; a crossed order would break the side test in
    // Raster::Inside and the SVG polygon.
    box.points = {c - right * w - forward * d, c + right * w - forward * d,
                  c + right * w + forward * d, c - right * w + forward * d};
    box.text = block.name.empty() ? block.kind : block.name;
    shapes.push_back(std::move(box));
}

void LevelMap::AddLevel(const SceneLevelData& scene, const LevelData& level) {
    const Vector3 start = level.start.position;
    std::vector<std::string> used;
    for (const CoverGroupData& group : level.covers)
        for (const EnemyData& enemy : group.enemies) {
            // Recorded before the companion test below, so a companion's post also counts as used
            // and gets no grey dot.
            used.push_back(enemy.post);
            if (enemy.cover != CoverKind::None) AddBlock(CoverBlock(enemy), kCover);
            if (!enemy.companion)
                shapes.push_back(
                    {MapShape::Kind::Line, {start, enemy.position}, kSight, 0.25f, ""});
        }
    for (const PlacePost& post : scene.place.posts)
        if (std::find(used.begin(), used.end(), post.name) == used.end())
            shapes.push_back({MapShape::Kind::Disc, {post.position}, kUnused, 0.8f, post.name});
    // Walkers are tested for presence before use; a level without them gets neither routes nor
    // spawn points.
    if (level.walkers)
        for (const WalkerPath& path : level.walkers->paths)
            shapes.push_back({MapShape::Kind::Line, path.points, kRoute, 0.8f, path.name});
    if (level.walkers)
        for (const WalkerSpawnPoint& spawn : level.walkers->spawnPoints)
            shapes.push_back({MapShape::Kind::Disc, {spawn.position}, kRoute, 0.9f, ""});
    // A second pass over the same enemies, so that cover, sight lines and routes from any group
    // lie under the markers of every group.
    for (size_t g = 0; g < level.covers.size(); ++g)
        for (const EnemyData& enemy : level.covers[g].enemies) {
            // Companion is tested first, so a companion of the Npc family takes the companion
            // colour.
            const MapColour colour = enemy.companion                    ? kMate
                                     : enemy.family == EnemyFamily::Npc ? kNpc
                                                                        : kSoldier;
            // Goes in before the marker, whose disc then covers the near end of the line.
            shapes.push_back({MapShape::Kind::Line,
                              {enemy.position, InFront(enemy.position, enemy.facing, 4)},
                              colour,
                              0.5f,
                              ""});
            shapes.push_back({enemy.crouchStandFire ? MapShape::Kind::Ring : MapShape::Kind::Disc,
                              {enemy.position},
                              colour,
                              1.6f,
                              enemy.post});
            // Groups are numbered from 1, so index 0 shows "1". The 2 m shift east clears the
            // marker's 1.6 m radius.
            shapes.push_back({MapShape::Kind::Label,
                              {enemy.position + Vector3(2, 0, 1)},
                              kText,
                              3.5f,
                              std::to_string(g + 1)});
        }
    shapes.push_back(
        {MapShape::Kind::Line, {start, InFront(start, level.start.facing, 10)}, kStart, 0.8f, ""});
    shapes.push_back({MapShape::Kind::Disc, {start}, kStart, 2.2f, level.startName});
    // The word "start" makes this text more than digits, so the PNG leaves it out and the SVG
    // shows it.
    shapes.push_back({MapShape::Kind::Label,
                      {start + Vector3(3, 0, -3)},
                      kText,
                      3.5f,
                      "start " + level.startName});
}

void LevelMap::Fit(const LevelData& level) {
    // The start goes in first, so front() is valid even for a level with no enemies. Blocks,
    // unused posts and spawn points do not widen the view, and distant ones can fall outside it.
    std::vector<Vector3> points = {level.start.position};
    for (const CoverGroupData& group : level.covers)
        for (const EnemyData& enemy : group.enemies) points.push_back(enemy.position);
    if (level.walkers)
        for (const WalkerPath& path : level.walkers->paths)
            points.insert(points.end(), path.points.begin(), path.points.end());
    minX = maxX = points.front().x;
    minZ = maxZ = points.front().z;
    for (const Vector3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Leaves room for markers and facing lines, and makes even a single point at x = 10 span -15
    // to 35.
    constexpr float kMargin = 25;
    minX -= kMargin;
    maxX += kMargin;
    minZ -= kMargin;
    maxZ += kMargin;
}

std::string LevelMap::Svg() const {
    const float w = maxX - minX, h = maxZ - minZ;
    const auto x = [&](float v) { return Number(v - minX); };
    const auto y = [&](float v) { return Number(maxZ - v); };
    // The viewBox is in metres, so shape sizes go out unscaled; width and height ask for 4 pixels
    // per metre, so 120.5 m becomes 482.
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(w) + " " +
                      Number(h) + "\" width=\"" + std::to_string(static_cast<int>(w * 4)) +
                      "\" height=\"" + std::to_string(static_cast<int>(h * 4)) + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + Hex(kSand) + "\"/>\n";
    for (const MapShape& s : shapes) {
        const std::string title = s.text.empty() ? "" : "<title>" + s.text + "</title>";
        switch (s.kind) {
            case MapShape::Kind::Polygon: {
                out += "<polygon points=\"";
                for (const Vector3& p : s.points) out += x(p.x) + "," + y(p.z) + " ";
                out += "\" fill=\"" + Hex(s.colour) + "\" stroke=\"#444\" stroke-width=\"0.2\">" +
                       title + "</polygon>\n";
                break;
            }
            case MapShape::Kind::Line: {
                out += "<polyline fill=\"none\" stroke=\"" + Hex(s.colour) + "\" stroke-width=\"" +
                       Number(s.size) + "\" points=\"";
                for (const Vector3& p : s.points) out += x(p.x) + "," + y(p.z) + " ";
                out += "\">" + title + "</polyline>\n";
                break;
            }
            case MapShape::Kind::Disc:
            case MapShape::Kind::Ring: {
                const Vector3& p = s.points.front();
                const bool ring = s.kind == MapShape::Kind::Ring;
                // An SVG stroke straddles its radius, so the ring is described by its middle. For
                // a size of 1.6 the radius is 1.248 and the stroke 0.72, covering about 0.89 to
                // 1.61, close to the raster's 0.88 to 1.6.
                out += "<circle cx=\"" + x(p.x) + "\" cy=\"" + y(p.z) + "\" r=\"" +
                       Number(ring ? s.size * 0.78f : s.size) + "\" fill=\"" +
                       (ring ? std::string("none") : Hex(s.colour)) + "\" stroke=\"" +
                       Hex(s.colour) + "\" stroke-width=\"" + Number(ring ? s.size * 0.45f : 0) +
                       "\">" + title + "</circle>\n";
                break;
            }
            case MapShape::Kind::Label: {
                const Vector3& p = s.points.front();
                out += "<text x=\"" + x(p.x) + "\" y=\"" + y(p.z) + "\" font-size=\"" +
                       Number(s.size) + "\" font-family=\"sans-serif\" fill=\"" + Hex(s.colour) +
                       "\">" + s.text + "</text>\n";
                break;
            }
        }
    }
    return out + "</svg>\n";
}

std::vector<uint8_t> LevelMap::Png(int pixels) const {
    // A zero, negative or tiny request is raised to 16 pixels, so the scale stays positive.
    Raster raster(*this, std::max(16, pixels));
    for (const MapShape& shape : shapes) raster.Draw(shape);
    return raster.Png();
}
