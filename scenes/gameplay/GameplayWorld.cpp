/*
 * Turns the level file's blocks and props into scene objects and adds the light, sound, loot and
 * bullet camera around them. Build makes what needs no player and leaves the sun, skies and audio
 * manager in the context. BuildProps sends each prop through MakeProp, which picks a builder by
 * the prop's kind; the turret and the drone read g.player, so the player has to be built first.
 * Short-lived things such as blasts, loot and drone shots are not built here but stored as
 * prefabs, whose functions furnish a new object when one is made.
 */
#include "scenes/gameplay/GameplayWorld.h"

#include <map>

#include "audio/AudioManager.h"
#include "mission/ATTACKDEAD.h"
#include "mission/BODYDESTORY.h"
#include "mission/BulletMover.h"
#include "mission/CoinPickUp.h"
#include "mission/DESTORY.h"
#include "mission/DRONEDEAD.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/GameOverTrigger.h"
#include "mission/Looking.h"
#include "mission/LootManager.h"
#include "mission/MOTORS.h"
#include "mission/PointingArrowIndicating.h"
#include "mission/RotatObject.h"
#include "mission/StarHitSoundPlay.h"
#include "mission/UvScroll.h"
#include "mission/bullet_speed.h"
#include "mission/enemycontroller.h"
#include "mission/enterthedead.h"
#include "mission/playExtraSounds.h"
#include "platform/kits/fps/BreakableObject.h"
#include "platform/kits/fps/ExplosiveObject.h"
#include "platform/kits/fps/FallingProp.h"
#include "platform/kits/fps/Mine.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/gameplay/GameplayAssets.h"
#include "scenes/gameplay/GameplayContext.h"

namespace {

// Layers of the props the weapon's hit step routes: 0 falling, explosive and mine props,
// 1 breakables.
constexpr int kPropLayer = 0, kBreakableLayer = 1;

// The kind serves as both material name and colour key. A kind without an entry is not an error:
// it gets a grey material under its own name. The table is static, so it is filled once, on the
// first call.
MaterialRef MaterialOf(const std::string& kind) {
    static const std::map<std::string, Color, std::less<>> colours = {
        {"ground", {0.76f, 0.66f, 0.48f, 1}},   {"building", {0.82f, 0.74f, 0.6f, 1}},
        {"wall", {0.62f, 0.58f, 0.52f, 1}},     {"crate", {0.55f, 0.4f, 0.22f, 1}},
        {"container", {0.2f, 0.38f, 0.56f, 1}}, {"tower", {0.5f, 0.5f, 0.5f, 1}},
        {"sandbags", {0.66f, 0.6f, 0.42f, 1}},  {"rock", {0.45f, 0.42f, 0.4f, 1}},
        {"house", {0.86f, 0.78f, 0.62f, 1}},    {"roof", {0.7f, 0.6f, 0.48f, 1}},
        {"stall", {0.72f, 0.36f, 0.2f, 1}},     {"warehouse", {0.5f, 0.52f, 0.55f, 1}},
        {"crane", {0.9f, 0.7f, 0.1f, 1}},       {"quay", {0.42f, 0.42f, 0.44f, 1}},
        {"ridge", {0.6f, 0.5f, 0.38f, 1}},
    };
    const auto found = colours.find(kind);
    return GameplayAssets::MaterialNamed(kind,
                                         found == colours.end() ? Color::gray() : found->second);
}

GameObject* Child(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent);
}

// An object at the prop's spot, turned by its facing.
GameObject* Place(const std::string& name, const PropData& prop, Transform* parent) {
    GameObject* object = Child(name, parent);
    object->transform().SetPositionAndRotation(prop.position, Quaternion::Euler(0, prop.facing, 0));
    return object;
}

// Leaves exactly one material in the renderer's list, which Scroller relies on when it takes the
// front one. It adds no collider; builders that need contact add their own.
Renderer* Look(GameObject& object, PrimitiveShape shape, const std::string& material) {
    Renderer* renderer = object.AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->materials = {GameplayAssets::MaterialNamed(material)};
    return renderer;
}

// A trigger volume of the prop's size standing on its spot.
BoxCollider* Volume(GameObject& object, const PropData& prop) {
    // The centre is raised by half the height so that the box stands on the spot: a size.y of 4
    // gives centre 2 and a span of 0 to 4. The size goes into the collider and not into the
    // object's scale, so children such as the climb edge's coin are not stretched.
    BoxCollider* box = object.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->SetCenter({0, prop.size.y / 2, 0});
    box->SetSize(prop.size);
    return box;
}

// The lambda runs long after this call has returned, so it holds its own copy of seconds. The
// countdown starts when an object is made from the prefab, and each one therefore removes itself.
Prefab Effect(const std::string& name, float seconds) {
    return Prefab{name, [seconds](GameObject& root) {
                      Look(root, PrimitiveShape::Sphere, "effect");
                      Object::Destroy(&root, seconds);
                  }};
}

// The collider is a trigger on the root and the visible parts are separate children, so hiding
// them leaves the root and its component alive. ClimbEdge reuses this builder and then switches
// the sphere off.
GameObject* Coin(const PropData& prop, Transform* parent) {
    GameObject* coin = Place("CoinPickUp", prop, parent);
    coin->AddComponent<SphereCollider>()->isTrigger = true;
    coin->GetComponent<SphereCollider>()->SetCenter({0, 0.8f, 0});
    // The two children the pick-up hides when it pays.
    Look(*Child("CoinMesh", &coin->transform()), PrimitiveShape::Cylinder, "coin");
    Look(*Child("CoinGlow", &coin->transform()), PrimitiveShape::Sphere, "coin_glow");
    coin->AddComponent<CoinPickUp>();
    return coin;
}

GameObject* Barrel(const PropData& prop, Transform* parent) {
    GameObject* barrel = Place("ExplosiveBarrel", prop, parent);
    barrel->SetLayer(kPropLayer);
    auto* box = barrel->AddComponent<BoxCollider>();
    // Half of the 1.2 height, so the box rests on the ground. Unlike the mine's sphere it is solid
    // and blocks whoever walks into it.
    box->SetCenter({0, 0.6f, 0});
    box->SetSize({0.8f, 1.2f, 0.8f});
    Look(*barrel, PrimitiveShape::Cylinder, "barrel_red");
    auto* explosive = barrel->AddComponent<ExplosiveObject>();
    explosive->explosionEffect = Effect("Explosion", 2);
    explosive->explosionSound = GameplayAssets::Clip("barrel_explosion", 1.5f);
    return barrel;
}

GameObject* MineProp(const PropData& prop, Transform* parent) {
    GameObject* mine = Place("Mine", prop, parent);
    mine->SetLayer(kPropLayer);
    auto* trigger = mine->AddComponent<SphereCollider>();
    // A trigger lets whatever steps on the mine enter the sphere instead of being stopped at its
    // edge. With no centre set, the 0.6 radius is measured from the prop's own spot.
    trigger->isTrigger = true;
    trigger->SetRadius(0.6f);
    Look(*mine, PrimitiveShape::Cylinder, "mine");
    auto* m = mine->AddComponent<Mine>();
    m->explosionEffect = Effect("MineBlast", 2);
    m->explosionSound = GameplayAssets::Clip("mine_explosion", 1.2f);
    return mine;
}

GameObject* Breakable(const PropData& prop, Transform* parent) {
    GameObject* crate = Place("BreakableCrate", prop, parent);
    crate->SetLayer(kBreakableLayer);
    auto* box = crate->AddComponent<BoxCollider>();
    // Only the centre is set: the collider keeps its default unit size, so 0.5 makes it span 0 to
    // 1 above the spot.
    box->SetCenter({0, 0.5f, 0});
    Look(*crate, PrimitiveShape::Box, "crate_wood");
    auto* breakable = crate->AddComponent<BreakableObject>();
    breakable->brokenObject = Effect("CratePieces", 5);
    breakable->breakSound = GameplayAssets::Clip("crate_break", 0.6f);
    return crate;
}

GameObject* Falling(const PropData& prop, Transform* parent) {
    GameObject* sign = Place("HangingSign", prop, parent);
    sign->SetLayer(kPropLayer);
    // The data gives the spot on the ground; the sign hangs 3 above it. This has to follow Place,
    // which puts the object at the spot itself.
    sign->transform().SetPosition(prop.position + Vector3(0, 3, 0));
    sign->AddComponent<BoxCollider>()->SetSize({1.5f, 0.8f, 0.1f});
    Look(*sign, PrimitiveShape::Box, "sign");
    sign->AddComponent<Rigidbody>()->isKinematic = true;  // hangs until it is shot down
    sign->AddComponent<FallingProp>();
    return sign;
}

// Both kinds get the same volume and the same GameOverTrigger. The object's name is the only
// difference set here, so code that has to tell an extraction from a failure can go by nothing
// else from this builder.
GameObject* Zone(const PropData& prop, Transform* parent) {
    GameObject* zone =
        Place(prop.kind == "extractionZone" ? "ExtractionZone" : "GameOverZone", prop, parent);
    Volume(*zone, prop);
    zone->AddComponent<GameOverTrigger>();
    return zone;
}

GameObject* Windmill(const PropData& prop, Transform* parent) {
    GameObject* mill = Place("Windmill", prop, parent);
    Look(*mill, PrimitiveShape::Cylinder, "windmill_hub");
    for (int blade = 0; blade < 4; ++blade) {
        GameObject* b = Child("Blade" + std::to_string(blade), &mill->transform());
        // Gives 0, 90, 180 and 270 degrees about z, the same axis the mill turns on below. As
        // children the blades go round with the hub and need no component of their own.
        b->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90.0f * blade));
        b->transform().SetLocalScale({0.5f, 6, 0.1f});
        Look(*b, PrimitiveShape::Box, "windmill_blade");
    }
    mill->AddComponent<RotatObject>()->rotateAxes = {0, 0, 0.2f};
    return mill;
}

GameObject* Scroller(const PropData& prop, Transform* parent, float speed) {
    GameObject* surface = Place(prop.kind == "water" ? "Water" : "Flag", prop, parent);
    surface->transform().SetLocalScale(prop.size);
    Renderer* renderer = Look(*surface, PrimitiveShape::Plane, prop.kind);
    // Look sets a material by name but no texture, and scrolling needs one to move. The kind,
    // "water" or "flag", serves as the texture's name too.
    renderer->materials.front()->mainTexture = prop.kind;
    auto* scroll = surface->AddComponent<UvScroll>();
    scroll->scrollSpeed_u = speed;
    // Water drifts on both axes, at 0.05 and 0.025, so it moves aslant; a flag runs along u only,
    // at 0.5.
    scroll->scrollSpeed_v = prop.kind == "water" ? speed / 2 : 0;
    return surface;
}

GameObject* RocketSounds(const PropData& prop, Transform* parent) {
    GameObject* zone = Place("DistantRockets", prop, parent);
    Volume(*zone, prop);
    zone->AddComponent<playExtraSounds>();
    return zone;
}

// A plate on a post that rings on the chime of its animation, every 20 s.
GameObject* Gong(const PropData& prop, Transform* parent) {
    GameObject* gong = Place("Gong", prop, parent);
    Look(*gong, PrimitiveShape::Cylinder, "gong");
    AudioSource* source = gong->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = GameplayAssets::Clip("gong_hit", 2);
    auto* ring = gong->AddComponent<StarHitSoundPlay>();
    ring->hitSoundPlay = source;
    Animation* swing = gong->AddComponent<Animation>();
    // The event lies halfway through the 20 s loop, so the gong sounds 10 s after the swing
    // starts, then at 30 s, 50 s and so on. The method is named by a string, so renaming PlaySound
    // means changing it here as well.
    swing->AddClip("GongSwing", 20, WrapMode::Loop).AddEvent(10, ring, "PlaySound");
    return gong;
}

// Reaching the ledge arms the trigger of a coin hidden on top of it.
GameObject* ClimbEdge(const PropData& prop, Transform* parent) {
    GameObject* edge = Place("ClimbEdge", prop, parent);
    Volume(*edge, prop);
    // The copy keeps the prop's facing for the coin. Its position is meant relative to the ledge,
    // but Place reads it as a world position, so the SetLocalPosition after the Coin call is what
    // really puts the coin on top.
    PropData top = prop;
    top.position = {0, prop.size.y, 0};
    GameObject* coin = Coin(top, &edge->transform());
    coin->transform().SetLocalPosition({0, prop.size.y, 0});
    auto* armed = coin->AddComponent<BoxCollider>();
    armed->isTrigger = true;
    // Both of the coin's triggers start disabled, this box and the sphere from Coin, so the coin
    // cannot be collected from below. The edge is given only the box to enable; the sphere stays
    // off.
    armed->enabled = false;
    coin->GetComponent<SphereCollider>()->enabled = false;
    edge->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = armed;
    return edge;
}

// Debris that rolls off along +z and is gone 2 s later, hurting the player it touches.
GameObject* Hazard(const PropData& prop, Transform* parent) {
    GameObject* debris = Place("RollingDebris", prop, parent);
    debris->transform().SetPosition(prop.position + Vector3(0, 1, 0));
    debris->AddComponent<SphereCollider>();
    Look(*debris, PrimitiveShape::Sphere, "rock");
    Rigidbody* body = debris->AddComponent<Rigidbody>();
    debris->AddComponent<bullet_speed>()->rb = body;
    ATTACKDEAD* hurt = debris->AddComponent<ATTACKDEAD>();
    hurt->damage = 10;
    // The debris names itself as the attacking object and as the point the attack comes from,
    // since no separate shooter exists.
    hurt->attack_object = debris;
    hurt->fring_point = &debris->transform();
    debris->AddComponent<DESTORY>()->obj = debris;
    // A scaffold next to it falls apart 20 s in, on its animation's event.
    GameObject* scaffold = Place("Scaffold", prop, parent);
    // The offset of 6 is along the world's x axis and is not turned by the prop's facing. The
    // scaffold is a sibling of the debris under the same parent, so it outlasts the debris; the
    // caller gets only the debris back.
    scaffold->transform().SetPosition(prop.position + Vector3(6, 0, 0));
    for (int plank = 0; plank < 3; ++plank) {
        GameObject* p = Child("Plank" + std::to_string(plank), &scaffold->transform());
        p->transform().SetLocalPosition({0, 1.0f + plank, 0});
        p->AddComponent<BoxCollider>()->SetSize({3, 0.2f, 1});
        Look(*p, PrimitiveShape::Box, "plank");
        // Kinematic bodies ignore gravity, so the planks stay stacked at heights 1, 2 and 3 until
        // something releases them.
        p->AddComponent<Rigidbody>()->isKinematic = true;
    }
    auto* collapse = scaffold->AddComponent<BODYDESTORY>();
    // Takes the body of Plank0, the first child, so it has to come after the loop that creates the
    // planks.
    collapse->rb = scaffold->transform().GetChild(0).gameObject().GetComponent<Rigidbody>();
    // The clip plays once, so the event is set at 19.9 s, just inside its 20 s length. "blaster"
    // is looked up by name on the collapse component and has to match its method.
    scaffold->AddComponent<Animation>()
        ->AddClip("ScaffoldCollapse", 20, WrapMode::Once)
        .AddEvent(19.9f, collapse, "blaster");
    return debris;
}

GameObject* Turret(GameplayContext& g, const PropData& prop, Transform* parent) {
    GameObject* turret = Place("Turret", prop, parent);
    Look(*turret, PrimitiveShape::Cylinder, "turret");
    // Follows the player's transform itself and not a copied position. g.player is dereferenced
    // here, so it must not be null.
    turret->AddComponent<Looking>()->tragate = &g.player->transform();
    return turret;
}

GameObject* MonsterTrigger(const PropData& prop, Transform* parent) {
    // The name comes from the objective arrow's own class, so the zone and the arrow cannot drift
    // apart. The volume carries no behaviour of its own.
    GameObject* zone = Place(std::string(PointingArrowIndicating::kMonsterTrigger), prop, parent);
    Volume(*zone, prop);
    return zone;
}

// A shot of the drone: it hurts the player it hits, hides itself on any contact (its tag
// is the lower-case "player" its contact rule looks for) and is gone after 2 s.
Prefab DroneShot() {
    // The function captures nothing and works only on the object it is given, so each shot hurts
    // with, hides and removes itself and not one of its fellows.
    return Prefab{"DroneShot", [](GameObject& shot) {
                      shot.SetTag("player");
                      shot.AddComponent<SphereCollider>()->SetRadius(0.15f);
                      Look(shot, PrimitiveShape::Sphere, "drone_shot");
                      // Without gravity the shot keeps the line it was fired along instead of
                      // dropping short of the player.
                      shot.AddComponent<Rigidbody>()->useGravity = false;
                      ATTACKDEAD* hurt = shot.AddComponent<ATTACKDEAD>();
                      hurt->damage = 2;
                      hurt->attack_object = &shot;
                      hurt->fring_point = &shot.transform();
                      shot.AddComponent<enterthedead>()->player = &shot;
                      shot.AddComponent<DESTORY>()->obj = &shot;
                  }};
}

}  // namespace

void GameplayWorld::Build(GameplayContext& g) {
    MakeSunAndSky(g);
    GameObject* geometry = GameObject::Create("Geometry");
    for (const BlockData& block : g.data->geometry) MakeBlock(block, &geometry->transform());
    MakeAudio(g);
    MakeLoot();
}

// Kept apart from Build because it needs g.player for turrets and drones. The props share one
// parent, which stays at the origin.
void GameplayWorld::BuildProps(GameplayContext& g) {
    GameObject* props = GameObject::Create("Props");
    for (const PropData& prop : g.data->props) MakeProp(g, prop, &props->transform());
}

void GameplayWorld::MakeSunAndSky(GameplayContext& g) {
    g.sun = GameObject::Create("Directional Light");
    g.sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
    g.sun->AddComponent<Light>()->intensity = 1.1f;
    // The order counts, as the list carries no labels: index 0 is the day sky, index 1 the dusk
    // sky.
    g.skies = {GameplayAssets::MaterialNamed("sky_day", {0.55f, 0.75f, 0.95f, 1}),
               GameplayAssets::MaterialNamed("sky_dusk", {0.85f, 0.5f, 0.35f, 1})};
}

// The data gives the middle of the block's base, while a box is scaled about its centre, so the
// object is lifted by half its height. A block 3 high at y 0 gets its centre at 1.5 and spans 0 to
// 3. A block without a name is called after its kind.
GameObject* GameplayWorld::MakeBlock(const BlockData& block, Transform* parent) {
    GameObject* object = GameObject::Create(block.name.empty() ? block.kind : block.name, parent);
    object->transform().SetPositionAndRotation(block.position + Vector3(0, block.size.y / 2, 0),
                                               Quaternion::Euler(0, block.facing, 0));
    object->transform().SetLocalScale(block.size);
    object->AddComponent<BoxCollider>();  // a unit box, scaled with the object
    object->AddComponent<MeshRenderer>()->materials = {MaterialOf(block.kind)};
    return object;
}

// Kinds are compared one by one and the first match builds the prop. Whatever matches nothing
// becomes a monster trigger, so a new kind needs its own line above the last return, or it will
// turn up silently as such a zone.
GameObject* GameplayWorld::MakeProp(GameplayContext& g, const PropData& prop, Transform* parent) {
    const std::string& kind = prop.kind;
    if (kind == "coin") return Coin(prop, parent);
    if (kind == "barrel") return Barrel(prop, parent);
    if (kind == "mine") return MineProp(prop, parent);
    if (kind == "breakableCrate") return Breakable(prop, parent);
    if (kind == "fallingProp") return Falling(prop, parent);
    if (kind == "gameOverZone" || kind == "extractionZone") return Zone(prop, parent);
    if (kind == "windmill") return Windmill(prop, parent);
    if (kind == "flag") return Scroller(prop, parent, 0.5f);
    if (kind == "water") return Scroller(prop, parent, 0.05f);
    if (kind == "rocketSounds") return RocketSounds(prop, parent);
    if (kind == "gong") return Gong(prop, parent);
    if (kind == "climbEdge") return ClimbEdge(prop, parent);
    if (kind == "drone") return MakeDrone(g, prop, parent);
    if (kind == "turret") return Turret(g, prop, parent);
    if (kind == "hazard") return Hazard(prop, parent);
    return MonsterTrigger(prop, parent);  // the loader knows no other kind
}

// Music, clicks and stings of the mission, each effect source named after its clip so the
// audio log tells them apart.
void GameplayWorld::MakeAudio(GameplayContext& g) {
    GameObject* object = GameObject::Create("AudioManager");
    AudioSource* music = object->AddComponent<AudioSource>();
    music->loop = true;
    music->playOnAwake = false;
    AudioManager* audio = object->AddComponent<AudioManager>();
    audio->audioSource = music;
    audio->bgSound = GameplayAssets::Clip("gameplay_music", 120);
    audio->Attack_Sound = GameplayAssets::Clip("attack_music", 60);
    audio->buttonSound = GameplayAssets::Clip("button_click", 0.12f);
    audio->levelCompleteSound = GameplayAssets::Clip("level_complete", 3);
    audio->LevelFailSound = GameplayAssets::Clip("level_fail", 3);
    audio->HeadShot_Sound = GameplayAssets::Clip("head_shot", 1);
    audio->playRocketFireSoun = GameplayAssets::Clip("rocket_fire", 1.5f);
    audio->monsterSounds = {GameplayAssets::Clip("enemy_shout", 1.2f)};
    // Gives each effect a child object with its own source, so one can play, loop or stop without
    // cutting off another or the music, whose source sits on the manager itself.
    const auto source = [&](const std::string& name, const std::string& clip, float seconds,
                            bool loop) {
        AudioSource* s = Child(name, &object->transform())->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        s->clip = GameplayAssets::Clip(clip, seconds);
        return s;
    };
    audio->counterAudio = source("CounterAudio", "coin_count", 0.05f, false);
    audio->enemyDead_AudioSource = source("EnemyDeadAudio", "enemy_dead", 1, false);
    // The only looping effect: gasping goes on until it is stopped, while the counter and the
    // enemy's death play through once per call.
    audio->PlayerGasping_AudioSource = source("PlayerGaspingAudio", "player_gasping", 4, true);
    g.audio = audio;
}

void GameplayWorld::MakeLoot() {
    GameObject* object = GameObject::Create("LootManager");
    LootManager* loot = object->AddComponent<LootManager>();
    // The lambda copies the pointer and not the text. That holds because the names are string
    // literals, which live as long as the program; names built at run time would have to be
    // captured as strings.
    for (const char* kind : {"AmmoBox", "HealthPack", "GrenadeCrate"})
        loot->loots.push_back(Prefab{kind, [kind](GameObject& root) {
                                         Look(root, PrimitiveShape::Box, kind);
                                         // Loot that nobody collects is gone after 10 s, counted
                                         // from when it appears.
                                         Object::Destroy(&root, 10);
                                     }});
}

// Puts the hunter together from the outside in: collider and agent on the root, then muzzle,
// rotors, breakable shell and smoke as children, and last the controller that ties them to the
// player. The rotors go to MOTORS, the shell and smoke to DRONEDEAD, so moving, spinning and
// breaking up stay separate. g.player must be set by now.
GameObject* GameplayWorld::MakeDrone(GameplayContext& g, const PropData& prop, Transform* parent) {
    GameObject* drone = Place("Drone", prop, parent);
    drone->AddComponent<BoxCollider>()->SetSize({1.2f, 0.4f, 1.2f});
    NavAgent* agent = drone->AddComponent<NavAgent>();
    agent->speed = 1.5f;  // a slow hunter: it reaches the player late in a mission
    agent->stoppingDistance = 0.5f;
    GameObject* muzzle = Child("DroneMuzzle", &drone->transform());
    // Below the hull on purpose, as a shot hides itself on any contact. The hull's box reaches
    // down to -0.2, and a shot of radius 0.15 at -0.4 reaches up to -0.25, which leaves a gap of
    // 0.05.
    muzzle->transform().SetLocalPosition({0, -0.4f, 0});
    GameObject* fans = Child("Rotors", &drone->transform());
    MOTORS* motors = drone->AddComponent<MOTORS>();
    DRONEDEAD* dead = drone->AddComponent<DRONEDEAD>();
    for (int i = 0; i < MOTORS::kFans; ++i) {
        GameObject* fan = Child("Fan" + std::to_string(i), &fans->transform());
        // i % 2 picks the side in x and i / 2 the side in z: fan 0 goes to (-0.6, -0.6), 1 to
        // (0.6, -0.6), 2 to (-0.6, 0.6) and 3 to (0.6, 0.6).
        fan->transform().SetLocalPosition({i % 2 ? 0.6f : -0.6f, 0.2f, i / 2 ? 0.6f : -0.6f});
        Look(*fan, PrimitiveShape::Cylinder, "rotor");
        motors->fans.push_back(fan);
    }
    GameObject* parts = Child("Parts", &drone->transform());
    for (int i = 0; i < DRONEDEAD::kParts; ++i) {
        GameObject* part = Child("Part" + std::to_string(i), &parts->transform());
        // Lays the parts out in rows of four, 0.3 apart and starting at -0.45. Part 5 is column 1
        // of row 1, so x and z are both 0.3 - 0.45 = -0.15. At 0.28 wide, neighbours stay 0.02
        // apart.
        part->transform().SetLocalPosition({(i % 4) * 0.3f - 0.45f, 0, (i / 4) * 0.3f - 0.45f});
        part->transform().SetLocalScale({0.28f, 0.2f, 0.28f});
        Look(*part, PrimitiveShape::Box, "drone_shell");
        auto* box = part->AddComponent<BoxCollider>();
        // While the drone flies, its parts must neither collide nor fall: the collider is off and
        // the body kinematic, so they simply travel with their parent. Breaking up means undoing
        // both.
        box->enabled = false;
        Rigidbody* body = part->AddComponent<Rigidbody>();
        body->isKinematic = true;
        dead->parts.push_back(body);
    }
    GameObject* smoke = Child("DroneSmoke", &drone->transform());
    Look(*smoke, PrimitiveShape::Sphere, "smoke");
    smoke->SetActive(false);
    dead->particlsystem = smoke;
    dead->drone = drone;
    enemycontroller* controller = drone->AddComponent<enemycontroller>();
    controller->agent = agent;
    controller->player = g.player;
    controller->points = &muzzle->transform();
    controller->bullts = DroneShot();
    controller->dronetransfrom = &drone->transform();
    return drone;
}

// Prepares the bullet with its own camera once, ahead of any shot, and leaves it in g.bulletMover.
// The mover is handed only the sound and the blood effect, not the children, so take care when
// renaming or moving them.
void GameplayWorld::MakeBulletCamera(GameplayContext& g) {
    // Out of everyone's way until it is launched: it reacts to contacts even when idle.
    GameObject* bullet = GameObject::Create("BulletCamera");
    bullet->transform().SetPosition({0, -50, 0});
    auto* trigger = bullet->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->SetRadius(0.3f);
    // A kinematic body is moved by code and not by gravity, so the bullet stays parked at -50
    // instead of falling on.
    bullet->AddComponent<Rigidbody>()->isKinematic = true;
    bullet->AddComponent<AudioSource>()->playOnAwake = false;
    Look(*Child("Bullet", &bullet->transform()), PrimitiveShape::Capsule, "bullet");
    GameObject* view = Child("Camera", &bullet->transform());
    // Behind the bullet, a little to the right and above, so that the bullet itself is in the
    // picture.
    view->transform().SetLocalPosition({0.3f, 0.2f, -1.2f});
    Camera* camera = view->AddComponent<Camera>();
    // Switched off twice, here and by deactivating the view object below, so the main camera keeps
    // the screen. Both have to be turned on before this view can draw.
    camera->enabled = false;
    Animator* animator = view->AddComponent<Animator>();
    animator->AddState("Follow", 1, true);
    animator->AddBool("Finish");
    view->SetActive(false);
    Look(*Child("Laser", &bullet->transform()), PrimitiveShape::Cylinder, "laser");
    BulletMover* mover = bullet->AddComponent<BulletMover>();
    mover->deathSound = GameplayAssets::Clip("bullet_impact", 1);
    mover->blood = Effect("BulletBlood", 0.5f);
    g.bulletMover = mover;
}
