#pragma once
// UiView: draws every shown screen-space canvas into the UI batch, bottom-most first, each
// laid out from its rect transforms (Canvas::ForEachLaidOut). Per object, in this order:
// the Outline copies of its graphic, then the graphic (Image, RawImage, Text), then the
// stand-in look of a Slider or Toggle that has no child graphics of its own.
//
// Looks of selectables, applied to the graphics on the selectable's own object: pressed
// darkens the colour to 78%, disabled to 78% at half opacity. A sprite draws as its
// SpriteStyle look tinted by the image's colour. A label shrinks and wraps to fit its
// rectangle (TextFit). An object laid out to no area (a dialog
// scaled shut) draws nothing, its labels neither.
#include <string>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextFit.h"
#include "render/TextPainter.h"
#include "render/UiBatch.h"

class Canvas;
class GameObject;
class Graphic;
class Image;
class Selectable;
class Slider;
class Text;
class Toggle;
enum class IconShape;
struct SpriteLook;

class UiView {
public:
    UiView(UiBatch& batch, TextPainter& text) : batch(batch), text(text) {}

    void DrawCanvases(float screenWidth, float screenHeight);
    UiBatch& Batch() { return batch; }
    // A generated icon, cached in the atlas.
    const AtlasRegion* Icon(IconShape shape);
    // A label centred (or aligned) in a rectangle, shrunk and wrapped to fit it like the
    // game's labels; used by the overlays.
    void Label(const std::string& value, const Rect& rect, int pixelSize, Color color,
               TextAlign align, float verticalAnchor = 0.5f);

    // The colour a selectable's look gives a graphic of colour `color`.
    static Color LookTint(const Selectable* selectable, Color color);

private:
    void DrawObject(GameObject& object, const Rect& rect, float scale);
    void DrawGraphic(const Graphic& graphic, const Rect& rect, float scale, Color color,
                     Vector2 offset, const Selectable* selectable);
    void DrawImage(const Image& image, const Rect& rect, float scale, Color color,
                   const Selectable* selectable);
    // A panel (or a frame) whose corners keep `cornerPixels` while its edges stretch.
    // How far a pointer's icon turns on the screen (SpriteLook::turn).
    static float TurnOf(const SpriteLook& look, const Image& image);
    void DrawSliced(const Rect& rect, bool frame, float cornerPixels, Color color);
    // A painted picture at the pixel size of `rect`.
    void DrawArt(const SpriteLook& look, const Rect& rect, Color color);
    void DrawFilled(const Image& image, const Rect& rect, const AtlasRegion& region, Color color);
    // Labels shrink and wrap to their rectangle (TextFit); a fit is worked out once.
    void DrawText(const Text& label, const Rect& rect, float scale, Color color);
    // The label's pieces laid in a rectangle of that size (TextFit::Lay), worked out once.
    const std::vector<PlacedText>& Laid(const Text& label, Vector2 box, int pixels);
    const FittedText& Fitted(const std::string& value, const std::string& font, Vector2 box,
                             int pixels);
    static std::string Joined(const FittedText& fitted);
    void DrawStandInSlider(const Slider& slider, const Rect& rect);
    void DrawStandInToggle(const Toggle& toggle, const Rect& rect);

    UiBatch& batch;
    TextPainter& text;
    std::unordered_map<std::string, FittedText> fits;
    std::unordered_map<std::string, std::vector<PlacedText>> laid;
};
