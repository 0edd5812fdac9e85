// The colours material names give the art-less scenes' surfaces.
#include "render/MaterialStyle.h"

#include <gtest/gtest.h>

#include "ColorCompare.h"
#include "platform/media/Material.h"

TEST(MaterialStyle, AWhiteMaterialTakesItsNamesColourAndAColouredOneKeepsItsOwn) {
    const Color sand{0.76f, 0.66f, 0.48f, 1};
    const MaterialRef ground = Material::Create("ground", sand);
    EXPECT_TRUE(Same(MaterialStyle::ColorOf(ground.get()), sand));

    const MaterialRef uniform = Material::Create("enemy_uniform");
    const MaterialRef companion = Material::Create("companion_uniform");
    const MaterialRef arrow = Material::Create("arrow_red");
    EXPECT_LT(Brightness(MaterialStyle::ColorOf(uniform.get())), 1.5f);
    EXPECT_FALSE(
        Same(MaterialStyle::ColorOf(uniform.get()), MaterialStyle::ColorOf(companion.get())))
        << "friends and foes look alike";
    const Color red = MaterialStyle::ColorOf(arrow.get());
    EXPECT_GT(red.r, 2 * red.g);

    // The texture's name counts as well, and the material's alpha stays.
    const MaterialRef textured = Material::Create("Body");
    textured->mainTexture = "walker_skin";
    textured->color.a = 0.5f;
    const Color walker = MaterialStyle::ColorOf(textured.get());
    EXPECT_LT(Brightness(walker), 2.5f);
    EXPECT_FLOAT_EQ(walker.a, 0.5f);
    // Nothing known: white stays white; no material draws white.
    EXPECT_TRUE(
        Same(MaterialStyle::ColorOf(Material::Create("muzzle_flash").get()), Color::white()));
    EXPECT_TRUE(Same(MaterialStyle::ColorOf(nullptr), Color::white()));
}
