#pragma once
// TextRasterizer: turns one label into pixels, the part of text drawing that depends on the
// platform. The desktop's draws with SDL2_ttf and the installed fonts; the browser's with
// the page's own canvas text, which shapes every script the browser knows. Each build links
// exactly one, made by Create().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class TextScript { Latin, Cjk, Devanagari, Arabic };

enum class TextAlign { Left, Center, Right };

// The face within the script's font: the regular one, or a monospaced one for figures that
// must line up (Latin only; other scripts keep their font).
enum class TextFace { Regular, Mono };

// Rows top to bottom; every pixel is white with the glyph coverage as alpha (the colour
// comes from the vertices).
struct TextImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // This build's rasterizer.
    static std::unique_ptr<TextRasterizer> Create();
    // Opens the fonts; false with `error` when no text can be drawn at all.
    virtual bool Open(std::string& error) = 0;
    // `text` (UTF-8, needing `script`'s font) at `pixelSize`, wrapped at `wrapWidth` pixels
    // (0: one line per line break); false when it cannot be drawn.
    virtual bool Draw(const std::string& text, TextScript script, TextFace face, int pixelSize,
                      int wrapWidth, TextAlign align, TextImage& out) = 0;
    // The width in pixels of one line as Draw would draw it, and the distance between lines.
    virtual float Width(const std::string& line, TextScript script, TextFace face,
                        int pixelSize) = 0;
    virtual float LineHeight(TextScript script, TextFace face, int pixelSize) = 0;
};
