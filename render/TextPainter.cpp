/*
 * Draws labels into the UI atlas and measures them, choosing the rasterizer's font by the script
 * found in the text and the face by the font name. Region rasterizes only when the atlas has no
 * entry under its key, and Width keeps its own cache of results. Open must succeed first: until
 * then Region returns null and both measures are 0.
 */
#include "render/TextPainter.h"

#include "platform/ui/Text.h"

namespace {

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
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
    // The mask keeps the lead's payload bits. For E3 81 82, extra is 2 and the lead gives 3; the
    // next bytes make it 0xC1, then 0x3042, which ScriptOf takes as Cjk.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // possible lead.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

TextPainter::TextPainter() : raster(TextRasterizer::Create()) {}

TextPainter::~TextPainter() = default;

bool TextPainter::Open(std::string& error) {
    opened = raster->Open(error);
    return opened;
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

TextFace TextPainter::FaceOf(std::string_view font) {
    return font == Text::kMonospaced ? TextFace::Mono : TextFace::Regular;
}

const AtlasRegion* TextPainter::Region(UiBatch& batch, const std::string& text, int pixelSize,
                                       int wrapWidth, TextAlign align, std::string_view font) {
    if (text.empty() || pixelSize <= 0 || !opened) return nullptr;
    // Capped before the key is built, so sizes 300 and 400 share one atlas entry.
    if (pixelSize > 300) pixelSize = 300;
    // The key holds all that changes the pixels: "Play" at 24, unwrapped, centred and with no font
    // name is "text:24:0:1::Play".
    const std::string key = "text:" + std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) +
                            ":" + std::to_string(static_cast<int>(align)) + ":" +
                            std::string(font) + ":" + text;
    if (const AtlasRegion* found = batch.atlas().Find(key)) return found;
    TextImage image;
    if (!raster->Draw(text, ScriptOf(text), FaceOf(font), pixelSize, wrapWidth, align, image))
        return nullptr;
    return batch.Store(key, image.width, image.height, image.pixels.data());
}

float TextPainter::Width(std::string_view line, int pixelSize, std::string_view font) {
    if (line.empty() || pixelSize <= 0 || !opened) return 0;
    std::string key = std::to_string(pixelSize) + ":" + std::string(font) + ":";
    key.append(line);
    if (auto found = widths.find(key); found != widths.end()) return found->second;
    // Keeps changing labels from growing the cache without end; clearing it only costs measuring
    // again.
    if (widths.size() > 20000) widths.clear();
    const std::string text(line);
    return widths[key] = raster->Width(text, ScriptOf(text), FaceOf(font), pixelSize);
}

float TextPainter::LineHeight(std::string_view text, int pixelSize, std::string_view font) {
    if (pixelSize <= 0 || !opened) return 0;
    return raster->LineHeight(ScriptOf(text), FaceOf(font), pixelSize);
}
