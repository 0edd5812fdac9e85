/*
 * Computes the rectangles of a modal panel from its rows, the drawable's size and the banners on
 * it. It finds the free band between the banners, sizes the lines to fit it, centres the box there
 * and then walks y down from the title to the footer. Pieces are appended back to front, so
 * drawing them in order is enough.
 */
#include "render/OverlayPanelLayout.h"

#include <algorithm>

#include "platform/services/BannerPlacement.h"

namespace {

using Kind = OverlayPiece::Kind;

OverlayPiece Piece(Kind kind, std::string name, const Rect& rect, std::string text = {},
                   int pixelSize = 0, TextAlign align = TextAlign::Center) {
    OverlayPiece piece;
    piece.kind = kind;
    piece.name = std::move(name);
    piece.rect = rect;
    piece.text = std::move(text);
    piece.pixelSize = pixelSize;
    piece.align = align;
    return piece;
}

}  // namespace

// The button pointers in the result refer to elements of `panel`, so the panel must outlive the
// pieces and its button lists must not change meanwhile.
std::vector<OverlayPiece> OverlayPanelLayout::Lay(const OverlayPanel& panel, float w, float h,
                                                  const std::vector<Rect>& banners) {
    const float dp = BannerPlacement::DensityOf(h);
    std::vector<OverlayPiece> pieces;
    pieces.push_back(Piece(Kind::Veil, panel.title + " veil", {0, 0, w, h}));
    // The band between the banners: a banner stays in sight over a modal screen.
    float bottom = 0, top = h;
    // y grows upwards. A banner centred above the middle lowers the band's top, another raises its
    // bottom; with several, the one reaching furthest in counts. Without banners the band is the
    // full height.
    for (const Rect& banner : banners) {
        if (banner.center().y > h / 2)
            top = std::min(top, banner.yMin());
        else
            bottom = std::max(bottom, banner.yMax());
    }
    const float band = top - bottom, margin = std::min(h * 0.02f, 8 * dp);
    // Lines: the title, the rows, then the message with the footer's buttons. They get
    // shorter when the band cannot hold them all at their full height.
    const float lines = static_cast<float>(panel.rows.size() + 2);
    const float gap = 1.5f * dp, pad = 8 * dp;
    // What is left of the band after margins, padding and gaps is shared equally. With dp 1,
    // margin 8, a band of 200 and 5 rows there are 7 lines: (200 - 16 - 16 - 9) / 7 = 22.7, below
    // the full 26, and the box comes to 184, the band less its margins.
    const float rowHeight =
        std::min(26 * dp, (band - 2 * margin - 2 * pad - (lines - 1) * gap) / lines);
    const float pw = std::min(w * 0.94f, 760 * dp);
    const float ph = lines * rowHeight + (lines - 1) * gap + 2 * pad;
    const Rect box{(w - pw) / 2, bottom + (band - ph) / 2, pw, ph};
    pieces.push_back(Piece(Kind::Box, panel.title + " box", box));
    float y = box.yMax() - pad - rowHeight;
    // Text follows the line height down, so it shrinks together with the rows.
    const int text = static_cast<int>(std::min(13 * dp, rowHeight * 0.5f));
    pieces.push_back(Piece(Kind::Label, panel.title + " title", {box.x, y, pw, rowHeight},
                           panel.title, static_cast<int>(std::min(22 * dp, rowHeight * 0.85f))));
    const float labelX = box.x + 20 * dp, valueX = box.x + pw * 0.38f;
    const float buttonW = 84 * dp, buttonsX = box.xMax() - 20 * dp;
    for (size_t i = 0; i < panel.rows.size(); ++i) {
        const OverlayPanelRow& row = panel.rows[i];
        const std::string name = panel.title + " row " + std::to_string(i + 1) + " ";
        y -= rowHeight + gap;
        // Row buttons are packed to the right: with dp 1, two of them start 2 * 85.5 = 171 left of
        // buttonsX. The value ends a gap before x, so it gets more room when a row has fewer
        // buttons.
        float x = buttonsX - row.buttons.size() * (buttonW + gap);
        pieces.push_back(Piece(Kind::Label, name + "label",
                               {labelX, y, valueX - labelX - gap, rowHeight}, row.label, text,
                               TextAlign::Left));
        pieces.push_back(Piece(Kind::Label, name + "value",
                               {valueX, y, x - valueX - gap, rowHeight}, row.value, text,
                               TextAlign::Left));
        for (const OverlayPanelButton& b : row.buttons) {
            pieces.push_back(Piece(Kind::Button, name + "button \"" + b.label + "\"",
                                   {x, y, buttonW, rowHeight}, b.label, text));
            // b is a reference into the panel, so this address stays good after the loop.
            pieces.back().button = &b;
            x += buttonW + gap;
        }
    }
    // The footer's buttons at the right of the last line, the message left of them.
    y -= rowHeight + gap;
    const float footW = 150 * dp;
    // The added gap makes the last footer button end exactly at buttonsX. With no buttons the
    // message takes the width up to there, less one gap.
    float x = buttonsX - panel.footer.size() * (footW + gap) + gap;
    pieces.push_back(Piece(Kind::Label, panel.title + " message",
                           {labelX, y, x - labelX - 2 * gap, rowHeight}, panel.message, text,
                           TextAlign::Left));
    pieces.back().message = true;
    for (const OverlayPanelButton& b : panel.footer) {
        pieces.push_back(Piece(Kind::Button, panel.title + " button \"" + b.label + "\"",
                               {x, y, footW, rowHeight}, b.label, text));
        pieces.back().button = &b;
        x += footW + gap;
    }
    return pieces;
}

// Shares the panel's density measure, so loose buttons scale with the drawable's height as the
// panel does.
int OverlayPanelLayout::LooseButtonPixels(float height) {
    return static_cast<int>(16 * BannerPlacement::DensityOf(height));
}
