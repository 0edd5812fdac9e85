// Text in the browser: the page draws each label with its own canvas text (page.js,
// sniperDrawText), which picks a system font for every script and shapes Arabic and
// Devanagari, and hands back the coverage as white pixels with alpha; it measures lines
// with the same font.
#include <emscripten.h>

#include <cstdlib>

#include "render/TextRasterizer.h"

namespace {

// clang-format off
// Fills a fresh malloc'd buffer with width * height RGBA pixels; null when nothing drawn.
EM_JS(void*, CanvasDrawText, (const char* text, int mono, int pixelSize, int wrapWidth, int align,
                              int* width, int* height), {
    return Module.sniperDrawText(UTF8ToString(text), mono, pixelSize, wrapWidth, align, width,
                                 height);
});
EM_JS(double, CanvasTextWidth, (const char* line, int mono, int pixelSize), {
    return Module.sniperTextWidth(UTF8ToString(line), mono, pixelSize);
});
EM_JS(double, CanvasLineHeight, (int pixelSize), {
    return Module.sniperLineHeight(pixelSize);
});
// clang-format on

class CanvasTextRasterizer : public TextRasterizer {
public:
    bool Open(std::string&) override { return true; }

    bool Draw(const std::string& text, TextScript, TextFace face, int pixelSize, int wrapWidth,
              TextAlign align, TextImage& out) override {
        int width = 0, height = 0;
        void* drawn = CanvasDrawText(text.c_str(), face == TextFace::Mono, pixelSize, wrapWidth,
                                     static_cast<int>(align), &width, &height);
        if (!drawn) return false;
        const auto* pixels = static_cast<const uint32_t*>(drawn);
        out.width = width;
        out.height = height;
        out.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
        std::free(drawn);
        return true;
    }

    float Width(const std::string& line, TextScript, TextFace face, int pixelSize) override {
        return static_cast<float>(CanvasTextWidth(line.c_str(), face == TextFace::Mono, pixelSize));
    }

    float LineHeight(TextScript, TextFace, int pixelSize) override {
        return static_cast<float>(CanvasLineHeight(pixelSize));
    }
};

}  // namespace

std::unique_ptr<TextRasterizer> TextRasterizer::Create() {
    return std::make_unique<CanvasTextRasterizer>();
}
