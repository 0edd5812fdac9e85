/*
 * Turns a sprite name into an icon shape and draws that shape as white pixels whose alpha is the
 * coverage. Shapes are given by signed distances, or near enough to them at the edges, built from
 * a few primitives: min joins two parts, max keeps their overlap, and fabs(d) - t turns an outline
 * into a band 2t wide. Paint samples a shape in a -1..1 square while PaintCorners measures in
 * pixels, but both turn distance into alpha the same way. Nothing is kept between calls.
 */
#include "render/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;

bool Has(const std::string& lower, std::string_view word) {
    return lower.find(word) != std::string::npos;
}

// Projects the point on the line through a and b and clamps t to 0..1, so past an end the distance
// is to that end. The result is unsigned: callers subtract half the stroke's width, which also
// rounds its ends. The two ends must differ, because the squared length is the divisor.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The box is centred on the origin and the radius must not exceed either half side. With half
// sides 0.96 and radius 0.25, the point (0.96, 0) gives qx 0.25 and qy -0.71, so 0.25 + 0 - 0.25 =
// 0, on the edge; the centre gives -0.71 - 0.25 = -0.96.
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
           radius;
}

// Signed distance (negative inside) of a shape in a -1..1 square, y up.
float Distance(IconShape shape, float x, float y) {
    const float r = std::hypot(x, y);
    switch (shape) {
        case IconShape::Panel:
            return RoundedBox(x, y, 0.96f, 0.96f, 0.25f);
        case IconShape::Disc:
            return r - 0.9f;
        case IconShape::Coin:
            // A disc with a groove: at r = 0.62 the second term is 0.08, which is outside, so
            // radii from 0.54 to 0.70 are clear.
            return std::max(r - 0.9f, -std::fabs(r - 0.62f) + 0.08f) * 1.0f;
        case IconShape::ScopeRing:
            return std::fabs(r - 0.93f) - 0.06f;
        case IconShape::ScopeMask:
            // Negative beyond r = 0.97. ScopeRing covers 0.87 to 0.99, so drawn on the same
            // rectangle it hides this edge.
            return 0.97f - r;
        case IconShape::Frame:
            return std::fabs(RoundedBox(x, y, 0.9f, 0.9f, 0.25f)) - 0.06f;
        case IconShape::Ring:
            return std::fabs(r - 0.8f) - 0.1f;
        case IconShape::Crosshair: {
            float d = std::fabs(r - 0.55f) - 0.06f;
            // Each sign adds a horizontal and a vertical arm from 0.2 to 0.95, which leaves a gap
            // around the centre dot of radius 0.07.
            for (float s : {-1.f, 1.f}) {
                d = std::min(d, SegmentDistance(x, y, 0.2f * s, 0, 0.95f * s, 0) - 0.06f);
                d = std::min(d, SegmentDistance(x, y, 0, 0.2f * s, 0, 0.95f * s) - 0.06f);
            }
            return std::min(d, r - 0.07f);
        }
        case IconShape::Cross:
            return std::min(SegmentDistance(x, y, -0.7f, -0.7f, 0.7f, 0.7f),
                            SegmentDistance(x, y, -0.7f, 0.7f, 0.7f, -0.7f)) -
                   0.16f;
        case IconShape::Check:
            return std::min(SegmentDistance(x, y, -0.75f, 0.0f, -0.25f, -0.55f),
                            SegmentDistance(x, y, -0.25f, -0.55f, 0.8f, 0.65f)) -
                   0.15f;
        case IconShape::Arrow:
            return std::min(SegmentDistance(x, y, -0.8f, 0, 0.7f, 0),
                            std::min(SegmentDistance(x, y, 0.15f, 0.55f, 0.75f, 0),
                                     SegmentDistance(x, y, 0.15f, -0.55f, 0.75f, 0))) -
                   0.14f;
        case IconShape::Play: {
            // Triangle pointing right.
            const float e1 = -x - 0.55f, e2 = 0.5f * x + 0.866f * y - 0.45f;
            const float e3 = 0.5f * x - 0.866f * y - 0.45f;
            // The overlap of three half planes. Their normals are about one unit long, so the
            // values stay true distances near a side. The left side is x = -0.55 and the slanted
            // ones meet at (0.9, 0).
            return std::max(e1, std::max(e2, e3));
        }
        case IconShape::Star: {
            const float angle = std::atan2(y, x) + kPi / 2;
            // The turn is split into five sectors; adding 10.5 keeps the fmod argument positive
            // for every angle. spike runs from 0 at a tip to 0.5 in a notch, so the outline's
            // radius runs from 0.42 + 0.55 = 0.97 down to 0.42, and the square makes the points
            // taper.
            const float spike = std::fabs(std::fmod(angle * 5 / (2 * kPi) + 10.5f, 1.0f) - 0.5f);
            return r - (0.42f + 0.55f * (1 - spike * 2) * (1 - spike * 2));
        }
        case IconShape::Lock: {
            // The body spans y from -0.8 to 0.2. The shackle is a ring about (0, 0.2) with its
            // lower half cut away, so its legs end at the body's top.
            const float body = RoundedBox(x, y + 0.3f, 0.65f, 0.5f, 0.12f);
            const float shackle =
                std::max(std::fabs(std::hypot(x, y - 0.2f) - 0.42f) - 0.1f, -(y - 0.2f));
            return std::min(body, shackle);
        }
        case IconShape::Heart: {
            const float lobes =
                std::min(std::hypot(x + 0.38f, y - 0.3f), std::hypot(x - 0.38f, y - 0.3f)) - 0.42f;
            // A wedge that narrows downwards to a point near y = -0.83 and is cut off at y = 0.35,
            // so that the two lobes form the top.
            const float tip = std::max(std::fabs(x) * 0.8f + (0.2f - y) * 0.6f - 0.62f, y - 0.35f);
            return std::min(lobes, tip);
        }
    }
    // Outside everywhere: a value not handled above paints fully transparent.
    return 1;
}

}  // namespace

// The tests run in order and the first hit wins, so the order is part of the rule: "crosshair"
// contains "cross" and has to be tested before it.
IconShape IconPainter::ShapeFor(std::string_view spriteName) {
    std::string lower(spriteName);
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Has(lower, "crosshair") || Has(lower, "reticle")) return IconShape::Crosshair;
    if (Has(lower, "scope")) return IconShape::ScopeRing;
    if (Has(lower, "close") || Has(lower, "cross") || Has(lower, "cancel")) return IconShape::Cross;
    if (Has(lower, "coin") || Has(lower, "gold")) return IconShape::Coin;
    // The exclusion looks at the whole name, so one that contains "start" anywhere is not a star,
    // even if "star" also appears elsewhere.
    if (Has(lower, "star") && !Has(lower, "start")) return IconShape::Star;
    if (Has(lower, "lock")) return IconShape::Lock;
    // "backg" only cancels the word "back": a name with "arrow" or "next" in it is still an arrow
    // when it ends in "background".
    if (Has(lower, "arrow") || Has(lower, "next") || (Has(lower, "back") && !Has(lower, "backg")))
        return IconShape::Arrow;
    if (Has(lower, "tick") || Has(lower, "check")) return IconShape::Check;
    if (Has(lower, "play") || Has(lower, "video")) return IconShape::Play;
    if (Has(lower, "heart") || Has(lower, "health")) return IconShape::Heart;
    if (Has(lower, "circle") || Has(lower, "dot")) return IconShape::Disc;
    if (Has(lower, "frame") || Has(lower, "glow")) return IconShape::Frame;
    // Not the "ring" of "firing" or "string".
    if (Has(lower, "_ring") || lower.rfind("ring", 0) == 0) return IconShape::Ring;
    return IconShape::Panel;
}

std::vector<uint32_t> IconPainter::Paint(IconShape shape, int size) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    // One pixel's width in shape units; dividing a distance by it gives pixels. At size 4 it is
    // 0.5.
    const float pixel = 2.0f / size;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Samples lie at pixel centres, and y is flipped so that row 0 is the top. At size 4
            // the first pixel is (-0.75, 0.75).
            const float x = (col + 0.5f) * pixel - 1, y = 1 - (row + 0.5f) * pixel;
            // One pixel of anti-aliasing along the edge.
            const float coverage = std::clamp(0.5f - Distance(shape, x, y) / pixel, 0.f, 1.f);
            // An edge through the pixel's centre gives coverage 0.5 and alpha 128; half a pixel
            // further in gives 255, half a pixel out 0.
            const auto alpha = static_cast<uint32_t>(std::lround(coverage * 255));
            // RGBA bytes in memory order: white with the coverage as alpha.
            pixels[static_cast<size_t>(row) * size + col] = 0x00FFFFFFu | (alpha << 24);
        }
    }
    return pixels;
}

// The box fills the texture, so a straight side's outermost pixels have d = -0.5 and are fully
// opaque. The middle two columns and rows lie past the corner arcs, which lets them stretch
// without distortion. For radius 9 the texture is 20 pixels wide and the border 3 thick.
std::vector<uint32_t> IconPainter::PaintCorners(bool frame, int radius) {
    const int size = 2 * radius + 2;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    const float half = size / 2.0f, border = std::max(2.0f, radius / 3.0f);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            // In pixels from the middle; the box reaches the texture's edge.
            const float x = col + 0.5f - half, y = half - (row + 0.5f);
            float d = RoundedBox(x, y, half, half, static_cast<float>(radius));
            // Keeps only the depths from 0 to border below the outline and clears the middle.
            if (frame) d = std::max(d, -(d + border));
            const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            const auto alpha = static_cast<uint32_t>(std::lround(coverage * 255));
            pixels[static_cast<size_t>(row) * size + col] = 0x00FFFFFFu | (alpha << 24);
        }
    return pixels;
}
