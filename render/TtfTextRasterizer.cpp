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

// The next code point of UTF-8 text from `i` on (a broken byte stands for itself).
uint32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 1;
    if (length == 1 || i + length > text.size()) return byte(i++);
    uint32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    i += length;
    return c;
}

// Copies a rendered surface's coverage into the image at (x, y).
void Blit(SDL_Surface* surface, int x, int y, TextImage& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return;
    for (int row = 0; row < rgba->h && y + row < out.height; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch);
        for (int col = 0; col < rgba->w && x + col < out.width; ++col)
            out.pixels[static_cast<size_t>(y + row) * out.width + x + col] =
                (line[col] & 0xFF000000u) | 0x00FFFFFFu;
    }
    SDL_FreeSurface(rgba);
}

// SDL2_ttf with DejaVu Sans for Latin and Cyrillic (and as the fallback), a Noto font for
// Chinese, Japanese and Korean, Devanagari or Arabic when installed. The Devanagari and
// Arabic fonts have no Latin letters: a line of theirs with some (a key name in a Hindi
// label) is drawn in runs, what the script's font lacks in DejaVu Sans.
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
        float width = 0;
        for (const Run& run : Runs(line, font)) {
            TTF_SetFontSize(run.font, pixelSize);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0)
                width += static_cast<float>(w);
        }
        return width;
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
        if (text.find('\n') == std::string::npos) {
            const std::vector<Run> runs = Runs(text, font);
            if (runs.size() > 1 && (wrapWidth <= 0 || Width(text, script, face, pixelSize) <=
                                                          static_cast<float>(wrapWidth)))
                return DrawRuns(runs, script == TextScript::Arabic, pixelSize, out);
        }
        TTF_SetFontSize(font, pixelSize);
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        const std::string shaped = script == TextScript::Arabic ? ForRightToLeft(text) : text;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            font, shaped.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!rendered) return false;
        out.width = rendered->w;
        out.height = rendered->h;
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        Blit(rendered, 0, 0, out);
        SDL_FreeSurface(rendered);
        return true;
    }

private:
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    // The line cut where the font changes: characters `font` lacks go to DejaVu Sans, and
    // the spaces and marks between two of those runs with them ("left ctrl, c" stays one).
    std::vector<Run> Runs(const std::string& line, TTF_Font* font) const {
        if (font == fonts[0]) return {{font, line}};
        std::vector<Run> runs;
        for (size_t i = 0; i < line.size();) {
            const size_t start = i;
            const uint32_t c = NextCodePoint(line, i);
            TTF_Font* use = TTF_GlyphIsProvided32(font, c) ? font : fonts[0];
            if (runs.empty() || runs.back().font != use) runs.push_back({use, {}});
            runs.back().text.append(line, start, i - start);
        }
        for (size_t i = 1; i + 1 < runs.size();) {
            if (runs[i - 1].font == fonts[0] && IsNeutral(runs[i].text) &&
                runs[i + 1].font == fonts[0]) {
                runs[i - 1].text += runs[i].text + runs[i + 1].text;
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i),
                           runs.begin() + static_cast<std::ptrdiff_t>(i + 2));
            } else {
                ++i;
            }
        }
        return runs;
    }
    // Only ASCII spaces, marks and figures: no direction of its own.
    static bool IsNeutral(const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x80 && !std::isalpha(byte);
        });
    }
    // A right-to-left line unless it starts with a word of the fallback's (Latin).
    bool StartsRightToLeft(const std::vector<Run>& runs) const {
        for (const Run& run : runs)
            if (!IsNeutral(run.text)) return run.font != fonts[0];
        return true;
    }
    // One line of runs side by side on a common baseline; in right-to-left text the runs
    // of that script's font are shaped right to left, and a line that starts with one has
    // its last run leftmost.
    bool DrawRuns(std::vector<Run> runs, bool rightToLeft, int pixelSize, TextImage& out) {
        if (rightToLeft && StartsRightToLeft(runs)) std::reverse(runs.begin(), runs.end());
        std::vector<SDL_Surface*> drawn;
        int width = 0, ascent = 0, descent = 0;
        for (const Run& run : runs) {
            TTF_SetFontSize(run.font, pixelSize);
            const std::string shaped =
                rightToLeft && run.font != fonts[0] ? ForRightToLeft(run.text) : run.text;
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(run.font, shaped.c_str(), {255, 255, 255, 255});
            drawn.push_back(surface);
            if (!surface) continue;
            width += surface->w;
            ascent = std::max(ascent, TTF_FontAscent(run.font));
            descent = std::max(descent, surface->h - TTF_FontAscent(run.font));
        }
        out.width = width;
        out.height = ascent + descent;
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        int x = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (!drawn[i]) continue;
            Blit(drawn[i], x, ascent - TTF_FontAscent(runs[i].font), out);
            x += drawn[i]->w;
            SDL_FreeSurface(drawn[i]);
        }
        return width > 0;
    }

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
