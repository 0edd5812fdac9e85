/*
 * Breaks a label into lines and picks the pixel size at which they fit. Fit calls Wrap for each
 * size it tries; Wrap splits at line breaks and hands each paragraph to WrapParagraph, which fills
 * lines from Pieces, and Measure works out the size of the block. Lay sits on top: it fits the
 * whole label or each column and places the results with BlockIn. The string views from Pieces and
 * Columns point into the caller's text, which must outlive them.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace {

// The code point starting at `i` and its length in bytes (malformed bytes count as one).
char32_t CodePointAt(std::string_view s, size_t i, size_t& length) {
    // Plain char may be signed, so the byte is made unsigned before the comparisons and shifts.
    const auto lead = static_cast<unsigned char>(s[i]);
    length = lead < 0x80         ? 1
             : (lead >> 5) == 6  ? 2
             : (lead >> 4) == 14 ? 3
             : (lead >> 3) == 30 ? 4
                                 : 1;
    // A sequence cut off by the end of the text counts as one byte, so the loop below stays inside
    // the view.
    if (i + length > s.size()) length = 1;
    if (length == 1) return lead;
    char32_t cp = lead & (0x3F >> length);
    for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Chinese, Japanese and Korean text may break between any two characters.
bool BreaksAround(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF);
}

// The text cut into pieces that may start a line: a word with the spaces after it, or one
// CJK character.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0, i = 0;
    bool inSpaces = false;
    auto cut = [&](size_t at) {
        // Empty pieces are skipped, and the pieces joined give back the text: "ab  cd" becomes "ab
        // " and "cd".
        if (at > start) pieces.push_back(text.substr(start, at - start));
        start = at;
    };
    while (i < text.size()) {
        size_t length = 1;
        const char32_t c = CodePointAt(text, i, length);
        if (c == ' ') {
            inSpaces = true;
        } else {
            if (inSpaces || BreaksAround(c)) cut(i);
            inSpaces = false;
            if (BreaksAround(c)) {
                i += length;
                cut(i);
                continue;
            }
        }
        i += length;
    }
    cut(text.size());
    return pieces;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// An empty paragraph has no pieces but still adds one empty line, so blank lines keep their height
// in the block.
void WrapParagraph(std::string_view paragraph, float maxWidth, int pixelSize, TextMeasure& measure,
                   std::string_view font, std::vector<std::string>& lines) {
    std::string line;
    for (std::string_view piece : Pieces(paragraph)) {
        const std::string candidate = line + std::string(piece);
        // The width is taken without trailing spaces, so the space at a break cannot push a word
        // over the limit. The test for an empty line lets a word that is too long stand alone. At
        // 10 pixels a character and a limit of 50, "ab cd ef" gives "ab cd" and "ef".
        if (!line.empty() && measure.Width(TrimEnd(candidate), pixelSize, font) > maxWidth) {
            lines.emplace_back(TrimEnd(line));
            line = std::string(piece);
        } else {
            line = candidate;
        }
    }
    // A line that is only spaces is kept as written (a label of spaces draws nothing).
    lines.emplace_back(TrimEnd(line).empty() ? line : std::string(TrimEnd(line)));
}

FittedText Measure(std::vector<std::string> lines, int pixelSize, TextMeasure& measure,
                   std::string_view text, std::string_view font) {
    FittedText fitted;
    fitted.pixelSize = pixelSize;
    float width = 0;
    for (const std::string& line : lines)
        width = std::max(width, measure.Width(line, pixelSize, font));
    fitted.size = {width,
                   measure.LineHeight(text, pixelSize, font) * static_cast<float>(lines.size())};
    fitted.lines = std::move(lines);
    return fitted;
}

}  // namespace

int TextFit::MinimumPixels(int askedPixels) {
    // Half is rounded up and the asked size caps the result: 40 gives 20, 14 gives 10 and 8 stays
    // 8.
    return std::min(askedPixels, std::max(kMinimumPixels, (askedPixels + 1) / 2));
}

int TextFit::PixelsFor(int fontSize, float canvasScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale)));
}

Rect TextFit::BlockIn(const Rect& rect, Vector2 size, TextAnchor alignment) {
    // Relies on the order of TextAnchor: the remainder by 3 is the column and the quotient is the
    // row, so MiddleRight, which is 5, comes out as right and middle.
    const int anchor = static_cast<int>(alignment);
    const float x = anchor % 3 == 0   ? rect.x
                    : anchor % 3 == 1 ? rect.x + (rect.width - size.x) / 2
                                      : rect.xMax() - size.x;
    // Upper rows sit at the top of the rectangle (y up), lower rows at the bottom.
    const float vertical = anchor / 3 == 0 ? 1.0f : anchor / 3 == 1 ? 0.5f : 0.0f;
    const float y = rect.y + (rect.height - size.y) * vertical;
    return {std::round(x), std::round(y), size.x, size.y};
}

std::vector<std::string> TextFit::Wrap(std::string_view text, float maxWidth, int pixelSize,
                                       TextMeasure& measure, std::string_view font) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start),
                      maxWidth, pixelSize, measure, font, lines);
        // Checked after wrapping, so text that ends in a line break gets a last empty line, and
        // empty text still gets one line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

FittedText TextFit::Fit(std::string_view text, Vector2 box, int askedPixels, TextMeasure& measure,
                        std::string_view font) {
    const auto at = [&](int pixels) {
        FittedText fitted =
            Measure(Wrap(text, box.x, pixels, measure, font), pixels, measure, text, font);
        // Half a pixel of slack: rounding in the font's metrics is not an overflow.
        fitted.fits = fitted.size.x <= box.x + 0.5f && fitted.size.y <= box.y + 0.5f;
        return fitted;
    };
    FittedText best = at(askedPixels);
    if (best.fits || text.empty()) return best;
    // Larger sizes never fit better, so the largest size that fits is found by halving.
    int low = MinimumPixels(askedPixels), high = askedPixels - 1;
    FittedText smallest = at(low);
    // Too big even at the minimum: returned at that size with fits false.
    if (!smallest.fits) return smallest;
    best = smallest;
    while (low < high) {
        // Rounded up so that middle is above low and the loop ends: 20 and 21 give 21, where
        // rounding down would try 20 forever. Throughout the loop best holds the fit at low.
        const int middle = (low + high + 1) / 2;
        FittedText tried = at(middle);
        if (tried.fits) {
            best = std::move(tried);
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

std::vector<std::string_view> TextFit::Columns(std::string_view text) {
    std::vector<std::string_view> columns;
    size_t start = 0;
    while (start < text.size()) {
        size_t run = text.find("  ", start);
        if (run == std::string_view::npos) run = text.size();
        if (run > start) columns.push_back(text.substr(start, run - start));
        // Skips the whole run, however long, so "Gold   120" gives "Gold" and "120"; a single
        // space between words stays inside its column.
        start = text.find_first_not_of(' ', run);
        if (start == std::string_view::npos) break;
    }
    return columns;
}

std::vector<PlacedText> TextFit::Lay(std::string_view text, const Rect& rect, int askedPixels,
                                     TextAnchor alignment, bool columns, TextMeasure& measure,
                                     std::string_view font) {
    const std::vector<std::string_view> split =
        columns ? Columns(text) : std::vector<std::string_view>{};
    if (split.size() < 2) {
        FittedText fitted = Fit(text, rect.size(), askedPixels, measure, font);
        const Rect block = BlockIn(rect, fitted.size, alignment);
        return {{std::move(fitted), alignment, block}};
    }
    // The share only limits how wide a column may be; the blocks are placed in the whole
    // rectangle.
    const Vector2 share{rect.width / static_cast<float>(split.size()), rect.height};
    // The first pass finds the smallest size among the columns' own fits; the second pass below
    // starts each column from it.
    int pixels = askedPixels;
    for (std::string_view column : split)
        pixels = std::min(pixels, Fit(column, share, askedPixels, measure, font).pixelSize);
    // The row of the label's alignment: 0, 3 or 6 are its left anchors.
    const int row = static_cast<int>(alignment) / 3 * 3;
    std::vector<PlacedText> placed;
    for (size_t i = 0; i < split.size(); ++i) {
        // With three columns in a middle row the anchors come out as 3, 4 and 5: left, centre and
        // right. Two columns have no centre one.
        const int side = i == 0 ? 0 : i + 1 == split.size() ? 2 : 1;
        const auto anchor = static_cast<TextAnchor>(row + side);
        FittedText fitted = Fit(split[i], share, pixels, measure, font);
        const Rect block = BlockIn(rect, fitted.size, anchor);
        placed.push_back({std::move(fitted), anchor, block});
    }
    return placed;
}
