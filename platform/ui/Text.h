#pragma once
// Text: a label drawn in its rectangle.
#include <string>

#include "platform/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    COMPONENT(Text)
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // empty: the front end's default font
    // The font name for figures that must line up: every digit as wide as the others.
    static constexpr const char* kMonospaced = "mono";
    // Drawn as columns at its runs of two or more spaces (TextFit::Lay): the first column at
    // the rectangle's left edge, the last at its right edge, so figures padded with spaces
    // line up from row to row whatever the padding.
    bool columns = false;

    // Bound as "SetText" so scenes and scripts can write a label.
    void SetText(std::string value) { text = std::move(value); }
};
