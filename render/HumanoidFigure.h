#pragma once
// HumanoidFigure: a person of the 3D view (head, torso, arms, legs, a rifle in the hands)
// on a joint hierarchy posed from what the game knows of it: standing, walking or running
// at its speed, aiming and firing (with a muzzle flash), crouched, flinching from a hit,
// and falling dead to lie on the ground. While alive the figure is moved so its head is
// drawn exactly on the head collider, so a head shot lands on a drawn head.
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "render/DrawList.h"

enum class Headgear { Helmet, Cap, Beret, Mask, Bandana };

struct PersonLook {
    Color uniform, trousers, vest, skin, headgear, boots;
    Headgear hat = Headgear::Helmet;
    float hunch = 0;   // degrees the torso leans forward when moving (a gait of its own)
    float stride = 1;  // the length of a step, relative
};

struct PersonPose {
    Vector3 feet;
    float yaw = 0;     // degrees about y
    float height = 1;  // scale: the head is at 1.6 m times this when standing
    float crouch = 0;  // 0 standing .. 1 down behind cover
    float speed = 0;   // metres a second over the ground
    float phase = 0;   // gait cycle, radians
    float aim = 0;     // 0 rifle lowered .. 1 at the shoulder
    float flinch = 0;  // 0 .. 1, the jolt of a hit just taken
    float death = -1;  // below 0 alive; 0 .. 1 the fall, 1 lying still
    bool flash = false;
    std::optional<Vector3> head;  // the head collider's centre (alive only)
    float dissolve = 0;           // the fraction of the body cut away as it is removed
};

class HumanoidFigure {
public:
    // Adds the figure's parts to `list` in `pass`.
    static void Draw(const PersonPose& pose, const PersonLook& look, WorldPass pass,
                     DrawList& list);
    // Where the figure's head centre is drawn.
    static Vector3 HeadCentre(const PersonPose& pose);
};
