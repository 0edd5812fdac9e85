#pragma once
// TextPainter: labels into the UI atlas. The build's TextRasterizer draws each string once
// per size and wrap width with the font of its script (picked by the first character of a
// script other than Latin; Latin covers Cyrillic and symbols too); it is drawn from the
// atlas after that. On the desktop, SDL2_ttf draws with DejaVu Sans and, when installed, a
// Noto font for Chinese, Japanese and Korean, Devanagari or Arabic (fonts-noto-cjk,
// fonts-noto-core); a missing one falls back to DejaVu with one warning naming the package.
#include <memory>
#include <string>
#include <string_view>

#include "render/TextRasterizer.h"
#include "render/UiBatch.h"

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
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
                              TextAlign align);

private:
    std::unique_ptr<TextRasterizer> raster;
    bool opened = false;
};
