#pragma once
// TextPainter: labels into the UI atlas. The build's TextRasterizer draws each string once
// per size and wrap width with the font of its script (picked by the first character of a
// script other than Latin; Latin covers Cyrillic and symbols too); it is drawn from the
// atlas after that. On the desktop, SDL2_ttf draws with DejaVu Sans and, when installed, a
// Noto font for Chinese, Japanese and Korean, Devanagari or Arabic (fonts-noto-cjk,
// fonts-noto-core); a missing one falls back to DejaVu with one warning naming the package.
// Labels whose font is Text::kMonospaced draw in the monospaced face (DejaVu Sans Mono on
// the desktop). It measures text for the labels' fitting (TextFit) with the same fonts.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/TextFit.h"
#include "render/TextRasterizer.h"
#include "render/UiBatch.h"

class TextPainter : public TextMeasure {
public:
    TextPainter();
    ~TextPainter() override;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Opens the fonts; false with `error` when no text can be drawn (desktop: SDL2_ttf or
    // DejaVu Sans unavailable).
    bool Open(std::string& error);
    // The script a string needs a font for (Latin covers Latin, Cyrillic and symbols).
    static TextScript ScriptOf(std::string_view utf8);

    // The rendered string, wrapped at `wrapWidth` pixels (0: one line per line break);
    // null for empty text or when it cannot be drawn.
    const AtlasRegion* Region(UiBatch& batch, const std::string& text, int pixelSize, int wrapWidth,
                              TextAlign align, std::string_view font = {});

    // What a line of text measures in the font it is drawn with (cached).
    float Width(std::string_view line, int pixelSize, std::string_view font) override;
    float LineHeight(std::string_view text, int pixelSize, std::string_view font) override;

private:
    static TextFace FaceOf(std::string_view font);

    std::unique_ptr<TextRasterizer> raster;
    std::unordered_map<std::string, float> widths;
    bool opened = false;
};
