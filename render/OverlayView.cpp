/*
 * Draws what lies above the game's own UI: the scope, simulated ads, toasts, dialogs, the front
 * end's panel and notices, and routes presses to them. DrawServices rebuilds the buttons, the
 * banner areas and the modal flag each time it runs, and Press answers from those lists, so a
 * press is judged by what was last drawn. Button actions are stored as closures and run only from
 * Press. DrawScope stands apart and registers nothing.
 */
#include "render/OverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "platform/services/BannerPlacement.h"
#include "platform/services/NativeUtilsEmulator.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "render/IconPainter.h"
#include "render/OverlayPanelLayout.h"

namespace {

const Color kInk{0.08f, 0.08f, 0.1f, 1};
const Color kAdYellow{1.0f, 0.86f, 0.35f, 1};

// Null means there is nothing to draw or click: either no ads service is registered or its network
// is not the simulated one, which shows up as the logic_error caught here.
SimulatedAdNetwork* Simulation() {
    auto* service = Engine::Current().FindModule<AdsService>();
    if (!service) return nullptr;
    try {
        return &service->Simulation();
    } catch (const std::logic_error&) {
        return nullptr;  // a real network draws its own ads
    }
}

}  // namespace

// The border is a full rectangle with the fill laid over it, inset by b on each side. A
// translucent fill would therefore show the border's colour through it.
void OverlayView::Panel(const Rect& r, Color fill, Color border, float b) {
    UiBatch& batch = ui.Batch();
    batch.Quad(r, batch.atlas().White(), border);
    batch.Quad({r.x + b, r.y + b, r.width - 2 * b, r.height - 2 * b}, batch.atlas().White(), fill);
}

// Drawing and registering happen together, so the order of calls is both the paint order and, read
// backwards, the order in which Press tests the buttons.
void OverlayView::AddButton(const Rect& r, const std::string& label, Color fill, int textSize,
                            std::function<void()> action) {
    Panel(r, fill, kInk, 2);
    ui.Label(label, r, textSize, kInk, TextAlign::Center);
    buttons.push_back({r, std::move(action)});
}

// The lens is a centred square, 92% of the shorter side. At 1920 x 1080 it is 993.6 wide and
// starts at x = 463.2; the four bars fill the rest and the mask rounds off the square's corners.
void OverlayView::DrawScope(float w, float h) {
    UiBatch& batch = ui.Batch();
    const AtlasRegion white = batch.atlas().White();
    const float side = std::min(w, h) * 0.92f;
    const Rect lens{(w - side) / 2, (h - side) / 2, side, side};
    const Color black{0, 0, 0, 1};
    // Black around the lens, reaching a little into it so no filtered edge shows through,
    // then the lens's own dark edge.
    const float o = 2;
    batch.Quad({0, 0, lens.x + o, h}, white, black);
    batch.Quad({lens.xMax() - o, 0, w - lens.xMax() + o, h}, white, black);
    batch.Quad({lens.x, 0, side, lens.y + o}, white, black);
    batch.Quad({lens.x, lens.yMax() - o, side, h - lens.yMax() + o}, white, black);
    if (const AtlasRegion* mask = ui.Icon(IconShape::ScopeMask)) batch.Quad(lens, *mask, black);
    if (const AtlasRegion* ring = ui.Icon(IconShape::ScopeRing))
        batch.Quad(lens, *ring, {0.05f, 0.05f, 0.05f, 1});
    // Two pixels at a height of 1080 and never below one, so the hairlines do not vanish on a
    // small drawable.
    const float line = std::max(1.0f, std::round(h / 540));
    const Vector2 c = lens.center();
    batch.Quad({lens.x, c.y - line / 2, side, line}, white, {0, 0, 0, 0.85f});
    batch.Quad({c.x - line / 2, lens.y, line, side}, white, {0, 0, 0, 0.85f});
}

// Banners go first because DrawPanel lays its box out between the areas they record. Later items
// paint over earlier ones, and the highlight comes last so that nothing covers it.
void OverlayView::DrawServices(float w, float h) {
    buttons.clear();
    blockers.clear();
    modal = false;
    const float dp = BannerPlacement::DensityOf(h);
    DrawBanners(w, h, dp);
    DrawFullScreen(w, h, dp);
    DrawToast(w, h, dp);
    DrawLooseButtons(h);
    DrawPanel(w, h);
    DrawExitDialog(w, h, dp);
    DrawNotice(w, h, dp);
    DrawHighlight(dp);
}

void OverlayView::DrawLooseButtons(float height) {
    for (const OverlayLooseButton& b : loose)
        AddButton(b.rect, b.button.label, {0.93f, 0.55f, 0.15f, 1},
                  OverlayPanelLayout::LooseButtonPixels(height), b.button.action);
}

// Setting modal makes Press swallow a press that hits no button, even outside the box.
void OverlayView::DrawPanel(float w, float h) {
    if (!panel) return;
    modal = true;
    UiBatch& batch = ui.Batch();
    const Color grey{0.85f, 0.85f, 0.85f, 1}, chosen{1, 0.8f, 0.1f, 1};
    // At this point blockers holds just the banners drawn in this pass, which is what the layout
    // expects.
    for (const OverlayPiece& piece : OverlayPanelLayout::Lay(*panel, w, h, blockers)) {
        switch (piece.kind) {
            case OverlayPiece::Kind::Veil:
                batch.Quad(piece.rect, batch.atlas().White(), {0, 0, 0, 0.6f});
                break;
            case OverlayPiece::Kind::Box:
                Panel(piece.rect, {0.97f, 0.97f, 0.97f, 1}, kInk, 2);
                break;
            case OverlayPiece::Kind::Label:
                ui.Label(piece.text, piece.rect, piece.pixelSize,
                         piece.message ? Color{0.7f, 0.1f, 0.1f, 1} : kInk, piece.align);
                break;
            case OverlayPiece::Kind::Button:
                // AddButton takes the action by value, so the stored copy does not depend on the
                // temporary list of pieces.
                AddButton(piece.rect, piece.text, piece.button->selected ? chosen : grey,
                          piece.pixelSize, piece.button->action);
                break;
        }
    }
}

// In drawing order, so the last rectangle is the topmost.
std::vector<Rect> OverlayView::ButtonRects() const {
    std::vector<Rect> rects;
    for (const Button& button : buttons) rects.push_back(button.rect);
    return rects;
}

// Four bars form a hollow frame, leaving the button itself visible. The frame grows by o + t on
// each side: with dp 1 that is 7, so a button 100 wide gets a frame 114 wide.
void OverlayView::DrawHighlight(float dp) {
    if (!highlight) return;
    UiBatch& batch = ui.Batch();
    const Rect& r = *highlight;
    const float t = 4 * dp, o = 3 * dp;  // thickness, gap outside the button
    const Rect outer{r.x - o - t, r.y - o - t, r.width + 2 * (o + t), r.height + 2 * (o + t)};
    const Color gold{1, 0.8f, 0.1f, 1};
    const AtlasRegion white = batch.atlas().White();
    batch.Quad({outer.x, outer.y, outer.width, t}, white, gold);
    batch.Quad({outer.x, outer.yMax() - t, outer.width, t}, white, gold);
    batch.Quad({outer.x, outer.y, t, outer.height}, white, gold);
    batch.Quad({outer.xMax() - t, outer.y, t, outer.height}, white, gold);
}

// Each banner shown is also recorded as a blocker, which keeps presses on it from reaching the
// game and makes them count as ad clicks.
void OverlayView::DrawBanners(float w, float h, float dp) {
    SimulatedAdNetwork* ads = Simulation();
    if (!ads) return;
    for (const BannerOnScreen& banner : ads->Banners()) {
        if (!banner.shown) continue;
        const Rect r = BannerPlacement::ScreenRect(banner.size, banner.position, w, h);
        Panel(r, kAdYellow, kInk, std::max(1.0f, dp));
        const bool large = banner.size.height > 100;
        const std::string title = large ? "Test Ad - Medium Rectangle" : "Test Ad - Banner";
        // The title takes the upper 55% of the banner and the unit name the lower 45%, so the two
        // lines cannot overlap.
        ui.Label(title, {r.x, r.y + r.height * 0.45f, r.width, r.height * 0.55f},
                 static_cast<int>(14 * dp), kInk, TextAlign::Center);
        ui.Label(banner.unit, {r.x + 4, r.y, r.width - 8, r.height * 0.45f},
                 static_cast<int>(9 * dp), {0.25f, 0.25f, 0.25f, 1}, TextAlign::Center);
        blockers.push_back(r);
    }
}

// The backdrop is opaque and covers the banners drawn before it. Besides painting, it sets modal,
// so a press away from the buttons does nothing.
void OverlayView::DrawFullScreen(float w, float h, float dp) {
    SimulatedAdNetwork* ads = Simulation();
    if (!ads) return;
    const std::optional<FullScreenOnScreen> shown = ads->CurrentFullScreen();
    if (!shown) return;
    modal = true;
    UiBatch& batch = ui.Batch();
    batch.Quad({0, 0, w, h}, batch.atlas().White(), {0.12f, 0.13f, 0.16f, 1});
    const bool rewarded = shown->format == AdFormat::Rewarded;
    const std::string title = rewarded                             ? "Test Ad - Rewarded Video"
                              : shown->format == AdFormat::AppOpen ? "Test Ad - App Open"
                                                                   : "Test Ad - Interstitial";
    const Color light{0.95f, 0.95f, 0.95f, 1};
    ui.Label(title, {0, h * 0.55f, w, h * 0.2f}, static_cast<int>(34 * dp), kAdYellow,
             TextAlign::Center);
    ui.Label(shown->unit, {0, h * 0.47f, w, h * 0.08f}, static_cast<int>(14 * dp), light,
             TextAlign::Center);
    // Rounding up keeps the countdown honest: 4.2 s left reads 5, and 0 appears only once the time
    // is up. Negative remainders are held at 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, shown->remainingSeconds)));
    const std::string countdown = rewarded ? "Reward in " + std::to_string(seconds) + " s"
                                           : "Closes in " + std::to_string(seconds) + " s";
    ui.Label(countdown, {0, h * 0.36f, w, h * 0.1f}, static_cast<int>(22 * dp), light,
             TextAlign::Center);
    const float side = 44 * dp;
    const Rect close{w - side - 16 * dp, h - side - 16 * dp, side, side};
    // Closing before the countdown ends is closing early: a rewarded video then pays nothing.
    const bool early = shown->remainingSeconds > 0;
    // The label is empty because the cross icon is painted on top. `early` is fixed when the
    // button is drawn, so the outcome matches the screen the player saw; the network is looked up
    // again on the press, since it may be gone by then. Without an early close, nullopt passes no
    // outcome of its own.
    AddButton(close, "", light, 1, [early] {
        if (SimulatedAdNetwork* network = Simulation())
            network->CloseNow(early ? std::optional(ShowOutcome::ClosedEarly) : std::nullopt);
    });
    if (const AtlasRegion* x = ui.Icon(IconShape::Cross)) {
        const float inset = side * 0.2f;
        batch.Quad({close.x + inset, close.y + inset, side - 2 * inset, side - 2 * inset}, *x,
                   kInk);
    }
}

// A toast adds no button or blocker and leaves modal alone, so presses go through it.
void OverlayView::DrawToast(float w, float h, float dp) {
    const auto* native = Engine::Current().FindModule<NativeUtilsEmulator>();
    if (!native) return;
    const std::optional<NativeToast> toast = native->ActiveToast();
    if (!toast) return;
    // The width is capped at 520 dp, so on a wide drawable the toast stays a compact strip instead
    // of growing to 80%.
    const float tw = std::min(w * 0.8f, 520 * dp), th = 48 * dp;
    const Rect r{(w - tw) / 2, h * 0.12f, tw, th};
    ui.Batch().Quad(r, *ui.Icon(IconShape::Panel), {0.15f, 0.15f, 0.15f, 0.9f});
    ui.Label(toast->text, {r.x + 10 * dp, r.y, r.width - 20 * dp, r.height},
             static_cast<int>(16 * dp), {1, 1, 1, 1}, TextAlign::Center);
}

void OverlayView::DrawExitDialog(float w, float h, float dp) {
    auto* native = Engine::Current().FindModule<NativeUtilsEmulator>();
    if (!native || !native->ExitDialogShown()) return;
    // Set before any drawing, so a press on the veil or on the box beside the buttons is consumed
    // and the dialog stays until one of them is chosen.
    modal = true;
    UiBatch& batch = ui.Batch();
    batch.Quad({0, 0, w, h}, batch.atlas().White(), {0, 0, 0, 0.55f});
    const float dw = std::min(w * 0.9f, 420 * dp), dh = 180 * dp;
    const Rect box{(w - dw) / 2, (h - dh) / 2, dw, dh};
    Panel(box, {0.97f, 0.97f, 0.97f, 1}, kInk, 2);
    ui.Label("Do you want to exit the game?", {box.x, box.y + dh * 0.5f, dw, dh * 0.45f},
             static_cast<int>(18 * dp), kInk, TextAlign::Center);
    const float bw = dw * 0.36f, bh = 46 * dp, gap = dw * 0.08f;
    const float y = box.y + 20 * dp;
    // Centres the pair: for a box 400 wide the buttons are 144 each with a gap of 32, 320
    // together, which leaves 40 at either side.
    const float x0 = box.x + (dw - 2 * bw - gap) / 2;
    const int size = static_cast<int>(16 * dp);
    // Both actions keep the module's pointer, so the module has to live until the buttons are next
    // rebuilt.
    AddButton({x0, y, bw, bh}, "Cancel", {0.85f, 0.85f, 0.85f, 1}, size,
              [native] { native->DismissExitDialog(); });
    AddButton({x0 + bw + gap, y, bw, bh}, "Exit", {0.95f, 0.45f, 0.4f, 1}, size,
              [native] { native->ConfirmExit(); });
}

// The notice is not modal: it stays up until OK clears it, while presses elsewhere are handled as
// if it were absent.
void OverlayView::DrawNotice(float w, float h, float dp) {
    if (notice.empty()) return;
    // Paragraphs are cut into lines at "; " and spaces so long paths still fit.
    const int size = static_cast<int>(14 * dp);
    // Estimates 7.5 dp a character over 80% of the width: 1280 wide with dp 1 gives 1024 / 7.5,
    // cut to 136. The floor of 20 keeps lines usable on a narrow drawable.
    const size_t perLine = static_cast<size_t>(std::max(20.0f, w * 0.8f / (7.5f * dp)));
    std::vector<std::string> lines;
    for (const std::string& paragraph : notice) {
        std::string rest = paragraph;
        while (rest.size() > perLine) {
            // Searching from index perLine accepts a space just after a full line, so a line may
            // hold exactly perLine characters.
            size_t cut = rest.rfind(' ', perLine);
            // A stretch with no space, or only a leading one, is cut at the full length. That way
            // each pass takes at least one character off and the loop ends.
            if (cut == std::string::npos || cut == 0) cut = perLine;
            lines.push_back(rest.substr(0, cut));
            // A space at the cut is dropped so the next line does not start with it; after a cut
            // inside a word nothing is lost.
            rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
        }
        lines.push_back(rest);
    }
    const float lineHeight = 22 * dp, pad = 14 * dp, bh = 40 * dp;
    const float bw = w * 0.86f;
    // Three pads: above the text, between text and button, and below the button. The box hangs
    // from the top of the drawable and grows downwards with the number of lines.
    const float boxHeight = pad * 3 + lineHeight * static_cast<float>(lines.size()) + bh;
    const Rect box{(w - bw) / 2, h - boxHeight - 24 * dp, bw, boxHeight};
    Panel(box, {0.99f, 0.95f, 0.85f, 1}, kInk, 2);
    float y = box.yMax() - pad - lineHeight;
    for (const std::string& line : lines) {
        ui.Label(line, {box.x + pad, y, box.width - 2 * pad, lineHeight}, size, kInk,
                 TextAlign::Left);
        y -= lineHeight;
    }
    AddButton({box.x + (bw - 120 * dp) / 2, box.y + pad, 120 * dp, bh}, "OK",
              {0.85f, 0.85f, 0.85f, 1}, static_cast<int>(16 * dp), [this] { notice.clear(); });
}

// Returns true when the overlay has used the press, false when it hit nothing here. Buttons are
// tried first, then the modal flag, then banners, so a banner cannot be clicked while a modal
// screen is up.
bool OverlayView::Press(Vector2 point) {
    // Buttons drawn last are on top.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (!it->rect.Contains(point)) continue;
        // The action may change the button list, which would destroy the stored function while it
        // runs; the local copy outlives that. Returning right after it also avoids using an
        // iterator that may no longer be valid.
        auto action = it->action;
        action();
        return true;
    }
    if (modal) return true;
    for (const Rect& banner : blockers) {
        if (!banner.Contains(point)) continue;
        // The press is consumed even if the simulation has gone since the banner was drawn.
        if (SimulatedAdNetwork* ads = Simulation()) ads->ClickBanner();
        return true;
    }
    return false;
}
