/*
 * Builds a playable shooting scene entirely in code. Register stores a builder under the scene
 * name, and that builder runs Build with its own copy of the layout. Build makes the ground,
 * player, camera, rifle and HUD, then hands each planned enemy to the maker for its kind. Hits
 * come back through the weapon's onHitObject hook to RouteHit, which recognises a target by the
 * components and parentage the makers gave it, so the makers and RouteHit have to change together.
 */
#include "app/BotRange.h"

#include "app/RangeControls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierAimRotation.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {

// Soldier hit boxes are put on this layer; the bodies of walkers and NPCs are not.
constexpr int kHitBoxLayer = 9;

GameObject* Box(const std::string& name, Vector3 centre, Vector3 size) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition(centre);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
}

// Makes one hittable part of a soldier. The collider and the SoldierHitBox must sit on the same
// object, because RouteHit looks for the hit box on the very object that was struck. The rigidbody
// is kinematic so that the part follows its parent instead of falling.
void AddHitBox(GameObject& body, const char* name, Vector3 local, bool head) {
    GameObject* part = GameObject::Create(name, &body.transform());
    part->SetLayer(kHitBoxLayer);
    part->SetTag(head ? "Head" : "Flesh");
    part->transform().SetLocalPosition(local);
    if (head) {
        part->AddComponent<SphereCollider>()->SetRadius(0.15f);
    } else {
        part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.8f, 0.3f});
    }
    part->AddComponent<Rigidbody>()->isKinematic = true;
    part->AddComponent<SoldierHitBox>()->isHead = head;
}

// The root stays inactive while its components, body and muzzle are put together, and is activated
// as the last step, so the soldier does not start half assembled.
void MakeSoldier(const RangeEnemy& planned, const RangeLayout& layout, int index) {
    const std::string name = "Soldier " + std::to_string(index);
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    root->transform().SetPosition(planned.position);
    // The player stands at the origin, so the negated position points at him: from (-6, 0, 22) the
    // soldier faces along (6, 0, -22). Height is left at 0 to keep the soldier upright.
    root->transform().SetForward(Vector3{-planned.position.x, 0, -planned.position.z});
    root->AddComponent<NavAgent>();
    root->AddComponent<SoldierTarget>();
    auto* gun = root->AddComponent<SoldierGun>();
    // The tracer's build function is empty, so the prefab adds nothing of its own to the object.
    gun->bulletObject = Prefab{"Tracer", [](GameObject&) {}};
    gun->isWaitToFire = !layout.soldiersFire;
    gun->damage = layout.soldierDamage;
    auto* pose = root->AddComponent<SoldierAnimation>();
    auto* health = root->AddComponent<SoldierHealth>();
    health->health = planned.health;
    root->AddComponent<SoldierAimRotation>();
    root->AddComponent<SoldierBaseAI>()->dodgeChance = 0;
    GameObject* body = GameObject::Create(name + " Body", &root->transform());
    AddHitBox(*body, "Chest", {0, 1.1f, 0}, false);
    AddHitBox(*body, "Head", {0, 1.7f, 0}, true);
    pose->myAIBodyTransform = &body->transform();
    // Has to follow both AddHitBox calls: it collects the rigidbodies they created, one for the
    // chest and one for the head.
    for (const Ref<Rigidbody>& part : body->GetComponentsInChildren<Rigidbody>())
        health->rigidbodies.push_back(part);
    GameObject* muzzle = GameObject::Create("Muzzle", &root->transform());
    muzzle->transform().SetLocalPosition({0, 1.5f, 0.6f});
    gun->bulletSpawn = &muzzle->transform();
    if (planned.kind == RangeEnemy::Kind::Peeking) {
        auto* peek = root->AddComponent<RangePeek>();
        peek->period = planned.peekPeriod;
        // A low wall between the soldier and the player: a crouched soldier is out of sight.
        const Vector3 toPlayer = Vector3{-planned.position.x, 0, -planned.position.z}.normalized();
        // The wall stands 1.2 in front of the soldier on the line to the player; for (8, 0, 30)
        // its centre is near (7.7, 0.65, 28.8). At 1.3 high and centred at 0.65 it rests on the
        // ground and reaches below the muzzle at 1.5 and the head at 1.7, so a standing soldier
        // can see and be hit over it.
        GameObject* wall =
            Box(name + " Cover", planned.position + toPlayer * 1.2f + Vector3{0, 0.65f, 0},
                {1.6f, 1.3f, 0.3f});
        wall->transform().SetForward(toPlayer);
    }
    root->SetActive(true);
}

// A walker paces between two marker objects. The markers are not children of the walker, since
// they would then move along with it and never be reached. With a span of 6, one planned at (-12,
// 0, 26) turns round at (-6, 0, 26). The planned health is not used: RouteHit kills a walker with
// one hit.
void MakeWalker(const RangeEnemy& planned, int index) {
    const std::string name = "Walker " + std::to_string(index);
    GameObject* start = GameObject::Create(name + " Start");
    start->transform().SetPosition(planned.position);
    GameObject* end = GameObject::Create(name + " End");
    end->transform().SetPosition(planned.position + Vector3{planned.walkSpan, 0, 0});
    GameObject* walker = GameObject::Create(name);
    walker->SetActive(false);
    walker->transform().SetPosition(planned.position);
    auto* path = walker->AddComponent<PathFollower>();
    path->waypoints = {&start->transform(), &end->transform()};
    path->loopType = PathLoopType::PingPong;
    path->speed = 1.5f;
    walker->AddComponent<RangeWalker>();
    GameObject* body = GameObject::Create("Body", &walker->transform());
    body->SetTag("Flesh");
    body->transform().SetLocalPosition({0, 1.0f, 0});
    body->AddComponent<BoxCollider>()->SetSize({0.6f, 1.2f, 0.4f});
    GameObject* head = GameObject::Create("Head", &walker->transform());
    head->SetTag("Head");
    head->transform().SetLocalPosition({0, 1.8f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.18f);
    walker->SetActive(true);
}

// The collider and NpcDamage share one object here, without separate head or body parts. The
// collider's centre is raised by 1 because the object's origin is at ground level. The standard
// layout plans no enemy of this kind.
void MakeNpc(const RangeEnemy& planned, int index) {
    GameObject* npc = GameObject::Create("Npc " + std::to_string(index));
    npc->transform().SetPosition(planned.position);
    npc->transform().SetForward(Vector3{-planned.position.x, 0, -planned.position.z});
    npc->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    npc->AddComponent<NpcAi>()->walkOnPatrol = false;
    npc->AddComponent<NpcDamage>()->hitPoints = planned.health;
}

// The range's stand-in for a mission's hit step.
bool RouteHit(FpsWeapon& weapon, const RaycastHit& hit) {
    GameObject& target = hit.collider->gameObject();
    // A soldier's hit box is looked for on the struck object itself, while walkers and NPCs are
    // looked for upwards through the parents, because a walker's colliders are on its Body and
    // Head children.
    if (auto box = target.GetComponent<SoldierHitBox>()) {
        box->Damage(weapon.damageAmt);
    } else if (auto walker = target.GetComponentInParent<RangeWalker>()) {
        walker->Die();
    } else if (auto npc = target.GetComponentInParent<NpcDamage>()) {
        npc->ApplyDamage(weapon.damageAmt, weapon.ViewTransform().forward(),
                         weapon.ViewTransform().position(), &weapon.transform(), true, false);
    }
    // Also returned when the round struck something that takes no damage, such as the ground or a
    // cover wall.
    return true;
}

// The anchor is a fraction of the parent, so controls keep their relative place at any screen
// size: {0.85, 0.3} is towards the right edge, in the lower third.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 size) {
    RectTransform& rect = RectTransformOf(object);
    rect.SetAnchors(anchor);
    rect.sizeDelta = size;
    return rect;
}

// Controls are wired by operation name, so these strings must match the operations RangeControls
// offers. BotSceneIndex also finds a Button by the operation its click calls, so renaming one here
// affects that lookup too.
void MakeHud(RangeControls& controls, FpsWeapon& weapon) {
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>();
    RectTransformOf(*hud);
    GameObject* stick = GameObject::Create("LookStick", &hud->transform());
    Place(*stick, {0.85f, 0.3f}, {300, 300});
    auto* joystick = stick->AddComponent<VirtualJoystick>();
    joystick->horizontalAxisName = "Mouse X";
    joystick->verticalAxisName = "Mouse Y";
    GameObject* fire = GameObject::Create("FireButton", &hud->transform());
    Place(*fire, {0.65f, 0.2f}, {160, 160});
    auto* hold = fire->AddComponent<RangeHoldButton>();
    // Press and release call the same operation with true and false, so firing lasts as long as
    // the button is held.
    hold->onPress.AddCall(&controls, "Fire", true);
    hold->onRelease.AddCall(&controls, "Fire", false);
    GameObject* zoom = GameObject::Create("ZoomButton", &hud->transform());
    Place(*zoom, {0.65f, 0.45f}, {120, 120});
    zoom->AddComponent<Button>()->onClick.AddCall(&controls, "Zoom", true);
    GameObject* reload = GameObject::Create("ReloadButton", &hud->transform());
    Place(*reload, {0.5f, 0.15f}, {120, 120});
    reload->AddComponent<Button>()->onClick.AddCall(&controls, "Reload", true);
    GameObject* sliderObject = GameObject::Create("ZoomSlider", &hud->transform());
    Place(*sliderObject, {0.1f, 0.5f}, {60, 400});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->direction = SliderDirection::BottomToTop;
    // A smaller field of view means a stronger zoom, which is why maxZoomFOV is the slider's
    // minimum. With the values from Build it runs from 8 to 30 and starts at 30, not zoomed in.
    slider->minValue = weapon.maxZoomFOV;
    slider->maxValue = weapon.startZoomFOV;
    slider->value = weapon.startZoomFOV;
    slider->onValueChanged.AddDynamicCall(&controls, "SetZoomFOV");
}

}  // namespace

// Entries give kind, position, health and peek period in that order; what is left out keeps the
// defaults of RangeEnemy. The list order also sets the numbers in the enemies' names.
RangeLayout RangeLayout::Standard() {
    using Kind = RangeEnemy::Kind;
    RangeLayout layout;
    layout.enemies = {
        {Kind::Standing, {-6, 0, 22}},
        {Kind::Peeking, {8, 0, 30}, 100, 3},
        {Kind::Walker, {-12, 0, 26}},
        {Kind::Standing, {14, 0, 38}},
        {Kind::Peeking, {-18, 0, 44}, 100, 2.5f},
        {Kind::Peeking, {3, 0, 52}, 100, 3.5f},
        {Kind::Walker, {10, 0, 48}},
        {Kind::Standing, {-4, 0, 60}},
    };
    return layout;
}

std::string BotRange::Register(Engine& engine, RangeLayout layout) {
    // The layout is captured by value, so the builder does not depend on the caller's copy staying
    // alive.
    engine.Scenes().AddToBuild(kSceneName, [layout](Scene&) { Build(layout); });
    return kSceneName;
}

void BotRange::Build(const RangeLayout& layout) {
    // One unit thick and centred at -0.5, so its upper face lies at height 0, where the enemies
    // are placed.
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<CapsuleCollider>();
    auto* controls = player->AddComponent<RangeControls>();
    player->AddComponent<FpsMovement>();
    auto* hero = player->AddComponent<FpsPlayer>();
    // Both are set together so that the player starts at full health whatever the layout asks for.
    hero->hitPoints = hero->maximumHitPoints = layout.playerHitPoints;
    auto* side = player->AddComponent<SoldierTarget>();
    side->team = SoldierTarget::kPlayerTeam;
    side->seeksEnemies = false;

    GameObject* view = GameObject::Create("Main Camera");
    view->SetTag("MainCamera");
    view->transform().SetPosition({0, 1.8f, 0});
    view->AddComponent<Camera>();
    // The camera is not a child of the player; it is tied to him through playerObj. The rifle is
    // the camera's child and so turns with the view.
    view->AddComponent<FpsCameraControl>()->playerObj = player;
    view->AddComponent<RangeLook>();
    GameObject* rifle = GameObject::Create("Sniper Rifle", &view->transform());
    auto* weapon = rifle->AddComponent<FpsWeapon>();
    weapon->damage = layout.weaponDamage;
    weapon->bulletsPerClip = weapon->bulletsLeft = 5;
    weapon->ammo = 60;
    weapon->fireRate = 0.8f;
    weapon->reloadTime = 2;
    weapon->kickUp = 0.6f;
    weapon->kickSide = 0.1f;
    weapon->startZoomFOV = weapon->zoomFOV = 30;
    weapon->maxZoomFOV = 8;
    // The hook is given the hit point and a flag as well, but routing needs just the weapon and
    // the raycast hit.
    weapon->onHitObject = [](FpsWeapon& w, const RaycastHit& hit, Vector3, bool) {
        return RouteHit(w, hit);
    };
    controls->weapon = weapon;
    // Must come after the zoom limits are set, because the slider copies them once while the HUD
    // is built.
    MakeHud(*controls, *weapon);

    int index = 0;
    for (const RangeEnemy& enemy : layout.enemies) {
        // Numbering starts at 1 and runs across the kinds: the standard layout begins with Soldier
        // 1, Soldier 2, Walker 3, Soldier 4.
        ++index;
        switch (enemy.kind) {
            // Both kinds are the same soldier; MakeSoldier itself adds the peeking and the wall
            // for the second.
            case RangeEnemy::Kind::Standing:
            case RangeEnemy::Kind::Peeking:
                MakeSoldier(enemy, layout, index);
                break;
            case RangeEnemy::Kind::Walker:
                MakeWalker(enemy, index);
                break;
            case RangeEnemy::Kind::Npc:
                MakeNpc(enemy, index);
                break;
        }
    }
}
