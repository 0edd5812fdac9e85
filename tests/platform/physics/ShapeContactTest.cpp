/*
 * Runs a table of shape pairs through ShapeContact::Between and compares the touch result, the
 * depth and the normal with expected values. Between fills the contact handed to it, and the loop
 * reads depth and normal from it only when the pair touches. Box with sphere and box with capsule
 * appear in both orders, since swapping the shapes has to turn the normal round.
 */
#include <gtest/gtest.h>

#include "platform/physics/ShapeContact.h"

namespace {

struct ContactCase {
    const char* label;
    ColliderShape a, b;
    bool touching;
    // Positive for overlap, negative for a gap: unit boxes with centers 1.005 apart leave 0.005
    // between them, so the depth is -0.005.
    float depth;
    // Unit vector from a towards b. It stays zero for pairs that do not touch, where it is not
    // compared.
    Vector3 normal;
};

ColliderShape UnitBox(Vector3 at = {}, Quaternion turn = Quaternion::identity()) {
    return ColliderShape::Box(at, turn, {0.5f, 0.5f, 0.5f});
}

TEST(ShapeContactTest, DepthAndNormalForEveryPairOfKinds) {
    const float margin = 0.01f;
    // A box turned by 45 degrees reaches 0.7071 down from its center, so its lowest corner is at
    // 0.45, 0.05 below the top face at 0.5. A sphere of radius 0.5 centered at 0.4 reaches down to
    // -0.1 and needs 0.6 to leave through that face. A capsule's second argument runs from its
    // center to one end: the upright one spans 0.3 to 1.3, reaches -0.2 with its radius, and is
    // 0.7 deep.
    const ContactCase cases[] = {
        {"boxes overlapping on top", UnitBox(), UnitBox({0, 0.9f, 0}), true, 0.1f, {0, 1, 0}},
        {"boxes overlapping sideways",
         UnitBox(),
         UnitBox({-0.8f, 0.1f, 0}),
         true,
         0.2f,
         {-1, 0, 0}},
        {"boxes within the margin", UnitBox(), UnitBox({0, 1.005f, 0}), true, -0.005f, {0, 1, 0}},
        {"boxes apart", UnitBox(), UnitBox({0, 1.1f, 0}), false, 0, {}},
        {"box on a corner",
         UnitBox(),
         UnitBox({0, 0.5f + 0.70710678f - 0.05f, 0}, Quaternion::Euler(0, 0, 45)),
         true,
         0.05f,
         {0, 1, 0}},
        {"sphere on a box",
         UnitBox(),
         ColliderShape::Sphere({0, 0.9f, 0}, 0.5f),
         true,
         0.1f,
         {0, 1, 0}},
        {"box under a sphere",
         ColliderShape::Sphere({0, 0.9f, 0}, 0.5f),
         UnitBox(),
         true,
         0.1f,
         {0, -1, 0}},
        {"sphere center inside a box",
         UnitBox(),
         ColliderShape::Sphere({0, 0.4f, 0}, 0.5f),
         true,
         0.6f,
         {0, 1, 0}},
        {"sphere off a box edge",
         UnitBox(),
         ColliderShape::Sphere({0.8f, 0.8f, 0}, 0.5f),
         true,
         0.5f - 0.42426407f,
         {0.70710678f, 0.70710678f, 0}},
        {"spheres",
         ColliderShape::Sphere({}, 1),
         ColliderShape::Sphere({0, 0, 1.5f}, 1),
         true,
         0.5f,
         {0, 0, 1}},
        {"spheres apart",
         ColliderShape::Sphere({}, 1),
         ColliderShape::Sphere({0, 0, 2.5f}, 1),
         false,
         0,
         {}},
        {"capsule lying on a box",
         UnitBox(),
         ColliderShape::Capsule({0, 0.9f, 0}, {1, 0, 0}, 0.5f),
         true,
         0.1f,
         {0, 1, 0}},
        {"capsule cutting into a box",
         UnitBox(),
         ColliderShape::Capsule({0, 0.8f, 0}, {0, 0.5f, 0}, 0.5f),
         true,
         0.7f,
         {0, 1, 0}},
        {"box under a capsule",
         ColliderShape::Capsule({0, 0.9f, 0}, {1, 0, 0}, 0.5f),
         UnitBox(),
         true,
         0.1f,
         {0, -1, 0}},
        {"capsule end against a sphere",
         ColliderShape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f),
         ColliderShape::Sphere({0, 1.9f, 0}, 0.5f),
         true,
         0.1f,
         {0, 1, 0}},
        {"crossed capsules",
         ColliderShape::Capsule({0, 0, 0}, {1, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 0.8f, 0}, {0, 0, 1}, 0.5f),
         true,
         0.2f,
         {0, 1, 0}},
    };
    for (const ContactCase& c : cases) {
        ShapeContact contact;
        const bool touching = ShapeContact::Between(c.a, c.b, margin, contact);
        if (c.depth < -margin) {
            EXPECT_FALSE(touching) << c.label;
            continue;
        }
        ASSERT_EQ(touching, c.touching) << c.label;
        if (!touching) continue;
        EXPECT_NEAR(contact.depth, c.depth, 1e-4f) << c.label;
        // The length of the difference covers all three components at once; a normal pointing the
        // opposite way would give 2.
        EXPECT_NEAR((contact.normal - c.normal).magnitude(), 0, 1e-4f) << c.label;
    }
}

}  // namespace
