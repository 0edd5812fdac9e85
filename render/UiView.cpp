/*
 * Turns the laid-out canvases into batched quads. DrawCanvases hands each object to DrawObject,
 * which applies the look of its Selectable, adds outlines and passes each shown graphic to
 * DrawGraphic, where images, raw images and text take separate routes. The routes end in the
 * batch, so what is queued later paints over what came before. Icons, corners and art are painted
 * on first use and found again in the atlas by key, while text layouts are kept in two maps with a
 * size limit. The batch must be begun before and ended after, as neither happens here.
 */
#include "render/UiView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"
#include "render/ArtPainter.h"
#include "render/IconPainter.h"
#include "render/SpriteStyle.h"

namespace {

constexpr int kIconPixels = 128;

// Returns the first live component that is a T or derives from it, or null when the object has
// none.
template <class T>
const T* Find(const GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<const T*>(component.get()); found && component->IsAlive())
            return found;
    return nullptr;
}

// Trims the fraction from every side, so 0.1 turns 100 by 40 into 80 by 32, still centred.
Rect Inset(const Rect& r, float fraction) {
    const float dx = r.width * fraction, dy = r.height * fraction;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// The largest square in the middle of r.
Rect Square(const Rect& r) {
    const float side = std::min(r.width, r.height);
    return {r.center().x - side / 2, r.center().y - side / 2, side, side};
}

// The largest rectangle of that width-to-height aspect in the middle of r.
Rect Fit(const Rect& r, float aspect) {
    // Whichever side runs out first decides: in 100 by 40, aspect 2 gives 80 by 40 and aspect 4
    // gives 100 by 25.
    const float w = std::min(r.width, r.height * aspect), h = w / aspect;
    return {r.center().x - w / 2, r.center().y - h / 2, w, h};
}

// Swapping u0 and u1 is enough to flip the picture left to right; the quad itself stays where it
// is.
AtlasRegion Mirrored(AtlasRegion region, bool flip) {
    if (flip) std::swap(region.u0, region.u1);
    return region;
}

Rect Offset(const Rect& r, Vector2 by) {
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}

Color Tinted(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Scaled(Color c, float rgb, float alpha = 1) {
    return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

// The point where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves r.
Vector2 EdgePoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::sin(angle), dy = std::cos(angle);
    // Distance along the ray to the left or right side; the huge value stands for a ray that runs
    // parallel and never gets there.
    const float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
    const float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
    // The nearer side is where the ray leaves: in 100 by 40 at 45 degrees the distances are about
    // 70.7 and 28.3, so the point lies 20 right of and 20 above the centre.
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

// Darkens a colour for a pressed control, and darkens it and halves its alpha for a disabled one.
// A null selectable leaves the colour alone, so plain graphics can go through here too.
Color UiView::LookTint(const Selectable* selectable, Color color) {
    if (!selectable) return color;
    switch (selectable->lookState()) {
        case SelectionState::Pressed:
            return Scaled(color, 0.78f);
        case SelectionState::Disabled:
            return Scaled(color, 0.78f, 0.5f);
        case SelectionState::Normal:
            break;
    }
    return color;
}

// Each shape is painted once at a fixed size and scaled by the texture filter, so one atlas entry
// serves all sizes. The Store on a miss can empty the atlas, so a region pointer obtained before
// this call must not be used after it.
const AtlasRegion* UiView::Icon(IconShape shape) {
    const std::string key = "icon:" + std::to_string(static_cast<int>(shape));
    if (const AtlasRegion* found = batch.atlas().Find(key)) return found;
    const std::vector<uint32_t> pixels = IconPainter::Paint(shape, kIconPixels);
    return batch.Store(key, kIconPixels, kIconPixels, pixels.data());
}

void UiView::DrawCanvases(float screenWidth, float screenHeight) {
    for (Canvas* canvas : UIEventSystem::Current().SortedCanvases()) {
        // The factor from canvas units to pixels; it is passed down for outline distances, corner
        // radii and font sizes, while the rectangles arrive already laid out.
        const float scale = canvas->ScaleFactor(screenWidth, screenHeight);
        canvas->ForEachLaidOut(screenWidth, screenHeight, [&](GameObject& object, Rect rect) {
            DrawObject(object, rect, scale);
        });
    }
}

// Draws the graphics of one object in component order, each with its outlines beneath it. Only a
// Selectable on the object itself affects the look; one on a parent is not searched for here.
void UiView::DrawObject(GameObject& object, const Rect& rect, float scale) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const Selectable* selectable = Find<Selectable>(object);
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !component->IsAlive() || !graphic->IsShown()) continue;
        const Color color = LookTint(selectable, graphic->color);
        for (const auto& other : object.Components()) {
            const auto* outline = dynamic_cast<const Outline*>(other.get());
            if (!outline || !other->IsAlive() || !outline->isActiveAndEnabled()) continue;
            Color effect = outline->effectColor;
            // Uses the alpha after the look tint, so the outline of a disabled control fades along
            // with its graphic.
            if (outline->useGraphicAlpha) effect.a *= color.a;
            const Vector2 d = outline->effectDistance * scale;
            // Four copies shifted to the diagonals form the outline: a distance of (1, -1) at
            // scale 2 puts them at plus and minus 2 pixels on both axes. They are queued before
            // the graphic so that it covers their middle.
            for (Vector2 offset :
                 {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
                DrawGraphic(*graphic, rect, scale, effect, offset, selectable);
        }
        DrawGraphic(*graphic, rect, scale, color, {}, selectable);
    }
    // A slider without fill and handle objects has no parts of its own to show, so a simple one is
    // drawn; having either of them turns this off.
    if (const auto* slider = Find<Slider>(object);
        slider && slider->isActiveAndEnabled() && !slider->fillRect && !slider->handleRect)
        DrawStandInSlider(*slider, rect);
    if (const auto* toggle = Find<Toggle>(object);
        toggle && toggle->isActiveAndEnabled() && !toggle->graphic)
        DrawStandInToggle(*toggle, rect);
}

// Picks the drawing route by the graphic's actual type; a type that is none of the three draws
// nothing. The offset moves the whole rectangle and keeps its size, so an outline pass for text
// finds the same cached layout as the main pass.
void UiView::DrawGraphic(const Graphic& graphic, const Rect& rect, float scale, Color color,
                         Vector2 offset, const Selectable* selectable) {
    const Rect placed = Offset(rect, offset);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        DrawImage(*image, placed, scale, color, selectable);
    } else if (const auto* label = dynamic_cast<const Text*>(&graphic)) {
        DrawText(*label, placed, scale, color);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        batch.Quad(placed, batch.atlas().White(), color);
        // A video frame has no pixels here: show what it is.
        if (raw->texture.rfind("video:", 0) == 0)
            if (const AtlasRegion* play = Icon(IconShape::Play)) {
                // The play mark takes 30 percent of the shorter side, and the graphic's alpha so
                // that both fade together.
                const float side = std::min(placed.width, placed.height) * 0.3f;
                const Vector2 c = placed.center();
                batch.Quad({c.x - side / 2, c.y - side / 2, side, side}, *play,
                           {0.2f, 0.2f, 0.2f, color.a});
            }
    }
}

// Adds a share of the object's own z rotation to the fixed turn: turn 90 with a factor of -1 and a
// rotation of 30 gives 60.
float UiView::TurnOf(const SpriteLook& look, const Image& image) {
    if (look.turnFollows == 0) return look.turn;
    return look.turn + look.turnFollows * image.transform().localEulerAngles().z;
}

// Draws an image in layers: body first, then a picture on it, then a mark. Three cases leave
// early: no sprite name, art without a body, and a partly filled image, which shows its body
// alone.
void UiView::DrawImage(const Image& image, const Rect& rect, float scale, Color color,
                       const Selectable* selectable) {
    const std::string& sprite = image.activeSprite();
    if (sprite.empty()) {
        if (image.type == ImageType::Filled && image.fillAmount < 1.0f)
            DrawFilled(image, rect, batch.atlas().White(), color);
        else
            batch.Quad(rect, batch.atlas().White(), color);
        return;
    }
    const SpriteLook look = SpriteStyle::For(sprite, selectable != nullptr);
    const float alpha = color.a;  // the mark's, whatever the body's art lets through
    const Color body = Tinted(color, look.tint);
    // Panels and frames stretch to their rectangle; icon art is square.
    const bool stretches = look.shape == IconShape::Panel || look.shape == IconShape::Frame;
    Rect placed = rect;
    // Art keeps the full rectangle here because Fit applies its own aspect ratio later.
    if ((image.preserveAspect || !stretches) && look.art == Art::None) placed = Square(rect);
    if (look.art != Art::None && !look.artOnBody) {
        DrawArt(look, Fit(placed, ArtPainter::Aspect(look.art)), Tinted(color, {1, 1, 1, 1}));
        return;
    }
    if (image.type == ImageType::Filled && image.fillAmount < 1.0f) {
        // Bars fill as crisp rectangles; round art fills as it is drawn.
        const AtlasRegion white = batch.atlas().White();
        // The white region is a local copy, so its address stays good until DrawFilled returns.
        const AtlasRegion* region = stretches ? &white : Icon(look.shape);
        if (region) DrawFilled(image, placed, *region, body);
        return;
    }
    if (stretches)
        DrawSliced(placed, look.shape == IconShape::Frame, look.corner * scale, body);
    else if (const AtlasRegion* icon = Icon(look.shape))
        batch.TurnedQuad(placed, Mirrored(*icon, look.flipX), body, TurnOf(look, image));
    if (look.art != Art::None) {
        // A picture on a button: inside its body.
        const float inset = std::min(placed.width, placed.height) * 0.12f;
        // On a 200 by 50 button the inset is 6 pixels, which leaves 188 by 38 for the picture.
        const Rect inside{placed.x + inset, placed.y + inset, placed.width - 2 * inset,
                          placed.height - 2 * inset};
        // White with only the alpha passed on keeps the picture in its own colours whatever the
        // button's tint, yet lets it fade with the button.
        DrawArt(look, Fit(inside, ArtPainter::Aspect(look.art)), {1, 1, 1, alpha});
    }
    if (look.mark)
        if (const AtlasRegion* icon = Icon(*look.mark)) {
            // The mark is 60 percent of the shorter side: on a 200 by 50 button it is 30 wide and
            // centred 25 from the left, so it spans pixels 10 to 40.
            const float side = std::min(placed.width, placed.height) * 0.6f;
            // On a wide button the mark sits at the left, clear of a centred label.
            const Vector2 c = placed.width > 2.5f * placed.height
                                  ? Vector2{placed.x + placed.height * 0.5f, placed.center().y}
                                  : placed.center();
            Color mark = look.markTint;
            mark.a *= alpha;
            batch.Quad({c.x - side / 2, c.y - side / 2, side, side}, Mirrored(*icon, look.flipX),
                       mark);
        }
}

// Draws a rounded panel or frame as nine quads cut from a small bitmap, so the corners keep their
// shape at any rectangle size. The radius is rounded to whole pixels and held to half the shorter
// side, which keeps opposite corners from overlapping.
void UiView::DrawSliced(const Rect& r, bool frame, float cornerPixels, Color color) {
    const int radius = static_cast<int>(
        std::clamp(std::round(cornerPixels), 0.0f, std::floor(std::min(r.width, r.height) / 2)));
    // With no radius left a panel becomes a plain rectangle, and a frame draws nothing.
    if (radius < 1) {
        if (!frame) batch.Quad(r, batch.atlas().White(), color);
        return;
    }
    // The radius alone identifies the bitmap, so panels of different sizes and colours share it.
    const std::string key = std::string(frame ? "frame:" : "panel:") + std::to_string(radius);
    const AtlasRegion* found = batch.atlas().Find(key);
    if (!found) {
        // Two corners plus two middle texels: radius 12 needs a bitmap of 26 by 26.
        const int size = 2 * radius + 2;
        const std::vector<uint32_t> pixels = IconPainter::PaintCorners(frame, radius);
        found = batch.Store(key, size, size, pixels.data());
    }
    if (!found) return;
    const AtlasRegion t = *found;
    // Corners at one texel per pixel; the two middle texels stretch along the edges.
    const float c = static_cast<float>(radius);
    // The corner's share of the region in texture coordinates, 12/26 of it for radius 12.
    const float du = (t.u1 - t.u0) * c / (2 * c + 2), dv = (t.v1 - t.v0) * c / (2 * c + 2);
    const float xs[4] = {r.x, r.x + c, r.xMax() - c, r.xMax()};
    // Runs downwards to match the rows of vs; the quad's height is therefore the upper value minus
    // the lower one.
    const float ys[4] = {r.yMax(), r.yMax() - c, r.y + c, r.y};  // top to bottom
    const float us[4] = {t.u0, t.u0 + du, t.u1 - du, t.u1};
    const float vs[4] = {t.v0, t.v0 + dv, t.v1 - dv, t.v1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The pixel size can stay 0 because Quad reads only the texture coordinates. A middle
            // strip that shrinks to nothing is skipped there as well.
            const AtlasRegion part{us[col], vs[row], us[col + 1], vs[row + 1], 0, 0};
            batch.Quad({xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]}, part,
                       color);
        }
}

void UiView::DrawArt(const SpriteLook& look, const Rect& r, Color color) {
    // Painted at about the pixel size it shows (in steps of 8, so a dialog growing open
    // does not paint it anew each frame), within what the atlas takes.
    const auto step = [](float pixels, int most) {
        // Rounds up to a multiple of 8: 101.2 becomes 102 and then 104. The lower bound keeps tiny
        // rectangles from asking for an empty bitmap.
        return std::clamp((static_cast<int>(std::ceil(pixels)) + 7) / 8 * 8, 8, most);
    };
    const int w = step(r.width, 1024), h = step(r.height, 512);
    // The stepped size is part of the key, so the same art shown at clearly different sizes gets
    // separate entries.
    const std::string key = "art:" + std::to_string(static_cast<int>(look.art)) + ":" +
                            std::to_string(look.artIndex) + ":" + std::to_string(w) + "x" +
                            std::to_string(h);
    const AtlasRegion* found = batch.atlas().Find(key);
    if (!found) {
        const std::vector<uint32_t> pixels = ArtPainter::Paint(look.art, look.artIndex, w, h);
        found = batch.Store(key, w, h, pixels.data());
    }
    // The position snaps to whole pixels, but the size stays exact, so the stepped bitmap is
    // scaled slightly to fit.
    if (found)
        batch.Quad({std::round(r.x), std::round(r.y), r.width, r.height},
                   Mirrored(*found, look.flipX), color);
}

// Draws the part of a region that the fill amount uncovers. Straight fills shorten the rectangle
// and the texture coordinates by the same share, so the picture is cut off rather than squeezed;
// radial fills are flat colour and do not use the region.
void UiView::DrawFilled(const Image& image, const Rect& r, const AtlasRegion& t, Color color) {
    const float amount = image.fillAmount;
    if (amount <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            AtlasRegion part = t;
            part.u1 = t.u0 + (t.u1 - t.u0) * amount;
            batch.Quad({r.x, r.y, r.width * amount, r.height}, part, color);
            return;
        }
        case FillMethod::Vertical: {
            AtlasRegion part = t;
            // Filling starts at the bottom, where v1 is, so the top coordinate moves: from 0.2 to
            // 0.6 at amount 0.25, v0 becomes 0.5.
            part.v0 = t.v1 - (t.v1 - t.v0) * amount;
            batch.Quad({r.x, r.y, r.width, r.height * amount}, part, color);
            return;
        }
        default:
            break;
    }
    // Radial fills as a fan of flat triangles from the centre, clockwise from the top.
    const float span = image.fillMethod == FillMethod::Radial90    ? Mathf::PI / 2
                       : image.fillMethod == FillMethod::Radial180 ? Mathf::PI
                                                                   : 2 * Mathf::PI;
    // A full circle gets 64 triangles and smaller fills their share: a quarter span at amount 0.5
    // gets 8. At least one is kept for tiny amounts.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(64 * amount * span / (2 * Mathf::PI))));
    const Vector2 c = r.center();
    for (int i = 0; i < steps; ++i) {
        // Both ends come from the same formula, so each triangle starts where the last one
        // stopped.
        const float a0 = span * amount * i / steps, a1 = span * amount * (i + 1) / steps;
        batch.Triangle(c, EdgePoint(r, a0), EdgePoint(r, a1), color);
    }
}

// Draws a string that has no Text component, in the default font argument. The anchor runs from 0
// at the bottom to 1 at the top: text 20 high in a 40 high rectangle at 0.5 starts 10 above the
// lower edge.
void UiView::Label(const std::string& value, const Rect& rect, int pixelSize, Color color,
                   TextAlign align, float verticalAnchor) {
    if (value.empty()) return;
    const FittedText& fitted = Fitted(value, {}, rect.size(), pixelSize);
    const AtlasRegion* region = text.Region(batch, Joined(fitted), fitted.pixelSize, 0, align);
    if (!region) return;
    const float w = static_cast<float>(region->width), h = static_cast<float>(region->height);
    const float x = align == TextAlign::Left     ? rect.x
                    : align == TextAlign::Center ? rect.x + (rect.width - w) / 2
                                                 : rect.xMax() - w;
    const float y = rect.y + (rect.height - h) * verticalAnchor;
    // The quad has the bitmap's own size and a whole-pixel position, so texels line up with pixels
    // and the text is not blurred by filtering.
    batch.Quad({std::round(x), std::round(y), w, h}, *region, color);
}

void UiView::DrawText(const Text& label, const Rect& rect, float scale, Color color) {
    if (label.text.empty()) return;
    for (const PlacedText& piece :
         Laid(label, rect.size(), TextFit::PixelsFor(label.fontSize, scale))) {
        // Alignment values run left, centre, right within each row, so the remainder by 3 is the
        // column: 5 leaves 2, which is right.
        const int anchor = static_cast<int>(piece.alignment);
        const TextAlign align = anchor % 3 == 0   ? TextAlign::Left
                                : anchor % 3 == 1 ? TextAlign::Center
                                                  : TextAlign::Right;
        // The colour is not part of this request; it goes in with the quad, so recolouring a label
        // does not ask for another bitmap.
        const AtlasRegion* region =
            text.Region(batch, Joined(piece.fitted), piece.fitted.pixelSize, 0, align, label.font);
        if (!region) continue;
        const Vector2 size{static_cast<float>(region->width), static_cast<float>(region->height)};
        batch.Quad(TextFit::BlockIn(rect, size, piece.alignment), *region, color);
    }
}

// Returns the cached layout of a label, working it out on a miss. The key holds the values that
// are passed to Lay, with the box rounded to whole pixels, so tiny size changes reuse a layout.
// The reference must not be kept across a later call, which may empty the map.
const std::vector<PlacedText>& UiView::Laid(const Text& label, Vector2 box, int pixels) {
    std::string key = std::to_string(pixels) + ":" + std::to_string(std::lround(box.x)) + ":" +
                      std::to_string(std::lround(box.y)) + ":" +
                      std::to_string(static_cast<int>(label.alignment)) +
                      (label.columns ? ":c:" : ":") + label.font + ":" + label.text;
    if (auto found = laid.find(key); found != laid.end()) return found->second;
    // Dropping everything past the limit bounds memory when texts keep changing; layouts still in
    // use are simply worked out again.
    if (laid.size() > 4096) laid.clear();
    return laid[key] = TextFit::Lay(label.text, {0, 0, box.x, box.y}, pixels, label.alignment,
                                    label.columns, text, label.font);
}

// Does for a single string what Laid does for a label, with the same key scheme, limit and rule
// about keeping the reference.
const FittedText& UiView::Fitted(const std::string& value, const std::string& font, Vector2 box,
                                 int pixels) {
    std::string key = std::to_string(pixels) + ":" + std::to_string(std::lround(box.x)) + ":" +
                      std::to_string(std::lround(box.y)) + ":" + font + ":" + value;
    if (auto found = fits.find(key); found != fits.end()) return found->second;
    if (fits.size() > 4096) fits.clear();
    return fits[key] = TextFit::Fit(value, box, pixels, text, font);
}

std::string UiView::Joined(const FittedText& fitted) {
    std::string lines;
    for (const std::string& line : fitted.lines) {
        if (!lines.empty()) lines += '\n';
        lines += line;
    }
    return lines;
}

// Draws track, fill and knob for all four directions by measuring along and across the slider. The
// knob is centred on the value, so at either end half of it reaches past the rectangle.
void UiView::DrawStandInSlider(const Slider& slider, const Rect& r) {
    const Color tint = LookTint(&slider, Color::white());
    const bool vertical = slider.direction == SliderDirection::BottomToTop ||
                          slider.direction == SliderDirection::TopToBottom;
    const float f = slider.normalizedValue();
    const float along = vertical ? r.height : r.width;
    const float across = vertical ? r.width : r.height;
    const float thick = across / 3;
    Rect track = vertical ? Rect{r.center().x - thick / 2, r.y, thick, r.height}
                          : Rect{r.x, r.center().y - thick / 2, r.width, thick};
    batch.Quad(track, batch.atlas().White(), Scaled(tint, 0.3f));
    const bool reversed = slider.direction == SliderDirection::RightToLeft ||
                          slider.direction == SliderDirection::TopToBottom;
    // Distance of the knob from the left or bottom end: for a value of 0.25 on 200 pixels it is
    // 50, or 150 when reversed.
    const float at = reversed ? along * (1 - f) : along * f;
    Rect fill = track;
    if (vertical) {
        fill.height = reversed ? along - at : at;
        if (reversed) fill.y = r.y + at;
    } else {
        fill.width = reversed ? along - at : at;
        // A reversed fill runs from the knob to the far end, so in that example it starts at 150
        // and is 50 wide.
        if (reversed) fill.x = r.x + at;
    }
    batch.Quad(fill, batch.atlas().White(), Scaled(tint, 0.85f));
    const float knob = across;
    const Vector2 c = vertical ? Vector2{r.center().x, r.y + at} : Vector2{r.x + at, r.center().y};
    if (const AtlasRegion* disc = Icon(IconShape::Disc))
        batch.Quad({c.x - knob / 2, c.y - knob / 2, knob, knob}, *disc, tint);
}

void UiView::DrawStandInToggle(const Toggle& toggle, const Rect& r) {
    const Color tint = LookTint(&toggle, Color::white());
    const float side = std::min(r.width, r.height);
    // The box is a square at the left end, centred in height, which leaves the rest of a wide
    // rectangle free.
    const Rect box{r.x, r.center().y - side / 2, side, side};
    batch.Quad(box, batch.atlas().White(), Scaled(tint, 0.25f));
    // The lighter square covers all but a tenth on each side, so a 20 pixel box shows a 2 pixel
    // dark rim.
    batch.Quad(Inset(box, 0.1f), batch.atlas().White(), tint);
    if (toggle.isOn)
        if (const AtlasRegion* check = Icon(IconShape::Check))
            batch.Quad(Inset(box, 0.12f), *check, {0.1f, 0.6f, 0.2f, tint.a});
}
