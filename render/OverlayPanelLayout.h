#pragma once
// OverlayPanelLayout: where the pieces of an OverlayPanel go on a drawable of a given size:
// the veil over the game, the box, the title, each row's label, value and buttons, the
// message and the footer's buttons, in drawing order. The overlay draws these pieces and the
// layout check inspects the same ones.
#include <string>
#include <vector>

#include "platform/ui/Rect.h"
#include "render/OverlayPanel.h"
#include "render/TextRasterizer.h"

struct OverlayPiece {
    enum class Kind { Veil, Box, Label, Button };
    Kind kind = Kind::Label;
    std::string name;  // what it is, for a fault report ("Controls row 3 value")
    Rect rect;         // drawable pixels, origin bottom-left
    std::string text;
    int pixelSize = 0;
    TextAlign align = TextAlign::Center;
    bool message = false;                        // the message line (drawn in red)
    const OverlayPanelButton* button = nullptr;  // a Button's, in the panel laid out
};

class OverlayPanelLayout {
public:
    // The panel sits between the banners on screen, whose area it keeps clear.
    static std::vector<OverlayPiece> Lay(const OverlayPanel& panel, float width, float height,
                                         const std::vector<Rect>& banners);
    // The text size of a loose button's label on a drawable this tall.
    static int LooseButtonPixels(float height);
};
