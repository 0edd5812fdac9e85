/*
 * Draws the game's pictures in code, without image files. Paint makes a transparent ArtLayers
 * canvas, picks one painter by art kind and returns the packed pixels. A painter stacks shapes
 * from back to front with Fill, giving each as a function that returns the distance to its
 * outline, negative inside. The ArtBox, ArtCircle, ArtSegment and ArtStar helpers supply those
 * distances, and painters combine them: fabs(d) - w makes an outline, max(d, -hole) cuts a hole.
 * Horizontal positions are often measured from the aspect, so they follow the picture's width.
 */
#include "render/ArtPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

namespace {

struct ArtRgba {
    float r, g, b, a = 1;
};

// A picture being painted: x runs from -aspect to +aspect, y from -1 (bottom) to 1 (top).
class ArtLayers {
public:
    // Height spans 2 units, so a pixel is 2 / height wide in both directions: 200 x 100 gives
    // aspect 2 and pixel 0.02. Height must not be zero, which Paint ensures. The canvas starts
    // fully transparent.
    ArtLayers(int width, int height)
        : width(width),
          height(height),
          aspect(static_cast<float>(width) / height),
          pixel(2.0f / height),
          color(static_cast<size_t>(width) * height, ArtRgba{0, 0, 0, 0}) {}

    float Aspect() const { return aspect; }
    // Paints where `distance` (negative inside) is below zero, over what is there.
    void Fill(const std::function<float(float, float)>& distance, ArtRgba paint) {
        // Visits each pixel for each shape, however small the shape is, so the cost is shapes
        // times pixels.
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                // Samples pixel centres, with row 0 at the top. At 200 x 100 the first pixel lies
                // at x = 0.01 - 2 = -1.99 and y = 1 - 0.01 = 0.99.
                const float x = (col + 0.5f) * pixel - aspect, y = 1 - (row + 0.5f) * pixel;
                // Softens the edge over one pixel: a centre right on the outline gets 0.5, half a
                // pixel inside gets 1 and half a pixel outside gets 0.
                const float coverage = std::clamp(0.5f - distance(x, y) / pixel, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                ArtRgba& d = color[static_cast<size_t>(row) * width + col];
                // Source-over blending on colours not multiplied by alpha, hence the division by
                // the resulting alpha. Half-covered opaque paint on an empty pixel gives out = 0.5
                // with the paint's colour unchanged, so edges do not darken. Paint alpha must be
                // above zero to keep out above zero.
                const float a = paint.a * coverage, keep = d.a * (1 - a), out = a + keep;
                d = {(paint.r * a + d.r * keep) / out, (paint.g * a + d.g * keep) / out,
                     (paint.b * a + d.b * keep) / out, out};
            }
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels(color.size());
        const auto byte = [](float v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        // Red goes in the lowest byte and alpha in the highest, rows from top to bottom. Opaque
        // pure red becomes 0xFF0000FF.
        for (size_t i = 0; i < color.size(); ++i)
            pixels[i] = byte(color[i].r) | byte(color[i].g) << 8 | byte(color[i].b) << 16 |
                        byte(color[i].a) << 24;
        return pixels;
    }

private:
    int width, height;
    float aspect, pixel;
    std::vector<ArtRgba> color;
};

float ArtBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius = 0) {
    // The half sizes include the rounding: the box is shrunk by the radius and the distance then
    // reduced by it. Outside, the hypot term counts; inside, the nearer side does. With half sizes
    // 0.5 x 0.3 and no radius, a point 0.6 to the right of the centre gives 0.1 and the centre
    // gives -0.3.
    const float qx = std::fabs(x - cx) - halfW + radius, qy = std::fabs(y - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
           radius;
}

float ArtCircle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float ArtSegment(float x, float y, float ax, float ay, float bx, float by, float radius) {
    const float dx = bx - ax, dy = by - ay;
    // The position along the segment of the nearest point, held to 0..1 so that the ends are round
    // caps. The two ends must differ, since the squared length is the divisor.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) - radius;
}

// A five-pointed star of outer radius `r` centred on (cx, cy).
float ArtStar(float x, float y, float cx, float cy, float r) {
    constexpr float kPi = 3.14159265f;
    const float dx = x - cx, dy = y - cy;
    const float angle = std::atan2(dy, dx) + kPi / 2;
    // Runs from 0 at a tip to 0.5 in a notch, five times around. The whole part of 10.5 keeps the
    // fmod argument positive, as the angle term can fall to -1.25 and fmod keeps the sign.
    const float spike = std::fabs(std::fmod(angle * 5 / (2 * kPi) + 10.5f, 1.0f) - 0.5f);
    // The outline lies at r on a tip and at 0.45 r in a notch. The result is the gap along the ray
    // from the centre, not the true nearest distance.
    return std::hypot(dx, dy) - r * (0.45f + 0.55f * (1 - spike * 2) * (1 - spike * 2));
}

ArtRgba ArtShade(ArtRgba c, float by) {
    // Factors above 1 lighten. A channel may pass 1 here, as Pixels clamps it later. Alpha stays
    // as it was.
    return {c.r * by, c.g * by, c.b * by, c.a};
}

const ArtRgba kArtWhite{0.96f, 0.96f, 0.94f};
const ArtRgba kArtGold{1.0f, 0.78f, 0.22f};
const ArtRgba kArtInk{0.06f, 0.07f, 0.09f};
const ArtRgba kArtRed{0.82f, 0.14f, 0.12f};

// A crosshair ring with its four ticks, radius r, line half-width w.
void ArtCrosshair(ArtLayers& l, float cx, float cy, float r, float w, ArtRgba paint) {
    // The absolute distance to the circle turns the disc into a ring reaching w to either side of
    // r.
    l.Fill([=](float x, float y) { return std::fabs(ArtCircle(x, y, cx, cy, r)) - w; }, paint);
    for (float s : {-1.f, 1.f}) {
        l.Fill(
            [=](float x, float y) {
                // Each tick runs from 0.45 r to 1.35 r and so crosses the ring, leaving the middle
                // open. With r = 0.45 that is about 0.20 to 0.61.
                return ArtSegment(x, y, cx + s * r * 0.45f, cy, cx + s * r * 1.35f, cy, w);
            },
            paint);
        l.Fill(
            [=](float x, float y) {
                return ArtSegment(x, y, cx, cy + s * r * 0.45f, cx, cy + s * r * 1.35f, w);
            },
            paint);
    }
}

void PaintLogo(ArtLayers& l) {
    l.Fill([](float x, float y) { return ArtCircle(x, y, 0, 0, 0.95f); }, {0.1f, 0.13f, 0.2f});
    l.Fill([](float x, float y) { return std::fabs(ArtCircle(x, y, 0, 0, 0.86f)) - 0.06f; },
           kArtGold);
    ArtCrosshair(l, 0, 0, 0.45f, 0.05f, kArtWhite);
    l.Fill([](float x, float y) { return ArtCircle(x, y, 0, 0, 0.1f); }, kArtRed);
}

void PaintTitle(ArtLayers& l) {
    // At aspect 3 the dark ends reach from 2.1 to 3.0 on each side and the main band only to 2.45.
    // They must be painted first so that the band covers their inner parts and they look folded
    // behind it.
    const float a = l.Aspect();
    // A ribbon with folded ends, a skyline along its foot and the scope's emblem.
    for (float s : {-1.f, 1.f})
        l.Fill([=](float x,
                   float y) { return ArtBox(x, y, s * (a - 0.45f), -0.15f, 0.45f, 0.42f, 0.05f); },
               ArtShade(kArtRed, 0.6f));
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0, 0, a - 0.55f, 0.55f, 0.08f); }, kArtRed);
    l.Fill([=](float x,
               float y) { return std::fabs(ArtBox(x, y, 0, 0, a - 0.62f, 0.47f, 0.06f)) - 0.03f; },
           kArtGold);
    const std::array<float, 7> roofs = {0.1f, 0.32f, 0.18f, 0.4f, 0.22f, 0.3f, 0.12f};
    for (size_t i = 0; i < roofs.size(); ++i) {
        // Spreads the seven blocks evenly from -a + 0.9 to a - 0.9. At aspect 3 that is -2.1 to
        // 2.1 in steps of 0.7, with gaps between blocks 0.32 wide.
        const float cx = -a + 0.9f + (2 * a - 1.8f) * static_cast<float>(i) / (roofs.size() - 1);
        l.Fill(
            [=](float x, float y) {
                // Centring at half the roof height puts each foot at -0.47, on the gold trim's
                // lower line, whatever the height.
                return ArtBox(x, y, cx, -0.47f + roofs[i] / 2, 0.16f, roofs[i] / 2);
            },
            ArtShade(kArtRed, 0.45f));
    }
    l.Fill([](float x, float y) { return ArtCircle(x, y, 0, 0.05f, 0.36f); },
           ArtShade(kArtRed, 0.5f));
    ArtCrosshair(l, 0, 0.05f, 0.28f, 0.045f, kArtWhite);
    for (float s : {-1.f, 1.f})
        l.Fill([=](float x, float y) { return ArtStar(x, y, s * (a - 1.05f), 0.1f, 0.22f); },
               kArtGold);
}

// One rifle per index: longer barrels, bigger scopes and other colours up the price list.
void PaintGun(ArtLayers& l, int index) {
    const float a = l.Aspect();
    // Grows from 0 to 1 over indices 0 to 10 and stays at 1 beyond, so sizes stop growing there
    // while colours and stock shapes go on repeating.
    const float k = std::clamp(index, 0, 10) / 10.0f;
    const std::array<ArtRgba, 6> bodies = {
        ArtRgba{0.23f, 0.25f, 0.27f}, ArtRgba{0.33f, 0.36f, 0.22f}, ArtRgba{0.55f, 0.46f, 0.3f},
        ArtRgba{0.12f, 0.12f, 0.13f}, ArtRgba{0.4f, 0.42f, 0.45f},  ArtRgba{0.2f, 0.28f, 0.2f}};
    // Colours repeat after six guns. Six is also a multiple of the 2 and 3 used for the stock and
    // barrel, so guns 1 and 7 match in all of these and differ by k and the bipod. The index is
    // expected to be zero or more.
    const ArtRgba body = bodies[static_cast<size_t>(index) % bodies.size()];
    const ArtRgba dark = ArtShade(body, 0.55f), light = ArtShade(body, 1.45f);
    // At aspect 2.6 the barrel ends between 1.87 and 2.52, which leaves room for the muzzle
    // brake's extra 0.02 before the picture's edge.
    const float left = -a * 0.95f, barrelEnd = a * (0.72f + 0.25f * k);
    const float stockTop = 0.12f - 0.05f * (index % 3), stockDrop = -0.32f - 0.06f * (index % 2);
    // Stock, with a thumbhole on the even guns.
    l.Fill(
        [=](float x, float y) {
            const float d = ArtBox(x, y, left + 0.55f, (stockTop + stockDrop) / 2, 0.55f,
                                   (stockTop - stockDrop) / 2, 0.08f);
            // Taking the larger of the stock and the negated hole removes the hole from the shape,
            // so what lies beneath shows through, here the empty background.
            return index % 2 == 0
                       ? std::max(d, -ArtBox(x, y, left + 0.7f, -0.1f, 0.2f, 0.07f, 0.06f))
                       : d;
        },
        body);
    l.Fill(
        [=](float x, float y) {
            // Joins the stock to the receiver. At aspect 2.6 the stock ends at -1.37 and the
            // receiver starts at -1.35, so a slit would show without it.
            return ArtSegment(x, y, left + 0.95f, 0.05f, left + 1.35f, -0.1f, 0.1f);
        },
        body);
    // Grip and magazine.
    l.Fill([=](float x, float y) { return ArtSegment(x, y, -0.25f, -0.05f, -0.38f, -0.5f, 0.09f); },
           dark);
    l.Fill(
        [=](float x, float y) {
            // Centre and half height change together, so the top stays at -0.1 while the bottom
            // drops from -0.54 to -0.64 as k grows.
            return ArtBox(x, y, 0.18f, -0.32f - 0.05f * k, 0.13f, 0.22f + 0.05f * k, 0.03f);
        },
        dark);
    // Receiver and fore-end.
    l.Fill([=](float x, float y) { return ArtBox(x, y, -0.3f, 0.02f, 1.05f, 0.15f, 0.05f); }, body);
    l.Fill(
        [=](float x, float y) { return ArtBox(x, y, 0.95f, 0.0f, 0.3f + 0.15f * k, 0.1f, 0.04f); },
        dark);
    l.Fill([=](float x, float y) { return ArtBox(x, y, -0.3f, 0.13f, 1.0f, 0.025f); }, light);
    // Barrel and muzzle brake.
    l.Fill(
        [=](float x, float y) {
            // Starts at 0.7, just inside the receiver's right end at 0.75, so no gap can open
            // between them.
            return ArtBox(x, y, (0.7f + barrelEnd) / 2, 0.02f, (barrelEnd - 0.7f) / 2,
                          0.035f + 0.01f * (index % 3));
        },
        dark);
    l.Fill([=](float x,
               float y) { return ArtBox(x, y, barrelEnd - 0.06f, 0.02f, 0.08f, 0.07f, 0.02f); },
           kArtInk);
    // Scope on its rings.
    const float scopeR = 0.1f + 0.04f * k;
    // Each ring spans 0.14 to 0.34 in height, overlapping both the receiver, which ends at 0.17,
    // and the tube, whose underside is at 0.26 or lower.
    for (float rx : {-0.4f, 0.25f})
        l.Fill([=](float x, float y) { return ArtBox(x, y, rx, 0.24f, 0.05f, 0.1f); }, kArtInk);
    l.Fill([=](float x, float y) { return ArtSegment(x, y, -0.65f, 0.36f, 0.5f, 0.36f, scopeR); },
           kArtInk);
    l.Fill(
        [=](float x, float y) { return ArtBox(x, y, 0.62f, 0.36f, 0.1f, scopeR + 0.04f, 0.03f); },
        kArtInk);
    l.Fill(
        [=](float x, float y) {
            // A thin light streak halfway between the tube's axis and its top; it follows scopeR
            // so that it stays on thicker scopes.
            return ArtSegment(x, y, -0.6f, 0.36f + scopeR * 0.5f, 0.45f, 0.36f + scopeR * 0.5f,
                              0.02f);
        },
        ArtShade(kArtWhite, 0.45f));
    // A bipod on the dearer half.
    if (index >= 5)
        for (float s : {-1.f, 1.f})
            l.Fill(
                [=](float x, float y) {
                    return ArtSegment(x, y, barrelEnd - 0.55f, -0.02f,
                                      barrelEnd - 0.55f + s * 0.18f, -0.62f, 0.035f);
                },
                kArtInk);
}

// A ribbon badge with an emblem at its left end.
void ArtRibbon(ArtLayers& l, ArtRgba face, ArtRgba edge) {
    const float a = l.Aspect();
    // The edge colour shows as a rim around the smaller face. Since the face sits 0.03 higher, the
    // rim is 0.15 thick below and 0.09 above, like a raised badge.
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0, 0, a - 0.05f, 0.7f, 0.3f); }, edge);
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0, 0.03f, a - 0.15f, 0.58f, 0.24f); }, face);
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0.2f, -0.32f, a - 0.9f, 0.05f); },
           ArtShade(face, 0.7f));
}

using ArtStroke = std::array<float, 4>;  // from (x, y) to (x, y) on a 1 x 1 cell

// Block capitals for the badges' words, as straight strokes.
std::vector<ArtStroke> ArtLetter(char letter) {
    // Covers just the letters of the two badge words, with y = 0 at the foot. Any other character
    // draws nothing, so a new word may need new cases.
    switch (letter) {
        case 'A':
            return {{0, 0, 0.5f, 1}, {0.5f, 1, 1, 0}, {0.22f, 0.38f, 0.78f, 0.38f}};
        case 'D':
            return {{0, 0, 0, 1},       {0, 1, 0.55f, 1},    {0.55f, 1, 1, 0.7f},
                    {1, 0.7f, 1, 0.3f}, {1, 0.3f, 0.55f, 0}, {0.55f, 0, 0, 0}};
        case 'E':
            return {{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0.5f, 0.8f, 0.5f}, {0, 0, 1, 0}};
        case 'H':
            return {{0, 0, 0, 1}, {1, 0, 1, 1}, {0, 0.5f, 1, 0.5f}};
        case 'I':
            return {{0.5f, 0, 0.5f, 1}};
        case 'K':
            return {{0, 0, 0, 1}, {1, 1, 0, 0.38f}, {0.32f, 0.58f, 1, 0}};
        case 'L':
            return {{0, 1, 0, 0}, {0, 0, 1, 0}};
        case 'O':
            return {{0, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 0, 0, 0}};
        case 'S':
            return {
                {1, 1, 0, 1}, {0, 1, 0, 0.5f}, {0, 0.5f, 1, 0.5f}, {1, 0.5f, 1, 0}, {1, 0, 0, 0}};
        case 'T':
            return {{0, 1, 1, 1}, {0.5f, 1, 0.5f, 0}};
        default:
            return {};  // a space
    }
}

constexpr float kLetterWidth = 0.62f, kLetterGap = 0.34f, kWordGap = 0.6f;

// The word's width at a letter height of 1.
float ArtWordWidth(std::string_view word) {
    // Starts one gap short, because each letter adds a gap after itself and the last one needs
    // none. Four letters measure 4 * 0.96 - 0.34 = 3.5.
    float width = -kLetterGap;
    for (char c : word) width += c == ' ' ? kWordGap - kLetterGap : kLetterWidth + kLetterGap;
    return width;
}

// A word in block capitals, as large as fits between `left` and `right` (at most `height`
// high) and centred there on `cy`: a dark edge first, then the face.
void ArtWord(ArtLayers& l, std::string_view word, float left, float right, float cy, float height,
             ArtRgba face, ArtRgba edge) {
    // Widths scale with the height, so dividing the room by the width at height 1 gives the height
    // that fills it; short words stop at the given limit.
    const float h = std::min(height, (right - left) / ArtWordWidth(word));
    const float stroke = 0.1f * h;
    float x0 = (left + right - ArtWordWidth(word) * h) / 2;
    const float y0 = cy - h / 2;
    for (char c : word) {
        const std::vector<ArtStroke> strokes = ArtLetter(c);
        // The stroke centres are drawn in by one stroke radius on each side, so the thick face
        // stays within its letter cell.
        const float lx = x0 + stroke, lw = kLetterWidth * h - 2 * stroke;
        const float by = y0 + stroke, bh = h - 2 * stroke;
        const auto distance = [=](float x, float y) {
            // The nearest stroke decides, which merges the strokes into one shape. The distance is
            // to bare centre lines, so the edge and the face can use it with different
            // thicknesses.
            float d = 1e9f;
            for (const ArtStroke& s : strokes)
                d = std::min(d, ArtSegment(x, y, lx + s[0] * lw, by + s[1] * bh, lx + s[2] * lw,
                                           by + s[3] * bh, 0));
            return d;
        };
        if (!strokes.empty()) {
            // The edge reaches 0.7 of a stroke beyond the face, or 0.07 h. Neighbouring letters
            // are 0.34 h apart, so their edges stay clear of each other.
            l.Fill([=](float x, float y) { return distance(x, y) - stroke * 1.7f; }, edge);
            l.Fill([=](float x, float y) { return distance(x, y) - stroke; }, face);
        }
        x0 += c == ' ' ? kWordGap * h : (kLetterWidth + kLetterGap) * h;
    }
}

void PaintHeadShot(ArtLayers& l) {
    const float a = l.Aspect();
    ArtRibbon(l, kArtRed, kArtGold);
    // The emblem is placed from the left edge. Its radius of 0.78 exceeds the ribbon's half height
    // of 0.7, so it stands out above and below.
    const float cx = -a + 0.85f;
    l.Fill([=](float x, float y) { return ArtCircle(x, y, cx, 0, 0.78f); }, kArtGold);
    // A head in the crosshair.
    l.Fill([=](float x, float y) { return ArtCircle(x, y, cx, 0.12f, 0.3f); }, kArtWhite);
    l.Fill([=](float x, float y) { return ArtBox(x, y, cx, -0.38f, 0.38f, 0.16f, 0.14f); },
           kArtWhite);
    ArtCrosshair(l, cx, 0.12f, 0.22f, 0.04f, kArtRed);
    // The word begins 0.95 from the emblem's centre, leaving 0.17 between it and the disc.
    ArtWord(l, "HEAD SHOT", cx + 0.95f, a - 0.3f, 0.08f, 0.62f, kArtWhite,
            ArtShade(kArtRed, 0.45f));
}

void PaintKillShot(ArtLayers& l) {
    const float a = l.Aspect();
    ArtRibbon(l, {0.93f, 0.5f, 0.1f}, kArtInk);
    const float cx = -a + 0.85f;
    // A struck target.
    l.Fill([=](float x, float y) { return ArtCircle(x, y, cx, 0, 0.7f); }, kArtWhite);
    // A band from 0.36 to 0.54, which leaves white between it and the red centre and outside it.
    l.Fill([=](float x, float y) { return std::fabs(ArtCircle(x, y, cx, 0, 0.45f)) - 0.09f; },
           kArtRed);
    l.Fill([=](float x, float y) { return ArtCircle(x, y, cx, 0, 0.16f); }, kArtRed);
    for (float s : {-1.f, 1.f})
        l.Fill(
            [=](float x, float y) {
                // The sign flips the slope, so the two passes cross at the target's centre.
                return ArtSegment(x, y, cx - 0.5f, -0.5f * s, cx + 0.5f, 0.5f * s, 0.07f);
            },
            kArtInk);
    ArtWord(l, "KILL SHOT", cx + 0.9f, a - 0.3f, 0.08f, 0.62f, kArtWhite, kArtInk);
}

void PaintHitMarker(ArtLayers& l) {
    // Four ticks around the point hit, white on a dark edge to show on sand and sky.
    for (const ArtRgba& paint : {ArtRgba{0, 0, 0, 0.65f}, kArtWhite})
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                // Alpha below 1 marks the dark pass. It comes first and is 0.05 wider on each
                // side, which leaves a translucent rim around the white ticks.
                const float w = paint.a < 1 ? 0.13f : 0.08f;
                l.Fill(
                    [=](float x, float y) {
                        return ArtSegment(x, y, sx * 0.32f, sy * 0.32f, sx * 0.82f, sy * 0.82f, w);
                    },
                    paint);
            }
}

void PaintDoubleBadge(ArtLayers& l) {
    l.Fill([](float x, float y) { return ArtCircle(x, y, 0, 0, 0.95f); }, ArtShade(kArtGold, 0.7f));
    l.Fill([](float x, float y) { return ArtCircle(x, y, 0, 0.03f, 0.84f); }, kArtGold);
    const ArtRgba ink{0.35f, 0.18f, 0.02f};
    // "x2" drawn with strokes.
    for (float s : {-1.f, 1.f})
        l.Fill(
            [=](float x, float y) {
                return ArtSegment(x, y, -0.62f, -0.25f * s - 0.05f, -0.2f, 0.25f * s - 0.05f,
                                  0.08f);
            },
            ink);
    l.Fill(
        [=](float x, float y) {
            // The second term is negative only above y = 0.1, so the larger of the two keeps just
            // the upper part of the ring as the bow of the 2. The next two strokes add its
            // diagonal and its base.
            return std::max(std::fabs(ArtCircle(x, y, 0.3f, 0.22f, 0.24f)) - 0.08f, -y + 0.1f);
        },
        ink);
    l.Fill([=](float x, float y) { return ArtSegment(x, y, 0.53f, 0.16f, 0.08f, -0.38f, 0.08f); },
           ink);
    l.Fill([=](float x, float y) { return ArtSegment(x, y, 0.08f, -0.4f, 0.58f, -0.4f, 0.08f); },
           ink);
}

// A bevelled steel plate with a rivet at each end and the gun's rank: one star for the
// cheapest guns up to five for the dearest.
void PaintNamePlate(ArtLayers& l, int index) {
    const float a = l.Aspect();
    const ArtRgba steel{0.46f, 0.5f, 0.55f};
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0, 0, a - 0.04f, 0.94f, 0.3f); },
           ArtShade(steel, 0.45f));
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0, 0.04f, a - 0.14f, 0.8f, 0.24f); }, steel);
    l.Fill([=](float x, float y) { return ArtBox(x, y, 0, 0.55f, a - 0.3f, 0.16f, 0.1f); },
           ArtShade(steel, 1.3f));
    for (float s : {-1.f, 1.f}) {
        // A dark disc with a smaller light one shifted up and to the left, as if lit from there.
        l.Fill([=](float x, float y) { return ArtCircle(x, y, s * (a - 0.5f), 0, 0.2f); },
               ArtShade(steel, 0.5f));
        l.Fill(
            [=](float x, float y) { return ArtCircle(x, y, s * (a - 0.5f) - 0.04f, 0.05f, 0.1f); },
            ArtShade(steel, 1.5f));
    }
    // Integer division makes the steps: index 2 gives 1 + 8 / 10 = 1 star, 3 gives 2, 5 gives 3, 8
    // gives 4, and 10 or more gives 5.
    const int stars = 1 + std::clamp(index, 0, 10) * 4 / 10;
    for (int i = 0; i < stars; ++i) {
        // Centres the row on 0 with a spacing of 1.5: two stars stand at -0.75 and 0.75, five from
        // -3 to 3.
        const float cx = (i - (stars - 1) / 2.0f) * 1.5f;
        // The larger dark star lies slightly lower, so it outlines the gold one and shows most
        // beneath it.
        l.Fill([=](float x, float y) { return ArtStar(x, y, cx, -0.02f, 0.72f); }, kArtInk);
        l.Fill([=](float x, float y) { return ArtStar(x, y, cx, 0.0f, 0.6f); }, kArtGold);
    }
}

void PaintGameTile(ArtLayers& l, int index) {
    const std::array<ArtRgba, 5> faces = {ArtRgba{0.2f, 0.45f, 0.75f}, ArtRgba{0.8f, 0.3f, 0.2f},
                                          ArtRgba{0.25f, 0.6f, 0.35f}, ArtRgba{0.55f, 0.3f, 0.7f},
                                          ArtRgba{0.85f, 0.6f, 0.15f}};
    const ArtRgba face = faces[static_cast<size_t>(index) % faces.size()];
    l.Fill([](float x, float y) { return ArtBox(x, y, 0, 0, 0.95f, 0.95f, 0.25f); },
           ArtShade(face, 0.7f));
    l.Fill([](float x, float y) { return ArtBox(x, y, 0, 0.04f, 0.88f, 0.86f, 0.2f); }, face);
    // There are five faces and five emblems, so a given colour comes with the same emblem each
    // time; index 6 repeats tile 1.
    switch (index % 5) {
        case 0:
            ArtCrosshair(l, 0, 0, 0.4f, 0.06f, kArtWhite);
            break;
        case 1:
            l.Fill([](float x, float y) { return ArtStar(x, y, 0, 0, 0.6f); }, kArtWhite);
            break;
        case 2:
            l.Fill(
                [](float x, float y) { return ArtSegment(x, y, -0.5f, -0.35f, 0.1f, 0.45f, 0.1f); },
                kArtWhite);
            l.Fill(
                [](float x, float y) { return ArtSegment(x, y, 0.1f, 0.45f, 0.55f, -0.35f, 0.1f); },
                kArtWhite);
            l.Fill([](float x, float y) { return ArtCircle(x, y, 0.45f, 0.45f, 0.14f); }, kArtGold);
            break;
        case 3:
            l.Fill([](float x, float y) { return ArtCircle(x, y, 0, 0, 0.5f); }, kArtWhite);
            // Makes a crescent by covering part of the white disc with the tile's own colour. It
            // must match the face, or the bite would show as a disc.
            l.Fill([](float x, float y) { return ArtCircle(x, y, 0.2f, 0.15f, 0.4f); }, face);
            break;
        default:
            // Three joined strokes form a zigzag bolt; each starts where the last one ended, and
            // their round caps close the corners.
            l.Fill(
                [](float x, float y) { return ArtSegment(x, y, 0.15f, 0.6f, -0.2f, 0.0f, 0.1f); },
                kArtWhite);
            l.Fill([](float x, float y) { return ArtSegment(x, y, -0.2f, 0.0f, 0.2f, 0.0f, 0.1f); },
                   kArtWhite);
            l.Fill(
                [](float x, float y) { return ArtSegment(x, y, 0.2f, 0.0f, -0.15f, -0.6f, 0.1f); },
                kArtWhite);
            break;
    }
}

}  // namespace

// The width-to-height ratio a picture is laid out for: a title 256 high should be 768 wide. Paint
// does not consult it and works from the size it is given.
float ArtPainter::Aspect(Art art) {
    switch (art) {
        case Art::Title:
            return 3.0f;
        case Art::Gun:
            return 2.6f;
        case Art::HeadShot:
        case Art::KillShot:
            return 3.5f;
        case Art::NamePlate:
            return 7.5f;
        default:
            return 1.0f;
    }
}

std::vector<uint32_t> ArtPainter::Paint(Art art, int index, int width, int height) {
    // Sizes below 1 are raised to 1, so a request for 0 x 0 returns one pixel rather than an empty
    // vector.
    ArtLayers layers(std::max(1, width), std::max(1, height));
    switch (art) {
        case Art::Logo:
            PaintLogo(layers);
            break;
        case Art::Title:
            PaintTitle(layers);
            break;
        case Art::Gun:
            PaintGun(layers, index);
            break;
        case Art::HeadShot:
            PaintHeadShot(layers);
            break;
        case Art::KillShot:
            PaintKillShot(layers);
            break;
        case Art::HitMarker:
            PaintHitMarker(layers);
            break;
        case Art::DoubleBadge:
            PaintDoubleBadge(layers);
            break;
        case Art::GameTile:
            PaintGameTile(layers, index);
            break;
        case Art::NamePlate:
            PaintNamePlate(layers, index);
            break;
        case Art::None:
            // Nothing is painted, so the result has the full size and is wholly transparent.
            break;
    }
    return layers.Pixels();
}
