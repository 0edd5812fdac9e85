#include "render/SpriteStyle.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

// A body colours the sprite's panel (or icon); an icon colour is the icon's own, on a
// button it sits on the button's usual body; a picture is painted art in its own colours,
// on a button drawn on the button's body. A rule's shape replaces the name's.
enum class Kind { Body, Icon, Picture };

// Corner radii in canvas units: panels and buttons round theirs, screens and bars do not.
constexpr float kRound = 12, kSquare = 0, kBar = 4, kCircle = 1000;

struct Rule {
    const char* word;
    Color tint;
    Kind kind = Kind::Body;
    std::optional<IconShape> shape = std::nullopt;
    float corner = kRound;
    Art art = Art::None;
};

constexpr Color kArtColours{1, 1, 1, 1};

constexpr auto kPlain = IconShape::Panel;

// First match wins: the more particular words come first.
constexpr Rule kRules[] = {
    {"dim", {1, 1, 1, 1}, Kind::Body, std::nullopt, kSquare},  // the scene sets its colour
    {"victory_backdrop", {0, 0, 0, 0.35f}, Kind::Body, std::nullopt, kSquare},
    {"desert_background", {0.42f, 0.33f, 0.22f, 1}, Kind::Body, std::nullopt, kSquare},
    {"map_background", {0.13f, 0.2f, 0.18f, 1}, Kind::Body, std::nullopt, kSquare},
    {"title_background", {0.08f, 0.1f, 0.14f, 1}, Kind::Body, std::nullopt, kSquare},
    {"splash_background", {0, 0, 0, 1}, Kind::Body, std::nullopt, kSquare},
    {"background", {0.11f, 0.15f, 0.23f, 1}, Kind::Body, std::nullopt, kSquare},
    {"loading_screen", {0.11f, 0.15f, 0.23f, 1}, Kind::Body, std::nullopt, kSquare},
    {"lock_overlay", {0, 0, 0, 0.62f}, Kind::Body, kPlain},
    {"locked_plate", {0.28f, 0.28f, 0.3f, 1}, Kind::Body, kPlain},
    {"lock", {0, 0, 0, 0.62f}, Kind::Body, kPlain},
    {"glow", {1, 0.82f, 0.3f, 0.9f}},
    {"selected_frame", {0.35f, 0.9f, 0.45f, 1}},
    {"border", {1, 0.8f, 0.25f, 1}, Kind::Body, IconShape::Frame},
    {"minimap_frame", {0.05f, 0.05f, 0.05f, 0.8f}},
    {"minimap", {0.3f, 0.38f, 0.26f, 0.55f}},
    {"play_button", {0.2f, 0.68f, 0.3f, 1}, Kind::Body, kPlain},
    // Round HUD buttons: corners of half their side make a circle.
    {"fire_button", {0.82f, 0.18f, 0.14f, 0.85f}, Kind::Body, std::nullopt, kCircle},
    {"rocket", {0.85f, 0.4f, 0.12f, 0.85f}},
    {"round_button", {0.08f, 0.08f, 0.1f, 0.55f}, Kind::Body, std::nullopt, kCircle},
    {"button_disabled", {0.42f, 0.42f, 0.45f, 1}},
    {"button_video", {0.52f, 0.3f, 0.75f, 1}},
    {"featured", {0.52f, 0.3f, 0.75f, 1}, Kind::Body, IconShape::Play},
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
    {"field", {0.06f, 0.07f, 0.1f, 0.9f}},
    {"offer_strip", {0.33f, 0.2f, 0.48f, 0.9f}},
    {"banner_gold", {0.9f, 0.7f, 0.18f, 1}},
    {"banner_red", {0.75f, 0.14f, 0.12f, 1}},
    {"badge_x2", kArtColours, Kind::Picture, std::nullopt, kRound, Art::DoubleBadge},
    {"headshot", kArtColours, Kind::Picture, std::nullopt, kRound, Art::HeadShot},
    {"killshot", kArtColours, Kind::Picture, std::nullopt, kRound, Art::KillShot},
    {"hit_marker", kArtColours, Kind::Picture, std::nullopt, kRound, Art::HitMarker},
    {"more_game_", kArtColours, Kind::Picture, std::nullopt, kRound, Art::GameTile},
    {"badge", {1, 0.78f, 0.2f, 1}, Kind::Icon, IconShape::Disc},
    {"coin_box", {0, 0, 0, 0.45f}, Kind::Body, kPlain},
    {"coin", {1, 0.8f, 0.2f, 1}, Kind::Icon},
    {"star", {1, 0.8f, 0.2f, 1}, Kind::Icon},
    {"health_fill", {0.85f, 0.2f, 0.18f, 1}, Kind::Body, kPlain, kBar},
    {"health", {0.85f, 0.2f, 0.18f, 1}, Kind::Icon},
    {"slider_fill", {0.3f, 0.78f, 0.35f, 1}, Kind::Body, std::nullopt, kBar},
    {"slider_track", {0.05f, 0.05f, 0.05f, 0.6f}, Kind::Body, std::nullopt, kBar},
    {"handle", {0.92f, 0.92f, 0.92f, 0.9f}, Kind::Body, IconShape::Disc},
    {"stick_knob", {0.92f, 0.92f, 0.92f, 0.25f}, Kind::Body, IconShape::Disc},
    {"stick_base", {1, 1, 1, 0.25f}, Kind::Body, IconShape::Ring},
    {"reload", {1, 1, 1, 0.9f}, Kind::Body, IconShape::Ring},
    // The front end draws the scope itself, under the canvases (OverlayView::DrawScope).
    {"scope", {0, 0, 0, 0}, Kind::Body, std::nullopt, kSquare},
    {"bar", {0.3f, 0.78f, 0.35f, 1}, Kind::Body, std::nullopt, kBar},
    {"switch_on", {0.25f, 0.68f, 0.35f, 1}},
    {"switch_off", {0.4f, 0.4f, 0.45f, 1}},
    {"toggle_box", {0.05f, 0.05f, 0.05f, 0.6f}, Kind::Body, std::nullopt, 6},
    {"check", {0.3f, 0.85f, 0.4f, 1}, Kind::Icon},
    {"tick", {0.3f, 0.85f, 0.4f, 1}, Kind::Icon},
    {"accepted_mark", {0.3f, 0.85f, 0.4f, 1}, Kind::Icon},
    {"target_arrow", {1, 0.85f, 0.2f, 1}, Kind::Icon, IconShape::Arrow},
    {"hit_arrow", {0.9f, 0.15f, 0.12f, 0.9f}, Kind::Icon, IconShape::Arrow},
    {"arrow", {1, 0.85f, 0.2f, 1}, Kind::Icon},
    {"autoshoot_on", {0.25f, 0.68f, 0.35f, 0.85f}},
    {"autoshoot", {0.08f, 0.08f, 0.1f, 0.55f}},
    {"jacket_buy", {0.2f, 0.68f, 0.3f, 1}},
    {"jacket_equipped", {0.16f, 0.42f, 0.22f, 1}, Kind::Body, IconShape::Check},
    {"gun_plate_", kArtColours, Kind::Picture, std::nullopt, kRound, Art::NamePlate},
    {"gun_", kArtColours, Kind::Picture, std::nullopt, kRound, Art::Gun},
    // The rifle the switch button changes to.
    {"assault_rifle", kArtColours, Kind::Picture, std::nullopt, kRound, Art::Gun},
    {"game_title", kArtColours, Kind::Picture, std::nullopt, kRound, Art::Title},
    {"studio_logo", kArtColours, Kind::Picture, std::nullopt, kRound, Art::Logo},
};

// How the arrows turn, the drawn icon pointing right at no turn. The target arrow's art
// points 20 degrees round from up and turns with its object; the hit arrow's points down
// and its turns show mirrored.
struct Pointer {
    const char* sprite;
    float turn, turnFollows;
};
constexpr Pointer kPointers[] = {{"target_arrow", 110, 1}, {"hit_arrow", -90, -1}};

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

// The number a name ends with ("gun_thumb_7" is 7), or 0.
int TrailingNumber(const std::string& name) {
    size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return start < name.size() ? std::stoi(name.substr(start, 6)) : 0;
}

}  // namespace

SpriteLook SpriteStyle::For(std::string_view sprite, bool onSelectable) {
    SpriteLook look;
    const std::string lower = Lower(sprite);
    const Rule* rule = RuleFor(lower);
    look.flipX = lower.find("left") != std::string::npos;
    if (rule && rule->kind == Kind::Picture) {
        look.art = rule->art;
        // The rifle on the HUD is the shop's fourth.
        look.artIndex = lower == "assault_rifle" ? 3 : TrailingNumber(lower);
        look.corner = kRound;
        // On a button the picture sits on the button's body.
        look.shape = IconShape::Panel;
        look.artOnBody = onSelectable;
        look.tint = onSelectable ? kNeutral : Color{1, 1, 1, 0};
        return look;
    }
    for (const Pointer& pointer : kPointers)
        if (lower == pointer.sprite) {
            look.turn = pointer.turn;
            look.turnFollows = pointer.turnFollows;
        }
    look.shape = rule && rule->shape ? *rule->shape : IconPainter::ShapeFor(lower);
    look.corner = rule ? rule->corner : kRound;
    if (rule)
        look.tint = rule->tint;
    else if (look.shape == IconShape::Panel)
        look.tint = kNeutral;
    look.fallback = !rule && look.shape == IconShape::Panel;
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
