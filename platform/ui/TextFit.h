#pragma once
// TextFit: how a label sits in its rectangle. The label keeps its asked pixel size when it
// fits; otherwise it wraps at word boundaries (and between CJK characters) and shrinks a
// pixel at a time, down to a readable minimum, until the lines fit the rectangle. The
// front end draws the lines it returns, and the layout check asks the same question, so
// what the check passes is what the player sees. Text is measured by the front end's fonts
// through TextMeasure.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The width in pixels of one line of UTF-8 text at that pixel size in the named font
    // (Text::font; empty for the default one).
    virtual float Width(std::string_view line, int pixelSize, std::string_view font) = 0;
    // The distance between two lines of that text at that pixel size.
    virtual float LineHeight(std::string_view text, int pixelSize, std::string_view font) = 0;
};

struct FittedText {
    int pixelSize = 0;
    std::vector<std::string> lines;  // each as written, trailing spaces of a break dropped
    Vector2 size;                    // the block of lines, in pixels
    bool fits = true;                // false: too big even at the minimum size
};

// One piece of a label as drawn: its lines, and where they sit in the label's rectangle.
struct PlacedText {
    FittedText fitted;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rect block;  // the piece's lines, placed by `alignment` (BlockIn)
};

class TextFit {
public:
    // Labels never shrink below this, nor below half their asked size.
    static constexpr int kMinimumPixels = 10;
    static int MinimumPixels(int askedPixels);
    // The pixel size a label of `fontSize` canvas units is asked at under that canvas scale.
    static int PixelsFor(int fontSize, float canvasScale);
    // Where a block of `size` pixels sits in `rect` by the label's alignment (pixel-snapped).
    static Rect BlockIn(const Rect& rect, Vector2 size, TextAnchor alignment);

    // The label in a box of `box` pixels, at `askedPixels` or smaller.
    static FittedText Fit(std::string_view text, Vector2 box, int askedPixels, TextMeasure& measure,
                          std::string_view font = {});
    // The label as drawn in `rect`: one piece fitted as Fit fits it, or with `columns` one
    // piece per column (Columns), each fitted in an equal share of the width at the size
    // every column fits at; the first column sits at the left edge, the last at the right
    // edge, any between in the middle, in the label's own row (upper, middle or lower).
    static std::vector<PlacedText> Lay(std::string_view text, const Rect& rect, int askedPixels,
                                       TextAnchor alignment, bool columns, TextMeasure& measure,
                                       std::string_view font = {});
    // The text's columns: the words between its runs of two or more spaces.
    static std::vector<std::string_view> Columns(std::string_view text);
    // The lines of `text` at one size, broken to `maxWidth` (a word longer than that stays
    // whole on its own line). Explicit line breaks always break.
    static std::vector<std::string> Wrap(std::string_view text, float maxWidth, int pixelSize,
                                         TextMeasure& measure, std::string_view font = {});
};
