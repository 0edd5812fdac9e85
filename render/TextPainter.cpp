#include "render/TextPainter.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/ui/Text.h"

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

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra == 0) {
        ++i;
        return lead;
    }
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

TextPainter::~TextPainter() {
    for (TTF_Font* font : fonts)
        if (font) TTF_CloseFont(font);
    if (mono) TTF_CloseFont(mono);
    if (opened) TTF_Quit();
}

bool TextPainter::Open(std::string& error) {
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
    // Ships with DejaVu Sans; without it figures keep the default font.
    mono = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 16);
    return true;
}

TextScript TextPainter::ScriptOf(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
            (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F))
            return TextScript::Cjk;
        if (c >= 0x0900 && c <= 0x097F) return TextScript::Devanagari;
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
            (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return TextScript::Arabic;
    }
    return TextScript::Latin;
}

TTF_Font* TextPainter::FontFor(TextScript script) {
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

TTF_Font* TextPainter::FontFor(std::string_view text, std::string_view font) {
    const TextScript script = ScriptOf(text);
    if (font == Text::kMonospaced && mono && script == TextScript::Latin) return mono;
    return FontFor(script);
}

const AtlasRegion* TextPainter::Region(UiBatch& batch, const std::string& text, int pixelSize,
                                       int wrapWidth, TextAlign align, std::string_view fontName) {
    if (text.empty() || pixelSize <= 0 || !fonts[0]) return nullptr;
    if (pixelSize > 300) pixelSize = 300;
    const std::string key = "text:" + std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) +
                            ":" + std::to_string(static_cast<int>(align)) + ":" +
                            std::string(fontName) + ":" + text;
    if (const AtlasRegion* found = batch.atlas().Find(key)) return found;
    TTF_Font* font = FontFor(text, fontName);
    TTF_SetFontSize(font, pixelSize);
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // Colour comes from the vertices: keep white and the glyph coverage.
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch);
        for (int col = 0; col < rgba->w; ++col)
            pixels[static_cast<size_t>(row) * rgba->w + col] =
                (line[col] & 0xFF000000u) | 0x00FFFFFFu;
    }
    const AtlasRegion* stored = batch.Store(key, rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return stored;
}

float TextPainter::Width(std::string_view line, int pixelSize, std::string_view fontName) {
    if (line.empty() || pixelSize <= 0 || !fonts[0]) return 0;
    std::string key = std::to_string(pixelSize) + ":" + std::string(fontName) + ":";
    key.append(line);
    if (auto found = widths.find(key); found != widths.end()) return found->second;
    TTF_Font* font = FontFor(line, fontName);
    TTF_SetFontSize(font, pixelSize);
    int w = 0, h = 0;
    const std::string text(line);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    if (widths.size() > 20000) widths.clear();
    return widths[key] = static_cast<float>(w);
}

float TextPainter::LineHeight(std::string_view text, int pixelSize, std::string_view fontName) {
    if (pixelSize <= 0 || !fonts[0]) return 0;
    TTF_Font* font = FontFor(text, fontName);
    TTF_SetFontSize(font, pixelSize);
    return static_cast<float>(TTF_FontLineSkip(font));
}
