// The looks sprite names give the art-less scenes.
#include "render/SpriteStyle.h"

#include <gtest/gtest.h>

#include "ColorCompare.h"

TEST(SpriteStyle, NamesGiveTheArtItsShapeColourAndMark) {
    struct Case {
        const char* sprite;
        bool onSelectable;
        IconShape shape;
        std::optional<IconShape> mark;
    };
    const Case cases[] = {
        // The big play button is a plain panel: its label says Play.
        {"play_button_0", true, IconShape::Panel, std::nullopt},
        // A lock dims what it covers and shows a padlock.
        {"lock_overlay", false, IconShape::Panel, IconShape::Lock},
        {"locked_plate", false, IconShape::Panel, IconShape::Lock},
        // Icon sprites on buttons keep a body to press, with the icon on it.
        {"close", true, IconShape::Panel, IconShape::Cross},
        {"video", true, IconShape::Panel, IconShape::Play},
        {"coin", true, IconShape::Panel, IconShape::Coin},
        // Off a button the icon is the image.
        {"coin", false, IconShape::Coin, std::nullopt},
        {"crosshair", false, IconShape::Crosshair, std::nullopt},
        // The sticks keep their round shapes even on their selectable.
        {"stick_base", true, IconShape::Ring, std::nullopt},
        {"stick_knob", true, IconShape::Disc, std::nullopt},
        // A coin box and a health bar are panels, not a coin and a heart.
        {"coin_box", false, IconShape::Panel, std::nullopt},
        {"health_fill", false, IconShape::Panel, std::nullopt},
    };
    for (const Case& c : cases) {
        const SpriteLook look = SpriteStyle::For(c.sprite, c.onSelectable);
        EXPECT_EQ(look.shape, c.shape) << c.sprite;
        EXPECT_EQ(look.mark, c.mark) << c.sprite;
    }
}

TEST(SpriteStyle, LabelsStayReadableAndTheScenesOwnColoursShow) {
    // White labels on every panel: no body is near white, a name no word knows included.
    for (const char* sprite :
         {"button", "panel", "popup", "menu_background", "chapter_card", "unknown_art_42"})
        EXPECT_LT(Brightness(SpriteStyle::For(sprite, false).tint), 2.2f) << sprite;
    // The crosshair and the dimming panel keep white art: the scene's colour (red when an
    // enemy is under the crosshair, black at 70% for a dialog's dim) is what shows.
    EXPECT_TRUE(Same(SpriteStyle::For("crosshair", false).tint, Color::white()));
    EXPECT_TRUE(Same(SpriteStyle::For("dim", false).tint, Color::white()));
    // The game's scope image gives way to the front end's own scope.
    EXPECT_EQ(SpriteStyle::For("scope_overlay", false).tint.a, 0);
    // Kinds of buttons differ from one another.
    EXPECT_FALSE(
        Same(SpriteStyle::For("play_button_1", true).tint, SpriteStyle::For("button", true).tint));
    EXPECT_FALSE(Same(SpriteStyle::For("fire_button", true).tint,
                      SpriteStyle::For("round_button", true).tint));
}

TEST(SpriteStyle, PicturesArrowsAndCornersFollowTheName) {
    struct Case {
        const char* sprite;
        bool onSelectable;
        Art art;
        int index;
        bool artOnBody;
        bool flipX;
        float corner;
    };
    const Case cases[] = {
        {"gun_7", false, Art::Gun, 7, false, false, 12},
        {"gun_picture_10", false, Art::Gun, 10, false, false, 12},
        // A gun's thumbnail is a button: the picture sits on its body.
        {"gun_thumb_2", true, Art::Gun, 2, true, false, 12},
        {"headshot", false, Art::HeadShot, 0, false, false, 12},
        {"studio_logo", false, Art::Logo, 0, false, false, 12},
        {"arrow_left", true, Art::None, 0, false, true, 12},
        {"arrow_right", true, Art::None, 0, false, false, 12},
        // Screens fill to their edges; bars keep small corners.
        {"menu_background", false, Art::None, 0, false, false, 0},
        {"dim", false, Art::None, 0, false, false, 0},
        {"loading_bar", false, Art::None, 0, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const SpriteLook look = SpriteStyle::For(c.sprite, c.onSelectable);
        EXPECT_EQ(look.art, c.art);
        EXPECT_EQ(look.artIndex, c.index);
        EXPECT_EQ(look.artOnBody, c.artOnBody);
        EXPECT_EQ(look.flipX, c.flipX);
        EXPECT_EQ(look.corner, c.corner);
        EXPECT_FALSE(look.fallback);
    }
    EXPECT_TRUE(SpriteStyle::For("unknown_art_42", false).fallback);
}
