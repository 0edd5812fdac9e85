/*
 * Checks the two-way lookup between layer names and numbers, the masks built from names, and the
 * refusal of bad names and layers. Names given by a test last until they are cleared or the engine
 * restarts, while the built-in ones cannot be changed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/physics/LayerMask.h"

namespace {

class LayerMaskTest : public EngineFixture {};

TEST_F(LayerMaskTest, BuiltInLayersHaveTheirNames) {
    const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& [name, layer] : layers) {
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    // Each name sets the bit of its layer: 1 for layer 0 plus 16 for layer 4 gives 17.
    EXPECT_EQ(LayerMask::GetMask("Default", "Water"), (1 << 0) | (1 << 4));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    // Unnamed layers read back as an empty name, yet looking up an empty name must not find one of
    // them.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerMaskTest, UserLayersTakeNamesForThisEngineOnly) {
    LayerMask::SetLayerName(9, "HitBox");
    LayerMask::SetLayerName(13, "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 13);
    EXPECT_EQ(LayerMask::GetMask("HitBox", "Enemy"), (1 << 9) | (1 << 13));
    const LayerMask mask = LayerMask::GetMask("Enemy");
    EXPECT_EQ(mask.value, 1 << 13);
    // An empty name clears the layer, after which the old name is unknown again.
    LayerMask::SetLayerName(13, "");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    RestartEngine();
    EXPECT_EQ(LayerMask::NameToLayer("HitBox"), -1);
}

TEST_F(LayerMaskTest, BadNamesAndLayersAreRefusedWithAnError) {
    ExpectError("LayerMask.GetMask: no layer is named 'Enemys'");
    // The unknown name adds no bit, but the valid one still counts, so the mask is 1 and not 0.
    EXPECT_EQ(LayerMask::GetMask("Default", "Enemys"), 1);

    ExpectError("LayerMask.SetLayerName: layer 4 ('Water') is built in and keeps its name");
    LayerMask::SetLayerName(4, "Lava");
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");

    ExpectError("LayerMask.SetLayerName: layer 32 is outside 0..31");
    LayerMask::SetLayerName(32, "Beyond");

    LayerMask::SetLayerName(9, "HitBox");
    ExpectError("LayerMask.SetLayerName: the name 'HitBox' already belongs to layer 9");
    LayerMask::SetLayerName(10, "HitBox");
    // The refused call leaves layer 10 unnamed, so a name leads to one layer at most.
    EXPECT_EQ(LayerMask::LayerToName(10), "");
}

}  // namespace
