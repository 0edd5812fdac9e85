#pragma once
// WorldScene: what the 3D view draws, read from the active scene each frame.
//
// Observe() runs after every engine frame, drawn or not, and keeps what a single frame
// cannot tell: how fast each person moves and where its gait is, when it was last hit,
// fired or fell, when each effect appeared, and the player's shots (for the tracer and
// the rifle's kick). Collect() then turns the scene into instances:
//  - soldiers, kit NPCs and walkers (the bodies the kits drive) become HumanoidFigures in
//    their scene's clothes; bodies left by a kill fall and lie where they are;
//  - the ground block becomes the scene's ground; buildings get windows and a roof, other
//    blocks and props the surface their material names (containers, crates, sandbags...);
//  - coins spin; impact, blood and blast effects puff out and fade by age; shots leave
//    tracers; the world-space health bars are drawn over their owners; the endless mode's
//    extraction zone is marked out;
//  - every other renderer is drawn as its primitive shape.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "render/DrawList.h"
#include "render/HumanoidFigure.h"
#include "render/ScenePalette.h"

class BulletMover;
class Camera;
class GameObject;
class Renderer;
class Transform;

// The player's weapon as the view shows it.
struct HeldWeapon {
    bool present = false;
    float sinceShot = 99;  // seconds since the last shot
    float reload = -1;     // 0 .. 1 through a reload, below 0 when not reloading
};

class WorldScene {
public:
    void Observe();
    void Collect(const Camera& view, const ScenePalette& palette, DrawList& list) const;
    HeldWeapon Weapon() const;
    // People found in the last Observe, with the pose they are drawn in.
    struct Person {
        uint64_t id = 0;
        enum class Kind { Soldier, Companion, Npc, Walker } kind = Kind::Soldier;
        PersonPose pose;
        bool outlined = false;
    };
    const std::vector<Person>& People() const { return people; }
    // Forgets everything (a new scene).
    void Reset();

private:
    struct Track {
        Vector3 last;
        bool seen = false;
        float speed = 0, phase = 0;
        float health = 0;
        int shots = 0;
        std::optional<Vector3> head;  // where its head collider was last seen
        double hitAt = -100, shotAt = -100, deadAt = -1, firstSeen = 0;
        uint64_t frame = 0;
    };
    struct Tracer {
        Vector3 from, to;
        double at;
    };
    struct Sighting {
        uint64_t id;
        Person::Kind kind;
        Transform* base;  // feet and facing
        std::optional<Vector3> head;
        float health;
        int shots;
        bool dead, crouch, aiming, flashing, outlined;
    };
    std::vector<Sighting> Sight();
    Track& TrackOf(uint64_t id, Vector3 at, double now);
    void ObservePlayer(double now);
    void ObserveEffects(double now);

    void AddRenderer(const Renderer& renderer, bool blended, bool unlit, bool outline,
                     const ScenePalette& palette, const Camera& view, DrawList& list) const;
    bool OnPerson(Vector3 point) const;
    static Vector3 WoundAt(const Tracer* shot, Vector3 body);
    bool StoodOn(const Transform& block, const Camera& view) const;
    void AddEffect(const GameObject& object, float age, const Camera& view, DrawList& list) const;
    void AddHealthBars(const Camera& view, DrawList& list) const;
    void AddZones(DrawList& list) const;
    void AddTracers(DrawList& list) const;
    static void AddCrane(const Transform& block, Color paint, DrawList& list);
    static void AddFlyingRound(const BulletMover& round, DrawList& list);
    void AddBlood(Vector3 at, Vector3 normal, float age, const Camera& view, DrawList& list) const;

    std::unordered_map<uint64_t, Track> tracks;
    std::vector<Person> people;
    std::unordered_set<const Renderer*> drawnAsPeople;
    std::vector<Tracer> tracers;
    struct Wound {
        Vector3 at;
        double time;
    };
    std::vector<Wound> wounds;  // blood where people were hit, for a moment
    int playerShots = -1;
    double playerShotAt = -100, reloadStart = -1;
    float reloadTime = 1.5f;
    bool weaponPresent = false;
    uint64_t frame = 0;
    double now = 0;
};
