/*
 * Turns the state of the game into a frame's draw list in two steps. Observe reads the scene:
 * Sight lists the people, and a track per instance id keeps what is needed to tell walking speed,
 * hits, shots and falls from the change between frames. Collect then adds people, renderers,
 * blood, health bars, zones and tracers without altering that state. Observe has to run first in
 * each frame, because Collect takes its ages from `now` and skips the renderers in drawnAsPeople,
 * which are held as plain pointers.
 */
#include "render/WorldScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "mission/BulletMover.h"
#include "mission/EnemyAi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsRaycast.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/math/Mathf.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/MaterialStyle.h"
#include "render/SceneView.h"

namespace {

constexpr float kFallSeconds = 0.9f, kFlinchSeconds = 0.35f, kPersonFlashSeconds = 0.07f;
constexpr float kTracerSeconds = 0.09f;
constexpr float kSoldierHead = 1.6f, kTallHead = 1.75f;  // head colliders above the feet

// The parameter is an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Only the first material counts. A renderer without one yields an empty name, which matches none
// of the named looks and ends in AddRenderer's last branch.
std::string MaterialName(const Renderer& renderer) {
    return renderer.materials.empty() || !renderer.materials[0]
               ? std::string()
               : Lower(renderer.materials[0]->name);
}

WorldMesh MeshOf(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Sphere:
            return WorldMesh::Sphere;
        case PrimitiveShape::Capsule:
            return WorldMesh::Capsule;
        case PrimitiveShape::Cylinder:
            return WorldMesh::Cylinder;
        case PrimitiveShape::Plane:
            return WorldMesh::Plane;
        default:
            return WorldMesh::Box;
    }
}

// Accepts null, so the result of a Find that found nothing can be passed straight in.
Renderer* RendererOn(Transform* object) {
    return object ? object->gameObject().GetComponent<Renderer>().Get() : nullptr;
}

std::optional<Vector3> HeadOf(Transform& root) {
    if (Transform* head = root.Find("Head")) return head->position();
    return std::nullopt;
}

bool Outlined(const Renderer* renderer) {
    return renderer && MaterialName(*renderer).find("outline") != std::string::npos;
}

// Takes the eye's rotation and does not aim at its position, so billboards lie parallel to the
// screen. The roll acts first, within the quad's own plane, and keeps overlapping puffs from
// looking alike.
Matrix4x4 Billboard(Vector3 centre, const Camera& view, float width, float height, float roll = 0) {
    const Transform& eye = view.transform();
    const Quaternion facing = eye.rotation() * Quaternion::AngleAxis(roll, Vector3::forward());
    return Matrix4x4::TRS(centre, facing, {width, height, 1});
}

// Positions within the same square metre share a hash. The step through int is needed because
// casting a negative float straight to unsigned is undefined.
uint32_t HashOf(Vector3 p) {
    const auto ix = static_cast<uint32_t>(static_cast<int>(std::floor(p.x)));
    const auto iz = static_cast<uint32_t>(static_cast<int>(std::floor(p.z)));
    uint32_t h = ix * 73856093u ^ iz * 19349663u;
    return (h ^ (h >> 13)) * 1274126177u;
}

const SurfaceLook kGlow{Surface::Plain, Surface::Plain,
                        WorldInstance::kUnlit + WorldInstance::kNoShadow};
const SurfaceLook kSoft{Surface::Clouds, Surface::Clouds,
                        WorldInstance::kUnlit + WorldInstance::kNoShadow};

}  // namespace

// The -1 in playerShots means no count is known yet, so a weapon first seen with 12 shots fired
// does not flash. The -100 puts the last shot long past, and a negative reloadStart means no
// reload is running.
void WorldScene::Reset() {
    tracks.clear();
    people.clear();
    drawnAsPeople.clear();
    tracers.clear();
    playerShots = -1;
    playerShotAt = -100;
    reloadStart = -1;
}

// A new track starts with `last` at the present place, so the first step measured is zero and not
// a leap from the origin. Stamping the frame is what keeps the track from being swept out in
// Observe.
WorldScene::Track& WorldScene::TrackOf(uint64_t id, Vector3 at, double time) {
    Track& t = tracks[id];
    if (!t.seen) {
        t.seen = true;
        t.last = at;
        t.firstSeen = time;
    }
    t.frame = frame;
    return t;
}

// Lists the people of this frame and claims the renderers that stand for them, so that Collect
// does not draw those as well. The living come first; the pass over all renderers must stay last,
// as it takes any body not yet claimed for one left behind by a kill.
std::vector<WorldScene::Sighting> WorldScene::Sight() {
    std::vector<Sighting> seen;
    drawnAsPeople.clear();
    for (const auto& pose : Object::FindObjectsOfType<SoldierAnimation>()) {
        GameObject& root = pose->gameObject();
        Transform* body = pose->myAIBodyTransform.Get();
        if (!body || !body->gameObject().activeInHierarchy()) continue;
        const Renderer* skin = RendererOn(body);
        if (skin) drawnAsPeople.insert(skin);
        const auto health = root.GetComponent<SoldierHealth>();
        const auto brain = root.GetComponent<SoldierBaseAI>();
        const auto gun = root.GetComponent<SoldierGun>();
        // Either component can report the death; a soldier with neither counts as alive.
        const bool dead = (brain && brain->IsDead()) || (health && health->IsDead());
        // The values go by position: id, kind, base, head, health, shots, dead, crouch, aiming,
        // flashing, outlined. The id is the body's and not the root's, so when the soldier is gone
        // and only the body's renderer is found below, it comes back under the same id and its
        // fall goes on where it was.
        Sighting s{body->gameObject().GetInstanceID(),
                   health && health->isCompanion ? Person::Kind::Companion : Person::Kind::Soldier,
                   body,
                   HeadOf(*body),
                   health ? health->health : 1,
                   gun ? gun->shotsFired : 0,
                   dead,
                   pose->IsCrouching(),
                   (gun && gun->isFiring) || (brain && brain->InCombat()),
                   false,
                   Outlined(skin)};
        seen.push_back(s);
    }
    for (const auto& ai : Object::FindObjectsOfType<NpcAi>()) {
        GameObject& root = ai->gameObject();
        if (!root.activeInHierarchy()) continue;
        const Renderer* skin = RendererOn(root.transform().Find("Mesh"));
        if (skin) drawnAsPeople.insert(skin);
        const auto damage = root.GetComponent<NpcDamage>();
        // Without an NpcDamage the health stays at 1, so the NPC counts as alive.
        const float hp = damage ? damage->hitPoints : 1;
        seen.push_back({root.GetInstanceID(), Person::Kind::Npc, &root.transform(),
                        HeadOf(root.transform()), hp, ai->shotsFired, hp <= 0, false,
                        ai->huntPlayer, false, Outlined(skin)});
    }
    for (const auto& ai : Object::FindObjectsOfType<EnemyAi>()) {
        GameObject& root = ai->gameObject();
        if (!root.activeInHierarchy()) continue;
        const Renderer* skin = RendererOn(root.transform().Find("Mesh"));
        if (skin) drawnAsPeople.insert(skin);
        // The flash renderer is claimed even while disabled. Its enabled state becomes the pose's
        // flash, in place of a shot count, which stays 0 for this kind.
        const Renderer* flash = ai->muzzleFlash.Get();
        if (flash) drawnAsPeople.insert(flash);
        const bool flashing = flash && flash->enabled;
        // Health is only 1 or 0 here, so the start of dying shows up in Observe as a single loss
        // of health.
        seen.push_back({root.GetInstanceID(), Person::Kind::Walker, &root.transform(),
                        HeadOf(root.transform()), ai->IsDying() ? 0.0f : 1.0f, 0, ai->IsDying(),
                        false, flashing, flashing, Outlined(skin)});
    }
    // The bodies a kill leaves behind: a soldier's stays where it fell (its soldier is gone),
    // a kit NPC's and a walker's are replaced by a ragdoll.
    for (const auto& renderer : Object::FindObjectsOfType<Renderer>()) {
        // Without the check against the claimed renderers, a living soldier in uniform would be
        // listed a second time, as dead.
        if (!renderer->isActiveAndEnabled() || drawnAsPeople.count(renderer.Get())) continue;
        const std::string material = MaterialName(*renderer);
        if (material == "enemy_uniform" || material == "companion_uniform") {
            Transform& body = renderer->transform();
            drawnAsPeople.insert(renderer.Get());
            seen.push_back(
                {body.gameObject().GetInstanceID(),
                 material == "enemy_uniform" ? Person::Kind::Soldier : Person::Kind::Companion,
                 &body, std::nullopt, 0, 0, true, false, false, false, false});
            continue;
        }
        if (material != "ragdoll") continue;
        // The figure is placed by the ragdoll's parent, whose name tells a walker from an NPC. A
        // ragdoll without a parent is not listed, so Collect draws it as an ordinary renderer.
        Transform* root = renderer->transform().parent();
        if (!root) continue;
        drawnAsPeople.insert(renderer.Get());
        const bool walker = root->gameObject().name().find("Walker") != std::string::npos;
        seen.push_back({root->gameObject().GetInstanceID(),
                        walker ? Person::Kind::Walker : Person::Kind::Npc, root, std::nullopt, 0, 0,
                        true, false, false, false, false});
    }
    return seen;
}

// Brings the stored state up to the present frame. The tracks hold what must outlast a frame,
// while `people` is built anew each time.
void WorldScene::Observe() {
    ++frame;
    now = Time::timeAsDouble();
    const float dt = Time::deltaTime();
    people.clear();
    // Must come before the people are read: a round fired in this frame is then already the last
    // tracer, stamped with the very same `now`, so the exact comparison below holds.
    ObservePlayer(now);
    // The round this frame, if the player fired: a person hit now bleeds where it landed.
    const Tracer* shot = !tracers.empty() && tracers.back().at == now ? &tracers.back() : nullptr;
    for (const Sighting& s : Sight()) {
        const Vector3 at = s.base->position();
        Track& t = TrackOf(s.id, at, now);
        // With time stopped dt is 0 and the division would fail; speed and phase then keep their
        // values.
        if (dt > 0) {
            Vector3 moved = at - t.last;
            // Height is left out, so falling or riding a lift does not set the legs walking.
            moved.y = 0;
            // Each frame closes a quarter of the gap to the measured speed. Someone who goes from
            // rest to 4 m/s shows 1, then 1.75, then about 2.3, which hides jitter in the
            // positions.
            t.speed = Mathf::Lerp(t.speed, moved.magnitude() / dt, 0.25f);
            // One full cycle of the legs, 2 pi, for each 1.6 m covered at the smoothed speed.
            t.phase += t.speed * dt * 2 * Mathf::PI / 1.6f;
        }
        t.last = at;
        // The last known head is kept, because a sighting may come without one.
        if (s.head) t.head = *s.head;
        // Only a loss counts as a hit; healing just updates the stored value. Where no head has
        // been seen, the blood starts 1.2 m above the feet.
        if (s.health < t.health) {
            t.hitAt = now;
            wounds.push_back({WoundAt(shot, t.head.value_or(at + Vector3(0, 1.2f, 0))), now});
        }
        t.health = s.health;
        // The count is stored even when it has dropped, so one that starts over is not taken for a
        // shot.
        if (s.shots > t.shots) t.shotAt = now;
        t.shots = s.shots;
        // Set once, on the first frame seen dead, or the fall would start again each frame.
        if (s.dead && t.deadAt < 0) t.deadAt = now;
        Person p;
        p.id = s.id;
        p.kind = s.kind;
        p.outlined = s.outlined;
        PersonPose& pose = p.pose;
        pose.feet = at;
        pose.yaw = s.base->eulerAngles().y;
        const bool tall = s.kind == Person::Kind::Npc || s.kind == Person::Kind::Walker;
        // The head height sets the figure's scale: 1.75 / 1.6, about 1.09, for NPCs and walkers,
        // and 1 for soldiers and companions.
        pose.height = (tall ? kTallHead : kSoldierHead) / kSoldierHead;
        pose.speed = s.dead ? 0 : t.speed;
        pose.phase = t.phase;
        pose.crouch = s.crouch ? 1.0f : 0.0f;
        // The weapon stays raised for 1.5 s after a shot, so it does not drop between rounds.
        const bool recentlyShot = now - t.shotAt < 1.5;
        pose.aim = s.aiming || recentlyShot ? 1.0f : 0.0f;
        // Full at the moment of the hit, 0.5 after 0.175 s and gone after 0.35 s.
        pose.flinch = Mathf::Clamp01(1 - static_cast<float>(now - t.hitAt) / kFlinchSeconds);
        pose.flash = s.flashing || now - t.shotAt < kPersonFlashSeconds;
        if (s.dead) pose.death = Mathf::Clamp01(static_cast<float>(now - t.deadAt) / kFallSeconds);
        // The dead keep no head position, so OnPerson falls back on a point 1.7 m above their
        // feet.
        if (!s.dead) pose.head = s.head;
        if (const Renderer* skin = RendererOn(s.base);
            skin && !skin->materials.empty() && skin->materials[0])
            pose.dissolve = skin->materials[0]->GetFloat("_SliceAmount");
        people.push_back(p);
    }
    // Comes before the sweep below, so that an effect still showing has its track stamped with
    // this frame. A track unseen for more than 120 frames is dropped, and its owner would then
    // start afresh at age 0.
    ObserveEffects(now);
    // Forget what has not been seen for a while.
    std::erase_if(tracks, [&](const auto& entry) { return frame - entry.second.frame > 120; });
    std::erase_if(tracers, [&](const Tracer& t) { return now - t.at > kTracerSeconds; });
    // A wound is kept a little longer than the 0.9 s that AddBlood draws it, so no spray is cut
    // short.
    std::erase_if(wounds, [&](const Wound& w) { return now - w.time > 1.0; });
}

// Notes the held weapon's state and turns a rise in its shot count into a tracer. If several
// players are active with a weapon, the last one found is used. With no active weapon it returns
// early, leaving the shot count and reload start as they were.
void WorldScene::ObservePlayer(double time) {
    weaponPresent = false;
    const auto players = Object::FindObjectsOfType<FpsPlayer>();
    FpsWeapon* weapon = nullptr;
    for (const auto& player : players)
        if (player->isActiveAndEnabled() && player->heldWeapon) weapon = player->heldWeapon.Get();
    if (!weapon || !weapon->isActiveAndEnabled()) return;
    weaponPresent = true;
    // The floor of 0.1 s keeps the division in Weapon away from zero.
    reloadTime = std::max(0.1f, weapon->reloadTime);
    // The start is taken on the first frame of the reload only and is cleared as soon as the
    // weapon stops reloading.
    if (weapon->reloading && reloadStart < 0) reloadStart = time;
    if (!weapon->reloading) reloadStart = -1;
    // Several rounds fired between two frames give one tracer, since just the rise in the count is
    // looked at.
    if (playerShots >= 0 && weapon->shotsFired > playerShots) {
        playerShotAt = time;
        if (const Camera* eye = Camera::main()) {
            const Transform& t = eye->transform();
            // The streak leaves from a point to the lower right of the eye, near the drawn rifle,
            // while the ray itself is cast from the eye's centre, so it ends where the view is
            // aimed. A miss ends 400 m out.
            const Vector3 from = t.position() + t.rotation() * Vector3(0.22f, -0.16f, 1.0f);
            RaycastHit hit;
            const Vector3 to = FpsRaycast::Cast(t.position(), t.forward(), weapon->range, hit,
                                                &weapon->transform().root())
                                   ? hit.point
                                   : t.position() + t.forward() * 400.0f;
            tracers.push_back({from, to, time});
        }
    }
    playerShots = weapon->shotsFired;
}

// Nothing is drawn here. The call gives an effect its track, whose firstSeen AddRenderer later
// turns into an age.
void WorldScene::ObserveEffects(double time) {
    for (const auto& renderer : Object::FindObjectsOfType<Renderer>())
        if (renderer->isActiveAndEnabled() && MaterialName(*renderer) == "effect")
            TrackOf(renderer->gameObject().GetInstanceID(), renderer->transform().position(), time);
}

HeldWeapon WorldScene::Weapon() const {
    HeldWeapon w;
    w.present = weaponPresent;
    w.sinceShot = static_cast<float>(now - playerShotAt);
    // Without a reload, w.reload keeps the default of HeldWeapon. With a reloadTime of 2 s, half a
    // second in gives 0.25; a reload that overruns stays at 1.
    if (reloadStart >= 0)
        w.reload = Mathf::Clamp01(static_cast<float>(now - reloadStart) / reloadTime);
    return w;
}

// Works from what Observe left behind and changes none of it, so it can be run again for another
// camera in the same frame.
void WorldScene::Collect(const Camera& view, const ScenePalette& palette, DrawList& list) const {
    for (const Person& p : people) {
        const PersonLook* look = &palette.enemy;
        if (p.kind == Person::Kind::Companion) look = &palette.companion;
        if (p.kind == Person::Kind::Npc) look = &palette.npc;
        if (p.kind == Person::Kind::Walker) look = &palette.walker;
        HumanoidFigure::Draw(p.pose, *look, WorldPass::Opaque, list);
        if (p.outlined) {
            // A second copy of the figure with the same pose goes to the outline pass in one
            // see-through red. The hat's shape is copied so that both silhouettes agree.
            PersonLook flat;
            const Color red{1, 0.2f, 0.2f, 0.6f};
            flat.uniform = flat.trousers = flat.vest = flat.skin = flat.headgear = flat.boots = red;
            flat.hat = look->hat;
            HumanoidFigure::Draw(p.pose, flat, WorldPass::Outline, list);
        }
    }
    for (const SceneView::Item& item : SceneView::Collect(&view)) {
        // These stand for people already drawn above as figures; without the skip their plain
        // shapes would show through.
        if (drawnAsPeople.count(item.renderer)) continue;
        AddRenderer(*item.renderer, item.pass == SceneView::Pass::Blended, item.unlit,
                    item.pass == SceneView::Pass::Outline, palette, view, list);
    }
    // A wound carries no surface normal, so its spray drifts towards the camera.
    for (const Wound& w : wounds)
        AddBlood(w.at, -view.transform().forward(), static_cast<float>(now - w.time), view, list);
    AddHealthBars(view, list);
    AddZones(list);
    AddTracers(list);
}

Vector3 WorldScene::WoundAt(const Tracer* shot, Vector3 body) {
    // Where the player's round passed closest to the body (its head, as last seen), else
    // the body itself.
    if (!shot) return body;
    // Projects the body point onto the shot's line. For a shot from (0, 1.5, 0) along +z and a
    // head at (0.3, 1.6, 50), the closest point is (0, 1.5, 50), about 0.32 m off, so the blood
    // starts there. At 0.6 m or more the round is not taken for the cause and the body point is
    // used.
    const Vector3 along = (shot->to - shot->from).normalized();
    const Vector3 closest = shot->from + along * Vector3::Dot(body - shot->from, along);
    return (closest - body).magnitude() < 0.6f ? closest : body;
}

bool WorldScene::OnPerson(Vector3 point) const {
    // Soldiers' hit boxes are not tagged as flesh: a round that lands on a body bleeds all
    // the same.
    for (const Person& p : people) {
        if (p.pose.death >= 1) continue;  // the round that kills still draws blood
        const Vector3 feet = p.pose.feet;
        const Vector3 head = p.pose.head.value_or(feet + Vector3(0, 1.7f, 0));
        // Measures the distance to the line from feet to head, clamped to its ends. With the head
        // 1.6 m up, a point 0.8 m up and 0.3 m aside has t = 0.5 and lies 0.3 m away, within the
        // 0.45 m allowed.
        const Vector3 axis = head - feet;
        const float t = Mathf::Clamp01(Vector3::Dot(point - feet, axis) / Vector3::Dot(axis, axis));
        if ((feet + axis * t - point).magnitude() < 0.45f) return true;
    }
    return false;
}

bool WorldScene::StoodOn(const Transform& block, const Camera& view) const {
    // A roof over a block someone stands on would hide them (or the view itself).
    auto over = [&](Vector3 p) {
        // In block space the sides lie at 0.5, so 0.6 adds a margin of a tenth of the width. There
        // is no upper limit on y: on a block 10 m high, whatever is more than 3 m above its centre
        // counts, the air over it included.
        const Vector3 local = block.InverseTransformPoint(p);
        return std::fabs(local.x) < 0.6f && std::fabs(local.z) < 0.6f && local.y > 0.3f;
    };
    if (over(view.transform().position())) return true;
    for (const Person& p : people)
        if (over(p.pose.feet + Vector3(0, 0.5f, 0))) return true;
    return false;
}

// Picks the look by the lower-case name of the first material. Some names keep the renderer's own
// shape and placement, others set up several parts of their own, and an unknown name falls through
// to a plain surface in the material's colour. A new name belongs in this chain before the last
// branch.
void WorldScene::AddRenderer(const Renderer& r, bool blended, bool unlit, bool outline,
                             const ScenePalette& palette, const Camera& view,
                             DrawList& list) const {
    const std::string name = MaterialName(r);
    const Material* material = r.materials.empty() ? nullptr : r.materials[0].get();
    const Transform& t = r.transform();
    const Matrix4x4 model = t.localToWorldMatrix();
    Color color = MaterialStyle::ColorOf(material);
    const float slice = material ? material->GetFloat("_SliceAmount") : 0;
    // Outline wins over blended when both are set.
    const WorldPass pass = outline   ? WorldPass::Outline
                           : blended ? WorldPass::Blended
                                     : WorldPass::Opaque;
    if (outline) color.a = 0.6f;
    const float flags = unlit || outline ? WorldInstance::kUnlit : 0;
    const WorldMesh mesh = MeshOf(r.shape);
    // Draws the renderer's own block. The mesh is a box unless the caller passes one, so names
    // that should keep their shape must hand over `mesh`.
    auto surface = [&](Surface side, Surface top, Color tint, WorldMesh m = WorldMesh::Box) {
        list.Add(pass, m, model, tint, {side, top, flags, slice});
    };
    const Vector3 size = t.lossyScale();
    // The centre is in block units from -0.5 to 0.5, but the size is in metres, so the block's
    // scale is divided out again: 0.3 m on a block 10 m wide becomes 0.03. No side of the block
    // may be zero.
    auto local = [&](Vector3 centre, Vector3 metres) {
        // A part in the block's space, sized in metres.
        return model * Matrix4x4::TRS(centre, Quaternion::identity(),
                                      {metres.x / size.x, metres.y / size.y, metres.z / size.z});
    };
    if (name == "ground") {
        // The ground mesh is already in metres, so it is only moved to the top of the block and
        // not scaled by it.
        const Vector3 top = t.position() + Vector3(0, size.y / 2, 0);
        list.Add(WorldPass::Opaque, WorldMesh::Ground, Matrix4x4::Translate(top),
                 palette.groundTint, {palette.ground, palette.ground});
    } else if (name == "building" || name == "house") {
        surface(Surface::Facade, Surface::Concrete, palette.facadeTint);
        const SurfaceLook roof{Surface::Roof, Surface::Roof};
        if (palette.pitchedRoofs && !StoodOn(t, view)) {
            // The wedge is 1 high, so its rise is divided by the block's height. A house 10 by 8 m
            // and 6 m high gets a roof of 2.8 m, or 0.467 in block units. The 1.04 lets the eaves
            // stand out by 2% on each side.
            const float rise = 0.35f * std::min(size.x, size.z);
            list.Add(pass, WorldMesh::Wedge,
                     model * Matrix4x4::TRS({0, 0.5f, 0}, Quaternion::identity(),
                                            {1.04f, rise / size.y, 1.04f}),
                     palette.roofTint, roof);
        } else {
            const SurfaceLook ledge{Surface::Concrete, Surface::Concrete};
            // Four strips 0.6 m high make a parapet. Their centre lies 0.3 m above the top, so
            // they stand right on it, and each is centred on an edge, half in and half out.
            for (float side : {-0.5f, 0.5f}) {
                list.Add(pass, WorldMesh::Box,
                         local({0, 0.5f + 0.3f / size.y, side}, {size.x, 0.6f, 0.3f}),
                         palette.facadeTint * 0.85f, ledge);
                list.Add(pass, WorldMesh::Box,
                         local({side, 0.5f + 0.3f / size.y, 0}, {0.3f, 0.6f, size.z}),
                         palette.facadeTint * 0.85f, ledge);
            }
        }
        // A door of 1.3 by 2.2 m on the -z face. Its centre is 1.1 m above the block's foot, so it
        // reaches exactly to the bottom.
        list.Add(pass, WorldMesh::Box,
                 local({0, -0.5f + 1.1f / size.y, -0.5f}, {1.3f, 2.2f, 0.08f}),
                 {0.3f, 0.2f, 0.13f, 1}, {Surface::Planks, Surface::Planks});
    } else if (name == "crane") {
        AddCrane(t, color, list);
    } else if (name == "wall") {
        surface(Surface::Concrete, Surface::Concrete, palette.wallTint);
    } else if (name == "crate" || name == "crate_wood" || name == "ammobox" ||
               name == "grenadecrate") {
        surface(Surface::Crate, Surface::Crate, Color::white(), mesh);
    } else if (name == "container") {
        static const Color paints[] = {{0.62f, 0.2f, 0.14f, 1},
                                       {0.18f, 0.36f, 0.58f, 1},
                                       {0.24f, 0.45f, 0.28f, 1},
                                       {0.85f, 0.5f, 0.15f, 1},
                                       {0.55f, 0.56f, 0.58f, 1}};
        // The paint follows from the position, so a container that stays put keeps its colour from
        // frame to frame. The 5 must match the number of paints.
        surface(Surface::Corrugated, Surface::Corrugated, paints[HashOf(t.position()) % 5]);
    } else if (name == "tower" || name == "turret" || name == "windmill_hub" || name == "rotor" ||
               name == "drone_shell" || name == "mine" || name == "gong") {
        surface(Surface::Metal, Surface::Metal, color, mesh);
    } else if (name == "sandbags") {
        surface(Surface::Sandbag, Surface::Sandbag, {0.74f, 0.66f, 0.48f, 1});
    } else if (name == "rock" || name == "ridge") {
        surface(Surface::Rock, Surface::Rock, palette.wallTint, mesh);
    } else if (name == "plank" || name == "sign" || name == "windmill_blade" || name == "stall") {
        surface(Surface::Planks, Surface::Planks, color, mesh);
    } else if (name == "barrel_red") {
        surface(Surface::Metal, Surface::Metal, {0.7f, 0.12f, 0.08f, 1}, mesh);
    } else if (name == "water") {
        // Goes to the blended pass whatever pass the item asked for, as its alpha of 0.88 needs.
        list.Add(WorldPass::Blended, WorldMesh::Plane, model, {0.2f, 0.42f, 0.52f, 0.88f},
                 {Surface::Water, Surface::Water});
    } else if (name == "flag") {
        // A pole from the ground and a cloth that ripples in the wind.
        const Vector3 top = t.position();
        // The object marks the top of the pole, and the ground is taken to be at y = 0. With the
        // top at 6 m, centre and y scale are both 3, and the cylinder, 2 high, spans 0 to 6.
        list.Add(WorldPass::Opaque, WorldMesh::Cylinder,
                 Matrix4x4::TRS({top.x, top.y / 2, top.z}, Quaternion::identity(),
                                {0.15f, top.y / 2, 0.15f}),
                 {0.75f, 0.75f, 0.72f, 1}, {Surface::Metal, Surface::Metal});
        // Six strips 0.52 m wide stand 0.5 m apart, so they overlap and leave no gaps. The swing
        // grows from 0.025 m at the pole to 0.15 m at the free end, and the phase lag between
        // strips makes the wave travel outwards.
        for (int strip = 0; strip < 6; ++strip) {
            const float x = 0.3f + strip * 0.5f;
            const float wave =
                0.15f * std::sin(static_cast<float>(now) * 5 - strip * 0.9f) * (strip + 1) / 6;
            list.Add(WorldPass::Opaque, WorldMesh::Box,
                     Matrix4x4::TRS(top + Vector3(x, -0.9f, wave),
                                    Quaternion::Euler(0, wave * 40, 0), {0.52f, 1.8f, 0.04f}),
                     strip % 2 ? Color{0.75f, 0.12f, 0.1f, 1} : Color{0.85f, 0.15f, 0.12f, 1},
                     {Surface::Cloth, Surface::Cloth});
        }
    } else if (name == "arrow_red" || name == "arrow_yellow") {
        // The pointers before the eyes: a shaft and a head along the object's +z.
        const Color c =
            name == "arrow_red" ? Color{0.95f, 0.2f, 0.15f, 1} : Color{1, 0.82f, 0.15f, 1};
        // The shaft runs from z = -0.5 to 0.2. The wedge is tipped so that its ridge points along
        // +z and takes over there, ending at 0.75.
        list.Add(
            pass, WorldMesh::Box,
            model * Matrix4x4::TRS({0, 0, -0.15f}, Quaternion::identity(), {0.35f, 0.35f, 0.7f}), c,
            kGlow);
        list.Add(
            pass, WorldMesh::Wedge,
            model * Matrix4x4::TRS({0, 0, 0.2f}, Quaternion::Euler(90, 0, 0), {1.3f, 0.55f, 0.35f}),
            c * 0.85f, kGlow);
    } else if (name == "coin") {
        // One turn takes 1.8 s. The remainder is taken in double before the cast, so the spin
        // stays smooth when the clock has run for long.
        const float spin = static_cast<float>(std::fmod(now * 200.0, 360.0));
        const float bob = 0.08f * std::sin(static_cast<float>(now) * 3);
        const Vector3 at = t.position() + Vector3(0, 0.8f + bob, 0);
        // The inner turn stands the disc on its edge; the outer one then spins it about the
        // vertical. In the other order it would not turn like a coin.
        list.Add(WorldPass::Opaque, WorldMesh::Cylinder,
                 Matrix4x4::TRS(at, Quaternion::Euler(0, spin, 0) * Quaternion::Euler(90, 0, 0),
                                {0.5f, 0.03f, 0.5f}),
                 {1, 0.78f, 0.2f, 1}, {Surface::Metal, Surface::Metal});
    } else if (name == "coin_glow") {
        const Vector3 at = t.position() + Vector3(0, 0.8f, 0);
        list.Add(WorldPass::Blended, WorldMesh::Quad, Billboard(at, view, 1.1f, 1.1f),
                 {1, 0.85f, 0.35f, 0.35f}, kSoft);
    } else if (name == "effect") {
        const auto found = tracks.find(r.gameObject().GetInstanceID());
        // An effect without a track is drawn as if it had just begun.
        const float age =
            found == tracks.end() ? 0 : static_cast<float>(now - found->second.firstSeen);
        AddEffect(r.gameObject(), age, view, list);
    } else if (name == "bullet" || name == "laser") {
        // The final shot's projectile: its capsule and laser are stand-ins; the flying
        // round is drawn in their place.
        if (name == "bullet")
            if (const Ref<BulletMover> round = r.GetComponentInParent<BulletMover>();
                round && round->fire)
                AddFlyingRound(*round, list);
    } else if (name == "tracer" || name == "drone_shot") {
        list.Add(WorldPass::Opaque, mesh, model, {1, 0.85f, 0.45f, 1}, kGlow);
    } else {
        list.Add(pass, mesh, model, color, {Surface::Plain, Surface::Plain, flags, slice});
    }
}

// The object's name picks the effect: a blast, the pieces of a crate, or else the hit of a bullet.
// The first two return early, so only a hit leaves a mark.
void WorldScene::AddEffect(const GameObject& object, float age, const Camera& view,
                           DrawList& list) const {
    const std::string& kind = object.name();
    const Transform& t = object.transform();
    const Vector3 at = t.position();
    const Vector3 normal = t.up();
    const bool blood = kind.find("Blood") != std::string::npos || OnPerson(at);
    auto is = [&](const char* word) { return kind.find(word) != std::string::npos; };  // "(Clone)"
    const bool blast = is("Explosion") || is("MineBlast");
    if (blast) {
        // The fireball's scale grows from 1 to 5 within half a second, its colour turning from
        // yellow to orange, and it vanishes at 0.7 s while the smoke goes on.
        const float grow = Mathf::Clamp01(age / 0.5f);
        if (age < 0.7f)
            list.Add(WorldPass::Opaque, WorldMesh::Sphere,
                     Matrix4x4::TRS(at + Vector3(0, 1, 0), Quaternion::identity(),
                                    Vector3::one() * (1 + 4 * grow)),
                     {1, 0.55f + 0.3f * (1 - grow), 0.15f, 1}, kGlow);
        for (int i = 0; i < 4; ++i) {
            // Each puff rises faster than the one before, which draws the smoke out into a column.
            // At an age of 1 s a puff is 4.5 m wide with an alpha of 0.35; from 2 s on it is fully
            // clear.
            const float rise = age * (1.5f + i * 0.4f);
            const float fade = Mathf::Clamp01(1 - age / 2.0f);
            list.Add(WorldPass::Blended, WorldMesh::Quad,
                     Billboard(at + Vector3(i - 1.5f, 1.5f + rise, (i % 2) - 0.5f), view,
                               2.5f + age * 2, 2.5f + age * 2, 40.0f * i),
                     {0.25f, 0.23f, 0.22f, 0.7f * fade}, kSoft);
        }
        return;
    }
    if (is("CratePieces")) {
        for (int i = 0; i < 7; ++i) {
            const float a = i * 0.9f;
            // Capping the flight time stops the pieces' travel and their tumbling together. At 0.8
            // s they are 2 m out, and the height formula would give -0.24 m, so the line below
            // holds them just above the effect's own height.
            const float fly = std::min(age, 0.8f);
            Vector3 p = at + Vector3(std::cos(a) * fly * 2.5f, 0.5f + fly * 3 - 4.9f * fly * fly,
                                     std::sin(a) * fly * 2.5f);
            p.y = std::max(p.y, at.y + 0.06f);
            list.Add(WorldPass::Opaque, WorldMesh::Box,
                     Matrix4x4::TRS(p, Quaternion::Euler(a * 50, a * 80, fly * 300),
                                    {0.5f, 0.08f, 0.15f}),
                     {0.7f, 0.52f, 0.3f, 1}, {Surface::Planks, Surface::Planks});
        }
        return;
    }
    // A bullet's hit: a spray of blood or a puff of dust, and the mark it leaves.
    if (blood) {
        AddBlood(at, normal, age, view, list);
    } else if (age < 0.8f) {
        const float k = age / 0.8f;
        for (int i = 0; i < 3; ++i) {
            // The puffs leave along the surface normal, each a bit faster and larger than the
            // last. Halfway, at 0.4 s, the first is 0.4 m out and 0.125 m up, 0.75 m wide, with an
            // alpha of 0.375.
            const Vector3 drift =
                normal * (0.15f + k * (0.5f + 0.2f * i)) + Vector3(0, 0.25f * k, 0);
            const float s = 0.3f + k * 0.9f + 0.08f * i;
            list.Add(WorldPass::Blended, WorldMesh::Quad,
                     Billboard(at + drift, view, s, s, 70.0f * i),
                     {0.78f, 0.72f, 0.6f, (1 - k) * 0.75f}, kSoft);
        }
    }
    // The mark: a flat disc along the surface.
    const Color mark = blood ? Color{0.35f, 0.02f, 0.02f, 1} : Color{0.12f, 0.1f, 0.09f, 1};
    // Moved 0.01 m along the normal so that the disc is not lost in the surface. It does not age:
    // it shows for as long as the effect's object is drawn.
    list.Add(WorldPass::Opaque, WorldMesh::Cylinder,
             Matrix4x4::TRS(at + normal * 0.01f, t.rotation(),
                            blood ? Vector3(0.5f, 0.01f, 0.5f) : Vector3(0.09f, 0.01f, 0.09f)),
             mark, {Surface::Plain, Surface::Plain, WorldInstance::kNoShadow});
}

// Shared by hit effects and by the wounds that Observe notes. Unlike dust, the spray sinks, faster
// with time: at 0.45 s the first blob is 0.4 m out along the normal and 0.15 m down.
void WorldScene::AddBlood(Vector3 at, Vector3 normal, float age, const Camera& view,
                          DrawList& list) const {
    constexpr float life = 0.9f;
    if (age >= life) return;
    const float k = age / life;
    for (int i = 0; i < 3; ++i) {
        const Vector3 drift =
            normal * (0.15f + k * (0.5f + 0.2f * i)) + Vector3(0, -0.6f * k * k, 0);
        const float size = 0.25f + k * 0.4f + 0.08f * i;
        list.Add(WorldPass::Blended, WorldMesh::Quad,
                 Billboard(at + drift, view, size, size, 70.0f * i),
                 {0.55f, 0.02f, 0.02f, (1 - k) * 0.95f}, kSoft);
    }
}

// Draws a bar for each active world-space canvas with an active Image on the same object, using
// that image's fillAmount as the share of health.
void WorldScene::AddHealthBars(const Camera& view, DrawList& list) const {
    for (const auto& canvas : Object::FindObjectsOfType<Canvas>()) {
        if (canvas->renderMode != RenderMode::WorldSpace || !canvas->isActiveAndEnabled()) continue;
        GameObject& object = canvas->gameObject();
        const auto image = object.GetComponent<Image>();
        if (!image || !image->isActiveAndEnabled()) continue;
        const Vector2 size = RectTransformOf(object).sizeDelta;
        const Vector3 scale = object.transform().lossyScale();
        // The canvas size is in its own units and the object's scale brings it to metres: 100
        // units at 0.01 make 1 m. The floor of 0.08 keeps a thin bar visible.
        const float w = size.x * scale.x, h = std::max(0.08f, size.y * scale.y);
        const Vector3 at = object.transform().position();
        const float fill = Mathf::Clamp01(image->fillAmount);
        const Transform& eye = view.transform();
        // The dark plate is 0.03 m larger on each side and is drawn for an empty bar too.
        list.Add(WorldPass::Opaque, WorldMesh::Quad, Billboard(at, view, w + 0.06f, h + 0.06f),
                 {0.05f, 0.05f, 0.05f, 1}, kGlow);
        if (fill <= 0) continue;
        // A quad scales about its centre, so the fill moves left by half of what is missing. For a
        // bar 1 m wide at 0.6 that is 0.2 m, and the fill spans -0.5 to 0.1. The 0.01 m towards
        // the eye puts it in front of the plate.
        const Vector3 left = at - eye.right() * (w * (1 - fill) / 2) - eye.forward() * 0.01f;
        const Color c = Color::Lerp({0.9f, 0.15f, 0.1f, 1}, {0.25f, 0.85f, 0.25f, 1}, fill);
        list.Add(WorldPass::Opaque, WorldMesh::Quad, Billboard(left, view, w * fill, h),
                 c * image->color, kGlow);
    }
}

void WorldScene::AddZones(DrawList& list) const {
    for (const auto& box : Object::FindObjectsOfType<BoxCollider>()) {
        GameObject& object = box->gameObject();
        if (!box->isTrigger || !object.activeInHierarchy() || object.name() != "ExtractionZone")
            continue;
        const Vector3 at = object.transform().position();
        const Vector3 size = box->size();
        // The circle reaches 1.5 m beyond half the longer side: a box 4 by 4 m gives a radius of
        // 3.5.
        const float radius = std::max(size.x, size.z) / 2 + 1.5f;
        const Color green{0.3f, 1, 0.45f, 1};
        list.Add(WorldPass::Opaque, WorldMesh::Cylinder,
                 Matrix4x4::TRS(at + Vector3(0, 0.02f, 0), Quaternion::identity(),
                                {radius * 2, 0.02f, radius * 2}),
                 green * 0.8f, kGlow);
        // A see-through column over the disc. The cylinder is 2 high, so a scale of 2 about a
        // centre 2 m up reaches from the ground to 4 m.
        list.Add(WorldPass::Blended, WorldMesh::Cylinder,
                 Matrix4x4::TRS(at + Vector3(0, 2, 0), Quaternion::identity(),
                                {radius * 2, 2, radius * 2}),
                 {0.3f, 1, 0.45f, 0.18f}, kGlow);
        // A pole 6 m high at the circle's +x edge, with a flag near its top that starts at the
        // pole and runs outwards.
        list.Add(
            WorldPass::Opaque, WorldMesh::Cylinder,
            Matrix4x4::TRS(at + Vector3(radius, 3, 0), Quaternion::identity(), {0.1f, 3, 0.1f}),
            {0.8f, 0.8f, 0.8f, 1}, {Surface::Metal, Surface::Metal});
        list.Add(WorldPass::Opaque, WorldMesh::Box,
                 Matrix4x4::TRS(at + Vector3(radius + 0.6f, 5.4f, 0), Quaternion::identity(),
                                {1.2f, 0.7f, 0.03f}),
                 green, {Surface::Cloth, Surface::Cloth});
    }
}

void WorldScene::AddCrane(const Transform& block, Color paint, DrawList& list) {
    // The block is the crane's tower and its top the deck people stand on: a lattice of
    // steel within the block, a deck, and a jib raised out over the quay's water
    // side (the block's +z) with the hoist cable and hook, all clear of the deck's
    // standing space.
    const Vector3 size = block.lossyScale();
    // Positions below are in metres from the middle of the block's foot, in axes that turn with
    // the block. The scale is left out on purpose, or the beams would be stretched with it.
    const Quaternion turn = block.rotation();
    const Vector3 base = block.position() - turn * Vector3(0, size.y / 2, 0);
    const SurfaceLook steel{Surface::Metal, Surface::Metal};
    auto beam = [&](Vector3 a, Vector3 b, float thick, Color c) {
        const Vector3 along = turn * (b - a);
        // LookRotation needs an up direction that is not parallel to the beam, so upright beams
        // take the x axis.
        const Vector3 up =
            std::fabs(along.normalized().y) > 0.99f ? Vector3::right() : Vector3::up();
        list.Add(WorldPass::Opaque, WorldMesh::Box,
                 Matrix4x4::TRS(base + turn * ((a + b) * 0.5f), Quaternion::LookRotation(along, up),
                                {thick, thick, along.magnitude()}),
                 c, steel);
    };
    const float hx = size.x / 2 - 0.2f, hz = size.z / 2 - 0.2f, height = size.y;
    // The corners go round the tower in order, so (side + 1) % 4 is the neighbour that shares a
    // face.
    const Vector3 corners[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    for (const Vector3& c : corners) beam(c, c + Vector3(0, height, 0), 0.45f, paint);
    // Panels are as near to 4 m as a whole number allows: a height of 18 m gives 5 panels of 3.6
    // m. At least one is kept, so a low block does not divide by zero.
    const int panels = std::max(1, static_cast<int>(std::lround(height / 4)));
    const float rise = height / panels;
    for (int i = 0; i < panels; ++i)
        for (int side = 0; side < 4; ++side) {
            const Vector3 a = corners[side], b = corners[(side + 1) % 4];
            const Vector3 low{0, rise * i, 0}, high{0, rise * (i + 1), 0};
            beam(a + high, b + high, 0.22f, paint);
            // A zigzag up each face.
            if ((i + side) % 2)
                beam(a + low, b + high, 0.18f, paint);
            else
                beam(b + low, a + high, 0.18f, paint);
        }
    // The deck over the tower with a low kerb round it: no rail at eye height to stand
    // between whoever is up there and the yard below.
    const Vector3 deck{0, height, 0};
    // The box is 0.25 m thick with its centre 0.12 m down, which brings its upper face level with
    // the block's top to within 5 mm, so people's feet meet the planking's height. It stands out
    // 0.5 m on each side.
    list.Add(WorldPass::Opaque, WorldMesh::Box,
             Matrix4x4::TRS(base + turn * (deck - Vector3(0, 0.12f, 0)), turn,
                            {size.x + 1, 0.25f, size.z + 1}),
             paint * 0.8f, {Surface::Planks, Surface::Metal});
    const float ex = size.x / 2 + 0.4f, ez = size.z / 2 + 0.4f;
    const Vector3 rim[4] = {{-ex, 0.1f, -ez}, {ex, 0.1f, -ez}, {ex, 0.1f, ez}, {-ex, 0.1f, ez}};
    for (int side = 0; side < 4; ++side)
        beam(deck + rim[side], deck + rim[(side + 1) % 4], 0.2f, paint);
    // The jib: a three-chord truss from the deck's water side, raised by 12 degrees, two panels to
    // every 5 m of its length.
    const float length = 26, lift = 12 * Mathf::Deg2Rad;
    const Vector3 foot = deck + Vector3(0, 0.4f, size.z / 2);
    const Vector3 run{0, std::sin(lift), std::cos(lift)};
    // Perpendicular to `run`, so the top chord stays 1.6 m from the jib's line along the whole
    // length. At 12 degrees the tip lies about 5.4 m above the foot and 25.4 m out.
    const Vector3 apexUp = Vector3{0, std::cos(lift), -std::sin(lift)} * 1.6f;
    // Chords 0 and 1 are the lower pair, 0.7 m to either side, and 2 is the one on top.
    auto chordAt = [&](int chord, float along) {
        const Vector3 on = foot + run * along;
        return chord == 2 ? on + apexUp : on + Vector3(chord ? 0.7f : -0.7f, 0, 0);
    };
    for (int chord = 0; chord < 3; ++chord)
        beam(chordAt(chord, 0), chordAt(chord, length), 0.25f, paint);
    const int bays = 10;
    for (int i = 0; i < bays; ++i) {
        // Each bay is 2.6 m long. Two diagonals climb from the lower chords to the top one at the
        // bay's far end, and a cross piece ties the lower pair there.
        const float a = length * i / bays, b = length * (i + 1) / bays;
        beam(chordAt(0, a), chordAt(2, b), 0.15f, paint);
        beam(chordAt(1, a), chordAt(2, b), 0.15f, paint);
        beam(chordAt(0, b), chordAt(1, b), 0.15f, paint);
    }
    // The hoist cable from the jib's tip and the hook block on it, a few metres up.
    const Vector3 tip = foot + run * length;
    // The 5 is measured from the crane's foot, not from the jib, so a taller tower gets a longer
    // cable.
    const Vector3 hook{tip.x, 5, tip.z};
    const Color dark{0.18f, 0.18f, 0.2f, 1};
    beam(tip, hook, 0.05f, dark);
    list.Add(WorldPass::Opaque, WorldMesh::Box,
             Matrix4x4::TRS(base + turn * hook, turn, {0.6f, 0.9f, 0.4f}), dark, steel);
}

void WorldScene::AddFlyingRound(const BulletMover& round, DrawList& list) {
    // Drawn a few times its true size, so the bullet camera just behind it shows a round
    // and not a speck: a brass case, a copper point, and the trail of the air it parted
    // back towards the muzzle.
    const Transform& t = round.transform();
    const Vector3 at = t.position();
    const Quaternion facing = t.rotation();
    const Quaternion along = facing * Quaternion::Euler(90, 0, 0);  // the cylinder's axis on z
    const SurfaceLook metal{Surface::Metal, Surface::Metal};
    list.Add(WorldPass::Opaque, WorldMesh::Cylinder,
             Matrix4x4::TRS(at + facing * Vector3(0, 0, -0.06f), along, {0.06f, 0.07f, 0.06f}),
             {0.86f, 0.63f, 0.3f, 1}, metal);
    list.Add(WorldPass::Opaque, WorldMesh::Sphere,
             Matrix4x4::TRS(at + facing * Vector3(0, 0, 0.03f), facing, {0.058f, 0.058f, 0.17f}),
             {0.78f, 0.45f, 0.26f, 1}, metal);
    // `distance` is taken as what is left to fly, so the trail grows from nothing. With a target
    // 300 m off and 250 left, 50 m are flown and the trail stops at its limit of 40.
    const float flown = std::max(round.targetDistance - round.distance, 0.0f);
    const float trail = std::min(flown, 40.0f);
    // The box is centred half its length behind the round, plus 0.12 m, so its front end meets the
    // back of the case.
    if (trail > 0.2f)
        list.Add(WorldPass::Blended, WorldMesh::Box,
                 Matrix4x4::TRS(at - facing * Vector3(0, 0, trail / 2 + 0.12f), facing,
                                {0.012f, 0.012f, trail}),
                 {0.95f, 0.95f, 0.9f, 0.35f}, kGlow);
}

void WorldScene::AddTracers(DrawList& list) const {
    for (const Tracer& tracer : tracers) {
        const Vector3 along = tracer.to - tracer.from;
        const float length = along.magnitude();
        // Leaves out shots too short to show, and with them a zero vector, which would give
        // LookRotation no direction.
        if (length < 1) continue;
        // A bright streak a few metres long, flown out along the shot while it lasts.
        const float k = Mathf::Clamp01(static_cast<float>(now - tracer.at) / kTracerSeconds);
        const float streak = std::min(length, 12.0f);
        // The centre moves from 5% to 90% of the way in 0.09 s: for a shot of 100 m, from 5 m to
        // 90 m. At that point the front of the 12 m streak is at 96 m, still short of the hit.
        const Vector3 centre = tracer.from + along * (Mathf::Lerp(0.05f, 0.9f, k));
        const Quaternion turn = Quaternion::LookRotation(along);
        list.Add(WorldPass::Opaque, WorldMesh::Box,
                 Matrix4x4::TRS(centre, turn, {0.025f, 0.025f, streak}), {1, 0.9f, 0.55f, 1},
                 kGlow);
    }
}
