/*
 * Draws a person as simple meshes hung on a tree of joints. The pose and look become one rotation
 * per joint, a root matrix places and scales the body, and a solve down the tree gives each
 * joint's matrix, on which the parts are set. A first solve finds where the head would land, so
 * the whole figure can be shifted onto a given head position before the real one. The head query
 * runs the same steps with a default look, and nothing is kept between calls.
 */
#include "render/HumanoidFigure.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {

// Indexes both the bone table and the pose, so the order here must match kBones. A parent must
// also come before its children, because Solve fills the matrices in one forward pass.
enum Joint {
    Root,
    Pelvis,
    Chest,
    Head,
    LeftArm,
    LeftForearm,
    RightArm,
    RightForearm,
    LeftThigh,
    LeftShin,
    RightThigh,
    RightShin,
    Rifle,
    JointCount
};

struct Bone {
    Joint parent;
    Vector3 offset;  // from the parent joint, in its space, at rest
};

// Standing at rest: the head's centre 1.6 m over the feet, limbs hanging down.
constexpr std::array<Bone, JointCount> kBones = {{
    {Root, {0, 0, 0}},
    {Root, {0, 0.95f, 0}},        // pelvis
    {Pelvis, {0, 0.05f, 0}},      // chest pivot (the lower back)
    {Chest, {0, 0.6f, 0}},        // head centre
    {Chest, {-0.22f, 0.47f, 0}},  // shoulders
    {LeftArm, {0, -0.29f, 0}},    // elbows
    {Chest, {0.22f, 0.47f, 0}},
    {RightArm, {0, -0.29f, 0}},
    {Pelvis, {-0.1f, -0.03f, 0}},  // hips
    {LeftThigh, {0, -0.44f, 0}},   // knees
    {Pelvis, {0.1f, -0.03f, 0}},
    {RightThigh, {0, -0.44f, 0}},
    {Chest, {0.1f, 0.36f, 0.18f}},  // the rifle's grip
}};

using Pose = std::array<Quaternion, JointCount>;

// Positive degrees tip an upright part forward and swing a hanging limb back, so raised arms and
// forward thighs have negative angles.
Quaternion Pitch(float degrees) {
    return Quaternion::Euler(degrees, 0, 0);
}

struct Skeleton {
    std::array<Matrix4x4, JointCount> world;
};

Skeleton Solve(const Matrix4x4& root, const Pose& rotations) {
    Skeleton s;
    for (int j = 0; j < JointCount; ++j) {
        const Matrix4x4 local = Matrix4x4::TRS(kBones[j].offset, rotations[j], Vector3::one());
        // The root is listed as its own parent and takes the caller's matrix instead. Joints have
        // unit scale, so the root's scale reaches every part unchanged.
        s.world[j] = j == Root ? root * local : s.world[kBones[j].parent] * local;
    }
    return s;
}

Pose Posed(const PersonPose& p, const PersonLook& look) {
    Pose q;
    q.fill(Quaternion::identity());
    // Moving fades the gait in up to speed 1.5; running rises from 0 at 2.5 to 1 at 5. At 3.75
    // running is 0.5, so the swing is 28 + 8.5 = 36.5 degrees times the stride.
    const float moving = Mathf::Clamp01(p.speed / 1.5f);
    const float running = Mathf::Clamp01((p.speed - 2.5f) / 2.5f);
    const float swing = (28 + 17 * running) * moving * look.stride;
    const float s = std::sin(p.phase);
    const float c = std::cos(p.phase);
    // Legs: thighs swing opposite, each knee bends as its foot comes forward.
    q[LeftThigh] = Pitch(-swing * s);
    q[RightThigh] = Pitch(swing * s);
    // The cosine is positive while the left thigh travels forward, and the clamp at 0 stops a knee
    // bending the wrong way. At speed 1.5, stride 1 and phase 0 the left knee bends 28 * 1.3 =
    // 36.4 degrees and the right stays straight.
    q[LeftShin] = Pitch(std::max(0.0f, c) * swing * 1.3f);
    q[RightShin] = Pitch(std::max(0.0f, -c) * swing * 1.3f);
    float lean = (look.hunch + 6 * running) * moving;
    // Arms: the rifle at the shoulder when aiming, else held low across the body.
    const float aim = p.aim;
    q[RightArm] =
        Pitch(Mathf::Lerp(-25, -80, aim)) * Quaternion::Euler(0, 0, Mathf::Lerp(-10, 5, aim));
    q[RightForearm] = Pitch(Mathf::Lerp(-60, -20, aim));
    q[LeftArm] =
        Pitch(Mathf::Lerp(-45, -85, aim)) * Quaternion::Euler(0, 0, Mathf::Lerp(25, 20, aim));
    q[LeftForearm] = Pitch(Mathf::Lerp(-55, -10, aim));
    // The rifle hangs from the chest, not from a hand, so these angles and the arms' must be
    // changed together to keep the hands near it.
    q[Rifle] = Quaternion::Euler(Mathf::Lerp(40, 0, aim), Mathf::Lerp(-40, 0, aim), 0);
    // Each arm sways against the leg on its own side. From aim 0.5 on the sway is off, which holds
    // the aiming arms steady.
    if (aim < 0.5f) {
        q[RightArm] = q[RightArm] * Pitch(-10 * s * moving);
        q[LeftArm] = q[LeftArm] * Pitch(10 * s * moving);
    }
    // Crouched: down on the haunches behind cover, leaning over the knees.
    if (p.crouch > 0) {
        // Blending from the walking pose lets a half crouch keep part of the stride. Angles add
        // down a leg: thigh -95 and shin 120 leave the left shin 25 degrees off vertical.
        const float k = p.crouch;
        q[LeftThigh] = Quaternion::Slerp(q[LeftThigh], Pitch(-95), k);
        q[RightThigh] = Quaternion::Slerp(q[RightThigh], Pitch(-70), k);
        q[LeftShin] = Quaternion::Slerp(q[LeftShin], Pitch(120), k);
        q[RightShin] = Quaternion::Slerp(q[RightShin], Pitch(140), k);
        lean = Mathf::Lerp(lean, 55, k);
    }
    // Applied after the crouch so that it shows there too: a full crouch with a full flinch leans
    // 55 - 18 = 37.
    lean -= 18 * p.flinch;  // a hit throws the chest back
    q[Chest] = Pitch(lean);
    // The head undoes 0.6 of the chest's lean to keep looking ahead: a lean of 10 leaves it tipped
    // by 4.
    q[Head] = Pitch(-lean * 0.6f + 12 * p.flinch) * Quaternion::Euler(0, 0, 10 * p.flinch);
    if (p.death >= 0) {
        // Knees give first, the arms fly out, then the body lies flat.
        const float t = p.death;
        // Death blends last, over whatever pose was reached, so at 1 these joints hold exactly the
        // targets. The forearms are not listed and keep their earlier bend.
        q[LeftThigh] = Quaternion::Slerp(q[LeftThigh], Pitch(-20), t);
        q[RightThigh] = Quaternion::Slerp(q[RightThigh], Pitch(-35), t);
        q[LeftShin] = Quaternion::Slerp(q[LeftShin], Pitch(25), t);
        q[RightShin] = Quaternion::Slerp(q[RightShin], Pitch(45), t);
        q[LeftArm] = Quaternion::Slerp(q[LeftArm], Quaternion::Euler(-20, 0, 70), t);
        q[RightArm] = Quaternion::Slerp(q[RightArm], Quaternion::Euler(-30, 0, -80), t);
        q[Chest] = Quaternion::Slerp(q[Chest], Pitch(-8), t);
        q[Head] = Quaternion::Slerp(q[Head], Quaternion::Euler(-10, 35, 0), t);
        q[Rifle] = Quaternion::Slerp(q[Rifle], Quaternion::Euler(70, -60, 30), t);
    }
    return q;
}

// The pelvis height that keeps the feet on the ground for the leg pose, and the root:
// feet on the ground, turned by the yaw, tipped over backwards while falling.
float PelvisDrop(const PersonPose& p) {
    return Mathf::Lerp(0, 0.5f, p.crouch);
}

Matrix4x4 RootMatrix(const PersonPose& p, Vector3 shift) {
    Quaternion turn = Quaternion::Euler(0, p.yaw, 0);
    Vector3 at = p.feet + shift;
    if (p.death >= 0) {
        const float t = p.death;
        // Halfway through, fall is 0.25 and the body has tipped only 22 degrees. The tip is
        // multiplied after the yaw, so it goes backwards relative to the facing, pivoting at the
        // feet.
        const float fall = t * t;  // it speeds up as it goes
        turn = turn * Pitch(-88 * fall);
        at.y += 0.12f * fall;  // the back's thickness above the ground once down
    }
    // The drop sits inside the scale, so it grows with the figure: at height 1.1 a full crouch
    // lowers it by 0.55.
    return Matrix4x4::TRS(at, turn, Vector3::one() * p.height) *
           Matrix4x4::Translate({0, -PelvisDrop(p), 0});
}

Vector3 DrawnHead(const PersonPose& p, const Pose& rotations, Vector3 shift) {
    return Solve(RootMatrix(p, shift), rotations).world[Head].GetPosition();
}

// The shift that puts the drawn head on the collider.
Vector3 HeadShift(const PersonPose& p, const Pose& rotations) {
    // Without a head position there is nothing to match, and a dying body is left free to fall.
    if (!p.head || p.death >= 0) return Vector3::zero();
    // The shift only translates the root, so the head moves by exactly this much and one
    // correction is enough. The feet move with it.
    return *p.head - DrawnHead(p, rotations, Vector3::zero());
}

// A limb from `joint` down its own -y for `length`, `width` thick.
Matrix4x4 Limb(const Skeleton& s, Joint joint, float length, float width) {
    // Half the length as y scale suits a mesh reaching from -1 to 1: a 0.46 thigh is centred 0.23
    // down and spans 0 to -0.46, starting at the joint.
    return s.world[joint] *
           Matrix4x4::TRS({0, -length / 2, 0}, Quaternion::identity(), {width, length / 2, width});
}

Matrix4x4 Part(const Skeleton& s, Joint joint, Vector3 centre, Vector3 size,
               Quaternion turn = Quaternion::identity()) {
    // Centre and size are in the joint's space, before the figure's height scales them.
    return s.world[joint] * Matrix4x4::TRS(centre, turn, size);
}

}  // namespace

// For a living pose with a head position this comes back to that position; otherwise it is where
// the default look's pose puts the head.
Vector3 HumanoidFigure::HeadCentre(const PersonPose& pose) {
    const PersonLook look{};
    const Pose rotations = Posed(pose, look);
    return DrawnHead(pose, rotations, HeadShift(pose, rotations));
}

void HumanoidFigure::Draw(const PersonPose& pose, const PersonLook& look, WorldPass pass,
                          DrawList& list) {
    const Pose rotations = Posed(pose, look);
    const Skeleton s = Solve(RootMatrix(pose, HeadShift(pose, rotations)), rotations);
    // Goes into each body part's slice, so opaque parts move to the dissolving pass as soon as it
    // exceeds 0.
    const float cut = pose.dissolve;
    const SurfaceLook cloth{Surface::Cloth, Surface::Cloth, 0, cut};
    const SurfaceLook skin{Surface::Plain, Surface::Plain, 0, cut};
    const SurfaceLook metal{Surface::Metal, Surface::Metal, 0, cut};
    auto add = [&](WorldMesh mesh, const Matrix4x4& m, Color color, const SurfaceLook& l) {
        list.Add(pass, mesh, m, color, l);
    };
    // Legs and boots.
    for (Joint thigh : {LeftThigh, RightThigh}) {
        const Joint shin = thigh == LeftThigh ? LeftShin : RightShin;
        add(WorldMesh::Limb, Limb(s, thigh, 0.46f, 0.17f), look.trousers, cloth);
        add(WorldMesh::Limb, Limb(s, shin, 0.44f, 0.14f), look.trousers, cloth);
        add(WorldMesh::Box, Part(s, shin, {0, -0.45f, 0.05f}, {0.12f, 0.1f, 0.27f}), look.boots,
            skin);
    }
    // Hips, torso with its vest, head.
    add(WorldMesh::Box, Part(s, Pelvis, {0, -0.02f, 0}, {0.34f, 0.2f, 0.2f}), look.trousers, cloth);
    add(WorldMesh::Box, Part(s, Chest, {0, 0.27f, 0}, {0.4f, 0.5f, 0.23f}), look.uniform, cloth);
    // Wider than the torso and set forward, so its front lies at 0.15 against the torso's 0.115
    // and the two faces do not coincide.
    add(WorldMesh::Box, Part(s, Chest, {0, 0.3f, 0.02f}, {0.43f, 0.34f, 0.26f}), look.vest, cloth);
    add(WorldMesh::Limb, Part(s, Chest, {0, 0.52f, 0}, {0.11f, 0.05f, 0.11f}), look.skin, skin);
    // A mask recolours the head itself instead of adding a shell over it.
    const bool masked = look.hat == Headgear::Mask;
    add(WorldMesh::Ball, Part(s, Head, {0, 0, 0}, {0.22f, 0.26f, 0.24f}),
        masked ? look.headgear : look.skin, skin);
    // A value with no case here leaves the head bare.
    switch (look.hat) {
        case Headgear::Helmet:
            add(WorldMesh::Ball, Part(s, Head, {0, 0.06f, -0.01f}, {0.29f, 0.2f, 0.31f}),
                look.headgear, metal);
            break;
        case Headgear::Cap:
            add(WorldMesh::Box, Part(s, Head, {0, 0.1f, 0.01f}, {0.23f, 0.08f, 0.25f}),
                look.headgear, cloth);
            add(WorldMesh::Box, Part(s, Head, {0, 0.07f, 0.15f}, {0.2f, 0.02f, 0.1f}),
                look.headgear, cloth);
            break;
        case Headgear::Beret:
            add(WorldMesh::Ball, Part(s, Head, {0.03f, 0.1f, -0.01f}, {0.27f, 0.09f, 0.27f}),
                look.headgear, cloth);
            break;
        case Headgear::Mask:
            add(WorldMesh::Box, Part(s, Head, {0, 0.03f, 0.1f}, {0.16f, 0.04f, 0.06f}), look.skin,
                skin);  // the eye slit
            break;
        case Headgear::Bandana:
            add(WorldMesh::Ball, Part(s, Head, {0, 0.05f, -0.01f}, {0.235f, 0.19f, 0.25f}),
                look.headgear, cloth);
            break;
    }
    // Arms, hands.
    for (Joint arm : {LeftArm, RightArm}) {
        const Joint fore = arm == LeftArm ? LeftForearm : RightForearm;
        add(WorldMesh::Limb, Limb(s, arm, 0.3f, 0.12f), look.uniform, cloth);
        add(WorldMesh::Limb, Limb(s, fore, 0.27f, 0.1f), look.uniform, cloth);
        // Centred just past the forearm's 0.27 length, so the hand caps its end.
        add(WorldMesh::Ball, Part(s, fore, {0, -0.3f, 0}, {0.09f, 0.1f, 0.09f}), look.skin, skin);
    }
    // The rifle: stock, body, barrel, magazine.
    const Color gun{0.16f, 0.16f, 0.17f, 1};
    add(WorldMesh::Box, Part(s, Rifle, {0, 0.01f, -0.12f}, {0.05f, 0.1f, 0.22f}),
        Color{0.3f, 0.24f, 0.18f, 1}, metal);
    add(WorldMesh::Box, Part(s, Rifle, {0, 0.03f, 0.18f}, {0.06f, 0.09f, 0.42f}), gun, metal);
    // The rifle points along +z. The barrel runs from 0.38 to 0.72 and the body ends at 0.39, so
    // they overlap slightly and show no gap.
    add(WorldMesh::Box, Part(s, Rifle, {0, 0.05f, 0.55f}, {0.025f, 0.025f, 0.34f}), gun, metal);
    add(WorldMesh::Box, Part(s, Rifle, {0, -0.06f, 0.22f}, {0.04f, 0.14f, 0.07f}), gun, metal);
    if (pose.flash && pose.death < 0) {
        // The slice stays 0, so the flash is not eaten away with the body.
        const SurfaceLook glow{Surface::Plain, Surface::Plain,
                               WorldInstance::kUnlit + WorldInstance::kNoShadow};
        // Each quad is laid along the barrel, then rolled about it; 60 degrees apart, the three
        // planes keep the flash visible from the side at any roll.
        for (float roll : {0.0f, 60.0f, 120.0f})
            add(WorldMesh::Quad,
                Part(s, Rifle, {0, 0.05f, 0.8f}, {0.12f, 0.32f, 1},
                     Quaternion::AngleAxis(roll, Vector3::forward()) * Quaternion::Euler(90, 0, 0)),
                {1, 0.82f, 0.35f, 1}, glow);
        add(WorldMesh::Ball, Part(s, Rifle, {0, 0.05f, 0.78f}, {0.14f, 0.14f, 0.2f}),
            {1, 0.95f, 0.6f, 1}, glow);
    }
}
