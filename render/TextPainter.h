#pragma once
// TextPainter: labels through SDL2_ttf. DejaVu Sans draws Latin and Cyrillic (and is the
// fallback for everything), DejaVu Sans Mono the Latin labels whose font is
// Text::kMonospaced (figures that must line up); a Noto font draws Chinese, Japanese and Korean,
// Devanagari or Arabic text when one is installed (fonts-noto-cjk, fonts-noto-core), picked by the
// first character of such a script in the string. When the font a string needs is missing, it is
// drawn with DejaVu and one warning names the package to install. Each string is rendered
// once per size and wrap width into the UI atlas and drawn from there.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/TextFit.h"
#include "render/UiBatch.h"

typedef struct _TTF_Font TTF_Font;

enum class TextScript { Latin, Cjk, Devanagari, Arabic };

enum class TextAlign { Left, Center, Right };

class TextPainter : public TextMeasure {
public:
    TextPainter() = default;
    ~TextPainter() override;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Opens the fonts; false with `error` when SDL2_ttf or DejaVu Sans is unavailable.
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
    TTF_Font* FontFor(TextScript script);
    // The font for that text: the script's, or the monospaced one for Latin text asking it.
    TTF_Font* FontFor(std::string_view text, std::string_view font);

    std::array<TTF_Font*, 4> fonts{};  // by TextScript; null when not installed
    TTF_Font* mono = nullptr;
    std::set<TextScript> warned;
    std::unordered_map<std::string, float> widths;
    bool opened = false;
};
