#include "render/SpriteStyle.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

// A body colours the sprite's panel (or icon); an icon colour is the icon's own, on a
// button it sits on the button's usual body. A rule's shape replaces the name's.
enum class Kind { Body, Icon };

struct Rule {
    const char* word;
    Color tint;
    Kind kind = Kind::Body;
    std::optional<IconShape> shape = std::nullopt;
};

constexpr auto kPlain = IconShape::Panel;

// First match wins: the more particular words come first.
constexpr Rule kRules[] = {
    {"dim", {1, 1, 1, 1}},  // the scene sets the dimming colour itself
    {"victory_backdrop", {0, 0, 0, 0.35f}},
    {"desert_background", {0.42f, 0.33f, 0.22f, 1}},
    {"map_background", {0.13f, 0.2f, 0.18f, 1}},
    {"title_background", {0.08f, 0.1f, 0.14f, 1}},
    {"background", {0.11f, 0.15f, 0.23f, 1}},
    {"loading_screen", {0.11f, 0.15f, 0.23f, 1}},
    {"lock_overlay", {0, 0, 0, 0.62f}, Kind::Body, kPlain},
    {"locked_plate", {0.28f, 0.28f, 0.3f, 1}, Kind::Body, kPlain},
    {"lock", {0, 0, 0, 0.62f}, Kind::Body, kPlain},
    {"glow", {1, 0.82f, 0.3f, 0.9f}},
    {"selected_frame", {0.35f, 0.9f, 0.45f, 1}},
    {"minimap_frame", {0.05f, 0.05f, 0.05f, 0.8f}},
    {"minimap", {0.3f, 0.38f, 0.26f, 0.55f}},
    {"play_button", {0.2f, 0.68f, 0.3f, 1}, Kind::Body, kPlain},
    {"fire_button", {0.82f, 0.18f, 0.14f, 0.85f}},
    {"rocket", {0.85f, 0.4f, 0.12f, 0.85f}},
    {"round_button", {0.08f, 0.08f, 0.1f, 0.55f}},
    {"button_disabled", {0.42f, 0.42f, 0.45f, 1}},
    {"button_video", {0.52f, 0.3f, 0.75f, 1}},
    {"video", {0.52f, 0.3f, 0.75f, 1}},
    {"level_button", {0.27f, 0.47f, 0.72f, 1}},
    {"endless_button", {0.78f, 0.33f, 0.14f, 1}},
    {"chapter_header", {0.22f, 0.42f, 0.66f, 1}},
    {"language", {0.22f, 0.42f, 0.66f, 1}},
    {"link", {1, 1, 1, 0}},  // only its label shows
    {"close", {0.78f, 0.2f, 0.18f, 1}},
    {"button", {0.93f, 0.55f, 0.13f, 1}},
    {"card", {0.2f, 0.25f, 0.32f, 0.95f}},
    {"popup", {0.17f, 0.2f, 0.26f, 1}},
    {"panel", {0.2f, 0.24f, 0.3f, 1}},
    {"offer_strip", {0.33f, 0.2f, 0.48f, 0.9f}},
    {"banner_gold", {0.9f, 0.7f, 0.18f, 1}},
    {"banner_red", {0.75f, 0.14f, 0.12f, 1}},
    {"badge", {1, 0.78f, 0.2f, 1}, Kind::Icon, IconShape::Disc},
    {"coin_box", {0, 0, 0, 0.45f}, Kind::Body, kPlain},
    {"coin", {1, 0.8f, 0.2f, 1}, Kind::Icon},
    {"star", {1, 0.8f, 0.2f, 1}, Kind::Icon},
    {"health_fill", {0.85f, 0.2f, 0.18f, 1}, Kind::Body, kPlain},
    {"health", {0.85f, 0.2f, 0.18f, 1}, Kind::Icon},
    {"slider_fill", {0.3f, 0.78f, 0.35f, 1}},
    {"slider_track", {0.05f, 0.05f, 0.05f, 0.6f}},
    {"handle", {0.92f, 0.92f, 0.92f, 0.9f}, Kind::Body, IconShape::Disc},
    {"stick_knob", {0.92f, 0.92f, 0.92f, 0.25f}, Kind::Body, IconShape::Disc},
    {"stick_base", {1, 1, 1, 0.25f}, Kind::Body, IconShape::Ring},
    {"reload", {1, 1, 1, 0.9f}, Kind::Body, IconShape::Ring},
    // The front end draws the scope itself, under the canvases (OverlayView::DrawScope).
    {"scope", {0, 0, 0, 0}},
    {"bar", {0.3f, 0.78f, 0.35f, 1}},
    {"switch_on", {0.25f, 0.68f, 0.35f, 1}},
    {"switch_off", {0.4f, 0.4f, 0.45f, 1}},
    {"toggle_box", {0.05f, 0.05f, 0.05f, 0.6f}},
    {"check", {0.3f, 0.85f, 0.4f, 1}, Kind::Icon},
    {"tick", {0.3f, 0.85f, 0.4f, 1}, Kind::Icon},
    {"accepted_mark", {0.3f, 0.85f, 0.4f, 1}, Kind::Icon},
    {"hit_arrow", {0.9f, 0.15f, 0.12f, 0.9f}, Kind::Icon},
    {"arrow", {1, 0.85f, 0.2f, 1}, Kind::Icon},
    {"autoshoot_on", {0.25f, 0.68f, 0.35f, 0.85f}},
    {"autoshoot", {0.08f, 0.08f, 0.1f, 0.55f}},
    {"jacket_buy", {0.2f, 0.68f, 0.3f, 1}},
    {"gun_", {0.28f, 0.3f, 0.34f, 1}},
    {"assault_rifle", {0.08f, 0.08f, 0.1f, 0.55f}},
    {"game_title", {0.8f, 0.22f, 0.14f, 1}},
    {"studio_logo", {0.9f, 0.9f, 0.9f, 1}},
};

// Icons no word colours keep their white: the scene colours them (a crosshair turns red).
constexpr Color kNeutral{0.34f, 0.37f, 0.42f, 1};
constexpr Color kButton{0.93f, 0.55f, 0.13f, 1};
constexpr Color kInk{0.2f, 0.2f, 0.2f, 1};

std::string Lower(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

const Rule* RuleFor(const std::string& lower) {
    for (const Rule& rule : kRules)
        if (lower.find(rule.word) != std::string::npos) return &rule;
    return nullptr;
}

}  // namespace

SpriteLook SpriteStyle::For(std::string_view sprite, bool onSelectable) {
    SpriteLook look;
    const std::string lower = Lower(sprite);
    const Rule* rule = RuleFor(lower);
    look.shape = rule && rule->shape ? *rule->shape : IconPainter::ShapeFor(lower);
    if (rule)
        look.tint = rule->tint;
    else if (look.shape == IconShape::Panel)
        look.tint = kNeutral;
    // A lock dims what it covers and shows the padlock in the middle.
    if (lower.find("lock") != std::string::npos) {
        look.mark = IconShape::Lock;
        look.markTint = {0.95f, 0.85f, 0.5f, 1};
    }
    if (onSelectable && look.shape != IconShape::Panel && !(rule && rule->shape)) {
        const bool ownBody = rule && rule->kind == Kind::Body;
        look.mark = look.shape;
        look.markTint = ownBody ? Color{0.97f, 0.97f, 0.97f, 1} : rule ? rule->tint : kInk;
        look.shape = IconShape::Panel;
        look.tint = ownBody ? rule->tint : kButton;
    }
    return look;
}
