#pragma once
// OverlayPanel: a screen of the front end's own that the overlay draws, described anew each
// frame by whoever owns it: a title, rows of a label, a value and buttons, a message line
// and buttons at the foot. While it is shown it is modal, like the exit dialog. Loose
// buttons are drawn at the drawable rectangles given, over the game's UI, without
// blocking it.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

struct OverlayPanelButton {
    std::string label;
    std::function<void()> action;
    bool selected = false;  // drawn as the current choice (a binding being changed)
};

struct OverlayPanelRow {
    std::string label, value;
    std::vector<OverlayPanelButton> buttons;
};

struct OverlayPanel {
    std::string title;
    std::vector<OverlayPanelRow> rows;
    std::string message;
    std::vector<OverlayPanelButton> footer;
};

struct OverlayLooseButton {
    Rect rect;  // drawable pixels
    OverlayPanelButton button;
};
