#pragma once
// OverlayView: what the front end draws over or under the game's own UI, from engine state:
//  - under the canvases, the scope while zoomed: black outside a circle, a dark ring and
//    thin cross lines;
//  - over them, the simulated ads as what they are: each banner on screen as a labelled
//    test banner (a 320x50 banner, a 300x250 medium rectangle) at its position, and a
//    full-screen interstitial or rewarded video with its countdown and a close button;
//  - the plug-in's toast (bottom centre) and exit dialog (Exit / Cancel);
//  - a notice of the front end's (a damaged save or settings file set aside) with "OK".
// Sizes in density-independent pixels are scaled by the drawable height over 720.
//
// The overlay takes the pointer before the game's UI: its buttons act on the services
// (closing a rewarded video before its countdown ends earns nothing), a full-screen ad or
// the exit dialog swallows every other press, a banner press is a banner click.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "render/OverlayPanel.h"
#include "render/UiView.h"

class OverlayView {
public:
    explicit OverlayView(UiView& ui) : ui(ui) {}

    void DrawScope(float width, float height);
    // Draws the ads, the toast and the dialog, and records their buttons.
    void DrawServices(float width, float height);
    // A press at a drawable point: true when the overlay took it.
    bool Press(Vector2 point);
    // A full-screen ad or the exit dialog is up (the game gets no pointer or look input).
    bool Modal() const { return modal; }
    // The rectangles of the buttons drawn last, for a pad's focus.
    std::vector<Rect> ButtonRects() const;
    // A notice over the game (one entry a paragraph) until its "OK" is pressed; empty hides.
    void SetNotice(std::vector<std::string> lines) { notice = std::move(lines); }
    // Adds a paragraph to the notice, showing it again if it was closed.
    void AddNotice(std::string paragraph) { notice.push_back(std::move(paragraph)); }
    // A frame drawn around this rectangle over everything (a pad's focus), or none.
    void SetHighlight(std::optional<Rect> rect) { highlight = rect; }
    // The front end's own screen (none when empty) and loose buttons, drawn from the next
    // DrawServices on.
    void SetPanel(std::optional<OverlayPanel> shown) { panel = std::move(shown); }
    void SetLooseButtons(std::vector<OverlayLooseButton> shown) { loose = std::move(shown); }

private:
    struct Button {
        Rect rect;
        std::function<void()> action;
    };
    void DrawBanners(float width, float height, float dp);
    void DrawFullScreen(float width, float height, float dp);
    void DrawToast(float width, float height, float dp);
    void DrawExitDialog(float width, float height, float dp);
    void DrawHighlight(float dp);
    void DrawNotice(float width, float height, float dp);
    void DrawLooseButtons(float height);
    void DrawPanel(float width, float height);
    void Panel(const Rect& rect, Color fill, Color border, float borderWidth);
    void AddButton(const Rect& rect, const std::string& label, Color fill, int textSize,
                   std::function<void()> action);

    UiView& ui;
    std::vector<Button> buttons;
    std::vector<Rect> blockers;  // banners: a press there is theirs
    bool modal = false;
    std::optional<Rect> highlight;
    std::vector<std::string> notice;
    std::optional<OverlayPanel> panel;
    std::vector<OverlayLooseButton> loose;
};
