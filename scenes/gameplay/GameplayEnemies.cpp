/*
 * Assembles a level's enemies from primitive shapes and components. MakeGroup walks through a
 * cover group's entries and builds each as a Soldier, an Npc or a Walker, then ties the hostile
 * soldiers into a squad if there are enough of them. WalkerTemplate serves walkers that appear
 * during play: its builder runs at spawn time, picks a route from the live counters and ends in
 * the same BuildWalker as the placed ones. The context's player must exist before a group is made,
 * because enemies keep references to it.
 */
#include "scenes/gameplay/GameplayEnemies.h"

#include <algorithm>
#include <string>

#include "mission/ChangeBehaviour.h"
#include "mission/ChangeBehaviourCompanion.h"
#include "mission/Desert_Level_Handler.h"
#include "mission/EnemiesHandler.h"
#include "mission/EnemyAi.h"
#include "mission/EnemyHealthBar.h"
#include "mission/PlayerCompanion.h"
#include "mission/SquadMemberSetter.h"
#include "mission/TargetRenderer.h"
#include "mission/Waypoint.h"
#include "mission/customHideAndFireScript.h"
#include "platform/kits/fps/BodyRemoval.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/CoverPoint.h"
#include "platform/kits/tactical/FormationFollower.h"
#include "platform/kits/tactical/SkirmishBehaviour.h"
#include "platform/kits/tactical/SoldierAimRotation.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/kits/tactical/SquadCaptain.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/gameplay/GameplayAssets.h"
#include "scenes/gameplay/GameplayContext.h"
#include "state/Constants.h"

namespace {

constexpr int kHitBoxLayer = 9, kBodyLayer = 13;
// The chest uses 1, so these are relative to a chest hit: the head weighs five times as much, the
// legs three quarters.
constexpr float kHeadMultiplier = 5, kLegMultiplier = 0.75f;
// Used both for the soldiers' eyes and for their guns' range, so a soldier can shoot as far as it
// sees.
constexpr float kSightRange = 250;
// A minimum, not a fixed size: 2 soldiers stay on their own, 3 make a captain with two followers,
// and 5 make one squad of five.
constexpr int kSquadSize = 3;

GameObject* Child(const std::string& name, Transform& parent) {
    return GameObject::Create(name, &parent);
}

Quaternion Facing(float yaw) {
    return Quaternion::Euler(0, yaw, 0);
}

// The material comes from the shared cache, so objects given the same name share one asset. The
// renderer is returned for callers that switch it, as the muzzle flash does.
Renderer* Look(GameObject& object, PrimitiveShape shape, const std::string& material) {
    Renderer* renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->shape = shape;
    renderer->materials = {GameplayAssets::MaterialNamed(material)};
    return renderer;
}

// The visible body, outlined while the see-through view is on. It goes on its own object
// when `own` (the outline switches off the colliders of the object it is on).
void Outlined(GameObject& body, const std::string& material, bool own) {
    // Soldiers pass false: their body object has no collider of its own, since the hit boxes are
    // children. Npcs and walkers pass true, because their box collider sits on the root and has to
    // stay on while the outline shows.
    GameObject* mesh = own ? Child("Mesh", body.transform()) : &body;
    if (own) {
        mesh->transform().SetLocalPosition({0, 0.9f, 0});
        mesh->transform().SetLocalScale({0.6f, 1.8f, 0.4f});
    }
    // Look has to come before the GetComponent call below, which finds the renderer it adds.
    Look(*mesh, PrimitiveShape::Capsule, material);
    TargetRenderer* outline = mesh->AddComponent<TargetRenderer>();
    outline->r = mesh->GetComponent<Renderer>();
    outline->s = &body;
    outline->outlineMaterial = GameplayAssets::MaterialNamed("outline", {1, 0.2f, 0.2f, 1});
    outline->normalMaterial = GameplayAssets::MaterialNamed(material);
}

// A world-space bar over the head; the bar's holder is what a soldier's death hides.
Image* HealthBar(GameObject& root, float height) {
    GameObject* holder = Child("HealthBarHolder", root.transform());
    holder->transform().SetLocalPosition({0, height, 0});
    GameObject* canvasObject = Child("HealthBarCanvas", holder->transform());
    RectTransform& rect = RectTransformOf(*canvasObject);
    // At the scale of 0.01 set below, 100 by 12 canvas units become a bar 1 wide and 0.12 high in
    // the world.
    rect.sizeDelta = {100, 12};
    canvasObject->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvasObject->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    Image* image = canvasObject->AddComponent<Image>();
    image->sprite = "health_fill";
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    // The bar is display only, so it must not catch pointer input meant for other UI.
    image->raycastTarget = false;
    return image;
}

SoldierHitBox* HitBox(GameObject& body, const std::string& name, Vector3 local, Vector3 size,
                      float multiplier, bool head) {
    GameObject* part = Child(name, body.transform());
    part->SetLayer(kHitBoxLayer);
    part->SetTag(head ? "Head" : "Metal");
    part->transform().SetLocalPosition(local);
    // For a head, size.x is the sphere's radius and the other two values are ignored; otherwise
    // size is the full extent of a box.
    if (head) {
        part->AddComponent<SphereCollider>()->SetRadius(size.x);
    } else {
        part->AddComponent<BoxCollider>()->SetSize(size);
    }
    Rigidbody* ragdoll = part->AddComponent<Rigidbody>();
    // Kinematic, so gravity and collisions do not pull the part off the body. MakeSoldier lists
    // these rigidbodies in the SoldierHealth and sets the hit box's myScript, which is left unset
    // here.
    ragdoll->isKinematic = true;
    SoldierHitBox* box = part->AddComponent<SoldierHitBox>();
    box->myRigidBody = ragdoll;
    box->isHead = head;
    box->damageMultiplyer = multiplier;
    return box;
}

Prefab Tracer() {
    return Prefab{"Tracer",
                  [](GameObject& tracer) { Look(tracer, PrimitiveShape::Box, "tracer"); }};
}

// The body that takes a dead enemy's place. The builder runs later, when the prefab is
// instantiated, so it captures the flag by value. With removal, a BodyRemoval component and a fall
// sound are added; without it, the body is scheduled for destruction 8 seconds after it is built.
Prefab Ragdoll(const std::string& name, bool withRemoval) {
    return Prefab{
        name, [withRemoval](GameObject& body) {
            GameObject* mesh = GameObject::Create("Body", &body.transform());
            Look(*mesh, PrimitiveShape::Capsule, "ragdoll");
            for (const char* part : {"Chest", "Legs"}) {
                GameObject* p = GameObject::Create(part, &body.transform());
                // With boxes 0.7 high, the chest covers 0.85 to 1.55 and the legs 0.15 to 0.85, so
                // the two parts meet without overlapping.
                p->transform().SetLocalPosition({0, std::string(part) == "Chest" ? 1.2f : 0.5f, 0});
                p->AddComponent<BoxCollider>()->SetSize({0.5f, 0.7f, 0.3f});
                p->AddComponent<Rigidbody>();
            }
            if (withRemoval) {
                AudioSource* fall = body.AddComponent<AudioSource>();
                fall->playOnAwake = false;
                fall->clip = GameplayAssets::Clip("body_fall", 0.8f);
                body.AddComponent<BodyRemoval>()->bodyStayTime = 8;
            } else {
                Object::Destroy(&body, 8);
            }
        }};
}

}  // namespace

void GameplayEnemies::MakeGroup(GameplayContext& g, const CoverGroupData& group,
                                Transform& groupObject, Transform& scenery,
                                const LevelWalkerPaths& paths, int levelIndex) {
    std::vector<GameObject*> squad;
    for (const EnemyData& e : group.enemies) {
        switch (e.family) {
            case EnemyFamily::Soldier:
                // The soldier is built in the if's initializer, so companions are made too; the
                // condition just keeps them out of the squad, as they fight on the player's side.
                if (GameObject* s = MakeSoldier(g, e, groupObject, levelIndex); !e.companion)
                    squad.push_back(s);
                break;
            case EnemyFamily::Npc:
                MakeNpc(g, e, groupObject, scenery, levelIndex);
                break;
            case EnemyFamily::Walker: {
                // Placed before BuildWalker runs, because the walker sets out from where it stands
                // and not from its path's first point.
                GameObject* walker = Child("Walker", groupObject);
                walker->transform().SetPositionAndRotation(e.position, Facing(e.facing));
                BuildWalker(*walker, paths, e.path, g.player);
                break;
            }
        }
    }
    if (static_cast<int>(squad.size()) >= kSquadSize) MakeSquads(squad);
}

// Adds the components first and wires them afterwards, since they refer to each other: the brain
// holds the health script and the health script holds the brain. Companions differ in team,
// uniform and the component that varies their behaviour.
GameObject* GameplayEnemies::MakeSoldier(GameplayContext& g, const EnemyData& e, Transform& group,
                                         int levelIndex) {
    GameObject* root = Child(e.companion ? "Companion" : "Soldier", group);
    root->transform().SetPositionAndRotation(e.position, Facing(e.facing));
    NavAgent* agent = root->AddComponent<NavAgent>();
    agent->speed = 2.5f;
    SoldierTarget* eyes = root->AddComponent<SoldierTarget>();
    eyes->team = e.companion ? SoldierTarget::kPlayerTeam : SoldierTarget::kEnemyTeam;
    eyes->sightRange = kSightRange;
    SoldierGun* gun = root->AddComponent<SoldierGun>();
    gun->bulletObject = Tracer();
    // Grows by 1 for every five levels: 4 at index 0, 6 at index 10. The float divisor keeps the
    // steps between, such as 4.2 at index 1.
    gun->damage = 4 + levelIndex / 5.0f;
    // Falls from 3 at index 0 to 2.25 at index 10 and would reach 0 at index 40.
    gun->inaccuracy = 3.0f - levelIndex * 0.075f;  // sharper shots in later levels
    gun->maxRange = kSightRange;
    gun->minPauseTime = 1.5f;
    gun->maxPauseTime = 3;
    Animator* animator = root->AddComponent<Animator>();
    animator->AddState("Idle", 1, true);
    animator->AddBool("Crouch");
    animator->AddTrigger("Stagger");
    SoldierAnimation* pose = root->AddComponent<SoldierAnimation>();
    pose->animator = animator;
    pose->isEnemyTypeCrouchStandFire = e.crouchStandFire;
    SoldierHealth* health = root->AddComponent<SoldierHealth>();
    health->health = e.hitPoints;
    health->isCompanion = e.companion;
    health->damageSounds = {GameplayAssets::Clip("soldier_hurt", 0.5f)};
    root->AddComponent<AudioSource>()->playOnAwake = false;
    root->AddComponent<SoldierAimRotation>();
    SkirmishBehaviour* skirmish = root->AddComponent<SkirmishBehaviour>();
    // The soldier holds out where it is posted: it is its own cover point, behind the cover
    // the level puts in front of it.
    skirmish->coverPoints = {root->AddComponent<CoverPoint>()};
    // Limits this wide, up to four times the sight range, keep distance to the target from ruling
    // out the soldier's own post.
    skirmish->minDistanceToTarget = 0;
    skirmish->maxDistanceToTarget = 1000;
    SoldierBaseAI* brain = root->AddComponent<SoldierBaseAI>();
    brain->timeUntilBodyIsDestroyedAfterDeath = 6;
    brain->dodgeChance = 0.15f;
    brain->targetScript = eyes;
    brain->gunScript = gun;
    brain->animationScript = pose;
    brain->healthScript = health;
    brain->agent = agent;
    health->myAIBaseScript = brain;
    health->myTargetScript = eyes;
    health->gunScript = gun;
    health->animator = animator;
    // This lookup and the next rely on the components added above; moved before them, they would
    // find nothing.
    health->rotateToAimGunScript = root->GetComponent<SoldierAimRotation>();
    health->audioSource = root->GetComponent<AudioSource>();
    customHideAndFireScript* rhythm = root->AddComponent<customHideAndFireScript>();
    rhythm->animation_script = pose;
    rhythm->gun_script = gun;
    // A companion's behaviour follows its own target script, while an enemy's is tied to the
    // player's transform, which is why g.player must be set before an enemy is built.
    if (e.companion) {
        root->AddComponent<PlayerCompanion>();
        auto* jitter = root->AddComponent<ChangeBehaviourCompanion>();
        jitter->targetScript = eyes;
        jitter->skirmish = skirmish;
    } else {
        auto* jitter = root->AddComponent<ChangeBehaviour>();
        jitter->playerTransform = &g.player->transform();
        jitter->skirmish = skirmish;
    }
    // The officer's fall brings the next squad in at once.
    if (e.callsReinforcements && g.desert) health->onDeath.AddCall(g.desert, "ActiveNextCover");

    gun->muzzleOffset = {0, 1.45f, 0.6f};
    GameObject* body = Child(root->name() + " Body", root->transform());
    Outlined(*body, e.companion ? "companion_uniform" : "enemy_uniform", false);
    const float head = kEnemyHeadHeight;
    // The chest box covers 0.7 to 1.5 and the legs 0 to 0.8, so they overlap by 0.1 and leave no
    // gap for a shot to slip through. Each box is pointed at the one SoldierHealth, so the parts
    // share a single pool of hit points.
    for (SoldierHitBox* box :
         {HitBox(*body, "Head", {0, head, 0}, {0.16f, 0, 0}, kHeadMultiplier, true),
          HitBox(*body, "Chest", {0, 1.1f, 0}, {0.5f, 0.8f, 0.3f}, 1, false),
          HitBox(*body, "Legs", {0, 0.4f, 0}, {0.4f, 0.8f, 0.25f}, kLegMultiplier, false)}) {
        box->myScript = health;
        health->rigidbodies.push_back(box->myRigidBody);
    }
    pose->myAIBodyTransform = &body->transform();
    Image* bar = HealthBar(*root, 2.2f);
    health->enemyHealthBar_Canvas = &bar->gameObject();
    // Relies on HealthBar's nesting: the image sits on the canvas object, whose parent is the
    // holder. Another level in between would hand over the wrong object.
    health->enemyHealthBar_3d = &bar->transform().parent()->gameObject();
    return root;
}

// Unlike a soldier, an Npc carries its body collider, layer and tag on the root, with just the
// head as a separate collider.
GameObject* GameplayEnemies::MakeNpc(GameplayContext& g, const EnemyData& e, Transform& group,
                                     Transform& scenery, int levelIndex) {
    GameObject* npc = Child("Npc", group);
    npc->SetLayer(kBodyLayer);
    npc->SetTag("Flesh");
    npc->transform().SetPositionAndRotation(e.position, Facing(e.facing));
    BoxCollider* body = npc->AddComponent<BoxCollider>();
    body->SetCenter({0, 0.9f, 0});
    body->SetSize({0.7f, 1.8f, 0.5f});
    NpcAi* ai = npc->AddComponent<NpcAi>();
    ai->playerObj = g.player;
    ai->sightRange = 40;
    ai->attackRange = 30;
    ai->keepDistance = 8;
    ai->shotRate = 1.5f;
    // Adds 1 for every six levels: 2 at index 0, 4 at index 12.
    ai->shotDamage = 2 + levelIndex / 6.0f;
    ai->aimSpread = 4;
    ai->walkOnPatrol = !e.patrol.empty();
    // The marks hang under the scenery and not under the Npc, or they would move along with it and
    // never be reached. An entry without a patrol gets no marks, and walkOnPatrol is false.
    for (size_t i = 0; i < e.patrol.size(); ++i) {
        GameObject* mark = Child("PatrolMark" + std::to_string(i), scenery);
        mark->transform().SetPosition(e.patrol[i]);
        ai->waypoints.push_back(&mark->transform());
    }
    AudioSource* voice = npc->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    ai->audioSource = voice;
    ai->fireSnd = GameplayAssets::Clip("npc_fire", 0.3f);
    NpcDamage* damage = npc->AddComponent<NpcDamage>();
    damage->hitPoints = e.hitPoints;
    damage->ai = ai;
    damage->deadReplacement = Ragdoll("NpcBody", true);
    damage->dieSound = GameplayAssets::Clip("npc_die", 1);
    GameObject* headObject = Child("Head", npc->transform());
    headObject->SetLayer(kBodyLayer);
    headObject->SetTag("Head");
    headObject->transform().SetLocalPosition({0, 1.75f, 0});
    headObject->AddComponent<SphereCollider>()->SetRadius(0.18f);
    Outlined(*npc, "npc_uniform", true);
    Image* bar = HealthBar(*npc, 2.2f);
    damage->HealthImage = bar;
    EnemyHealthBar* named = npc->AddComponent<EnemyHealthBar>();
    named->Health_Image = bar;
    named->cd = damage;
    return npc;
}

// Needs a list that is not empty, which MakeGroup ensures through kSquadSize. The first soldier
// becomes the captain, so the order of the level data decides who leads.
void GameplayEnemies::MakeSquads(const std::vector<GameObject*>& soldiers) {
    GameObject& lead = *soldiers.front();
    SquadCaptain* captain = lead.AddComponent<SquadCaptain>();
    SquadMemberSetter* setter = lead.AddComponent<SquadMemberSetter>();
    setter->captain = captain;
    for (size_t i = 1; i < soldiers.size(); ++i) {
        // The offset is in the captain's local space, so the formation turns with the captain.
        // With the captain at (10, 0, 0) facing yaw 0, a soldier posted at (12, 0, -3) gets (2, 0,
        // -3). Both must already stand at their posts, as MakeSoldier leaves them.
        FormationFollower* follower = soldiers[i]->AddComponent<FormationFollower>();
        follower->captain = captain;
        // Each keeps the slot it was posted at, so the squad does not regroup at the start.
        follower->formationOffset =
            lead.transform().InverseTransformPoint(soldiers[i]->transform().position());
        setter->squadMembers.push_back(follower);
    }
}

void GameplayEnemies::BuildWalker(GameObject& root, const LevelWalkerPaths& paths, int path,
                                  GameObject* player) {
    root.SetLayer(kBodyLayer);
    root.SetTag("Flesh");
    BoxCollider* body = root.AddComponent<BoxCollider>();
    body->SetCenter({0, 0.9f, 0});
    body->SetSize({0.6f, 1.8f, 0.4f});
    PathFollower* follower = root.AddComponent<PathFollower>();
    follower->speed = 3;
    follower->startAtFirstPoint = false;  // it walks from where it stands onto its path
    Animation* anim = root.AddComponent<Animation>();
    for (const char* clip : {"walk", "run", "shoot"}) anim->AddClip(clip, 1, WrapMode::Loop);
    anim->playAutomatically = false;
    EnemyAi* ai = root.AddComponent<EnemyAi>();
    ai->anim = anim;
    ai->player = player;  // found again by name when it wakes
    ai->damagePower = 5;
    ai->deadReplacement = Ragdoll("WalkerBody", false);
    // A path out of range, such as the -1 that WalkerTemplate passes, leaves the walker without
    // waypoints or attacks. The check covers waypoints alone, so attackAt must have an entry for
    // each path as well.
    if (path >= 0 && path < static_cast<int>(paths.waypoints.size())) {
        follower->waypoints = paths.waypoints[static_cast<size_t>(path)];
        // Each listed waypoint index gets its own event: a list of 2 and 5 makes the walker call
        // Attack at those two points.
        for (int at : paths.attackAt[static_cast<size_t>(path)]) {
            PathWaypointEvent attack;
            attack.waypoint = at;
            attack.events.AddCall(ai, "Attack");
            follower->waypointEvents.push_back(std::move(attack));
        }
    }
    GameObject* flash = Child("MuzzleFlash", root.transform());
    flash->transform().SetLocalPosition({0.2f, 1.3f, 0.6f});
    ai->muzzleFlash = Look(*flash, PrimitiveShape::Sphere, "muzzle_flash");
    // Just the renderer is off; the flash object stays active, so showing it takes no more than
    // switching the renderer on.
    ai->muzzleFlash->enabled = false;
    GameObject* head = Child("Head", root.transform());
    head->SetLayer(kBodyLayer);
    head->SetTag("Head");
    head->transform().SetLocalPosition({0, 1.75f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Outlined(root, "walker_skin", true);
}

// The lambda holds a shared_ptr to the level paths, so they live as long as the prefab does.
// Level, spawn count and player are read inside it, at each spawn, and not when the template is
// made.
Prefab GameplayEnemies::WalkerTemplate(std::shared_ptr<std::vector<LevelWalkerPaths>> levels) {
    return Prefab{
        "Walker", [levels](GameObject& root) {
            // Built before the handler counts it: its count is this walker's point.
            const int level = Constants::levelSelected;
            // With 2 walkers counted so far, the new one takes spawnPath[2]. Without a handler the
            // point is 0, and a point beyond the list falls back to path 0.
            const int point =
                EnemiesHandler::instance ? EnemiesHandler::instance->totalEnemiesCreated : 0;
            const Ref<GameObject> player = GameObject::Find("FPS Player");
            // A level without path data still yields a walker, only one with no route.
            if (level < 0 || level >= static_cast<int>(levels->size())) {
                BuildWalker(root, {}, -1, player.Get());
                return;
            }
            const LevelWalkerPaths& paths = (*levels)[static_cast<size_t>(level)];
            const int path = point >= 0 && point < static_cast<int>(paths.spawnPath.size())
                                 ? paths.spawnPath[static_cast<size_t>(point)]
                                 : 0;
            BuildWalker(root, paths, path, player.Get());
        }};
}
