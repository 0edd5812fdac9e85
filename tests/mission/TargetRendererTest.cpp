/*
 * Checks how TargetRenderer follows the static flag Constants::transparent: with the flag on it
 * puts outlineMaterial on the object's renderer and disables the colliders, with the flag off it
 * goes back to normalMaterial and enables them. Each test builds an object, sets the flag and
 * steps a frame before looking at the result. SetUp resets Constants so that a flag left on by an
 * earlier test cannot decide the first state.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/TargetRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "state/Constants.h"

class TargetRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
    }
};

TEST_F(TargetRendererTest, SeeThroughViewSwapsMaterialAndCollidersAtEachChange) {
    GameObject* body = Make("EnemyBody");
    auto* renderer = body->AddComponent<MeshRenderer>();
    auto* box = body->AddComponent<BoxCollider>();
    auto* mesh = body->AddComponent<MeshCollider>();
    box->enabled = false;  // the first frame (view off) enables them
    mesh->enabled = false;
    auto* target = body->AddComponent<TargetRenderer>();
    target->outlineMaterial = Material::Create("Outline");
    target->normalMaterial = Material::Create("Normal");
    EXPECT_EQ(target->r, renderer);

    // Outlined and collidable exclude each other, so one flag decides the material and both
    // colliders.
    auto expectState = [&](bool outlined) {
        EXPECT_EQ(renderer->sharedMaterial(),
                  outlined ? target->outlineMaterial : target->normalMaterial);
        EXPECT_EQ(static_cast<bool>(box->enabled), !outlined);
        EXPECT_EQ(static_cast<bool>(mesh->enabled), !outlined);
    };
    StepFrames(1);
    expectState(false);
    for (int round = 0; round < 2; ++round) {  // on and off twice within one second
        SCOPED_TRACE(round);
        Constants::transparent = true;
        StepFrames(1);
        expectState(true);
        renderer->SetMaterial(Material::Create("Painted"));  // a state is entered only once
        // Five frames in the same state must leave the painted material alone; a renderer written
        // every frame would lose it at the first.
        StepFrames(5);
        EXPECT_EQ(renderer->sharedMaterial()->name, "Painted");
        Constants::transparent = false;
        StepFrames(1);
        expectState(false);
    }
}

TEST_F(TargetRendererTest, ABodyWithoutCollidersOnlySwapsMaterials) {
    GameObject* body = Make("Ghost");
    auto* renderer = body->AddComponent<Renderer>();
    auto* target = body->AddComponent<TargetRenderer>();
    target->outlineMaterial = Material::Create("Outline");
    target->normalMaterial = Material::Create("Normal");
    Constants::transparent = true;
    StepFrames(1);
    EXPECT_EQ(renderer->sharedMaterial(), target->outlineMaterial);
}
