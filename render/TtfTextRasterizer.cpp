#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "render/TextRasterizer.h"

namespace {

struct FontChoice {
    TextScript script;
    std::vector<const char*> files;
    const char* package;
    const char* what;
};

const std::vector<FontChoice>& FontChoices() {
    static const std::vector<FontChoice> choices = {
        {TextScript::Latin,
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
         "fonts-dejavu-core",
         "Latin"},
        {TextScript::Cjk,
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf"},
         "fonts-noto-cjk",
         "Chinese, Japanese and Korean"},
        {TextScript::Devanagari,
         {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoSansDevanagariUI-Regular.ttf"},
         "fonts-noto-core",
         "Devanagari"},
        {TextScript::Arabic,
         {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf"},
         "fonts-noto-core",
         "Arabic"},
    };
    return choices;
}

// Right-to-left shaping lays every glyph out from the right, numbers and Latin words too,
// so "500" would read "005": each run of ASCII letters and digits is reversed beforehand,
// which brings it back to reading order.
std::string ForRightToLeft(const std::string& text) {
    std::string out = text;
    const auto leftToRight = [](unsigned char c) { return c < 0x80 && std::isalnum(c); };
    for (size_t i = 0; i < out.size();) {
        if (!leftToRight(static_cast<unsigned char>(out[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < out.size() && leftToRight(static_cast<unsigned char>(out[end]))) ++end;
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i),
                     out.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return out;
}

// SDL2_ttf with DejaVu Sans for Latin and Cyrillic (and as the fallback), a Noto font for
// Chinese, Japanese and Korean, Devanagari or Arabic when installed.
class TtfTextRasterizer : public TextRasterizer {
public:
    ~TtfTextRasterizer() override {
        for (TTF_Font* font : fonts)
            if (font) TTF_CloseFont(font);
        if (mono) TTF_CloseFont(mono);
        if (opened) TTF_Quit();
    }

    bool Open(std::string& error) override {
        if (TTF_Init() != 0) {
            error = std::string("SDL2_ttf: ") + TTF_GetError();
            return false;
        }
        opened = true;
        for (const FontChoice& choice : FontChoices()) {
            for (const char* file : choice.files) {
                if (!std::filesystem::exists(file)) continue;
                TTF_Font* font = TTF_OpenFont(file, 16);
                if (!font) continue;
                if (choice.script == TextScript::Arabic) {
                    TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
                    TTF_SetFontScriptName(font, "Arab");
                }
                if (choice.script == TextScript::Devanagari) TTF_SetFontScriptName(font, "Deva");
                fonts[static_cast<size_t>(choice.script)] = font;
                break;
            }
        }
        if (!fonts[0]) {
            error = "DejaVu Sans not found (install fonts-dejavu-core)";
            return false;
        }
        // Ships with DejaVu Sans; without it figures keep the regular face.
        mono = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 16);
        return true;
    }

    float Width(const std::string& line, TextScript script, TextFace face, int pixelSize) override {
        if (!fonts[0] || line.empty()) return 0;
        TTF_Font* font = FontFor(script, face);
        TTF_SetFontSize(font, pixelSize);
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0;
    }

    float LineHeight(TextScript script, TextFace face, int pixelSize) override {
        if (!fonts[0]) return 0;
        TTF_Font* font = FontFor(script, face);
        TTF_SetFontSize(font, pixelSize);
        return static_cast<float>(TTF_FontLineSkip(font));
    }

    bool Draw(const std::string& text, TextScript script, TextFace face, int pixelSize,
              int wrapWidth, TextAlign align, TextImage& out) override {
        if (!fonts[0]) return false;
        TTF_Font* font = FontFor(script, face);
        TTF_SetFontSize(font, pixelSize);
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        const std::string shaped = script == TextScript::Arabic ? ForRightToLeft(text) : text;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            font, shaped.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!rendered) return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return false;
        out.width = rgba->w;
        out.height = rgba->h;
        out.pixels.assign(static_cast<size_t>(rgba->w) * rgba->h, 0);
        for (int row = 0; row < rgba->h; ++row) {
            const auto* line = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch);
            for (int col = 0; col < rgba->w; ++col)
                out.pixels[static_cast<size_t>(row) * rgba->w + col] =
                    (line[col] & 0xFF000000u) | 0x00FFFFFFu;
        }
        SDL_FreeSurface(rgba);
        return true;
    }

private:
    TTF_Font* FontFor(TextScript script, TextFace face) {
        if (face == TextFace::Mono && mono && script == TextScript::Latin) return mono;
        return FontFor(script);
    }
    TTF_Font* FontFor(TextScript script) {
        if (TTF_Font* font = fonts[static_cast<size_t>(script)]) return font;
        if (warned.insert(script).second) {
            for (const FontChoice& choice : FontChoices())
                if (choice.script == script)
                    std::fprintf(stderr,
                                 "sniper play: no font for %s text (install %s); it is drawn with "
                                 "DejaVu Sans\n",
                                 choice.what, choice.package);
        }
        return fonts[0];
    }

    std::array<TTF_Font*, 4> fonts{};  // by TextScript; null when not installed
    TTF_Font* mono = nullptr;
    std::set<TextScript> warned;
    bool opened = false;
};

}  // namespace

std::unique_ptr<TextRasterizer> TextRasterizer::Create() {
    return std::make_unique<TtfTextRasterizer>();
}
