/*
 * Builds the touch HUD in code and wires its buttons, sticks and sliders to the mission scripts.
 * Build makes the canvas and the SceneUIManager first, because the helpers after it store their
 * widgets in g.ui; those helpers then add siblings to one full-screen panel, and later siblings
 * draw over earlier ones. The context must already hold the player, camera, input, weapons and
 * scene data. In return it receives the canvas, the panel, the controller and the target
 * indicator, and GameplayLevels uses the last two, so the HUD has to be built before the levels.
 */
#include "scenes/gameplay/GameplayHud.h"

#include "audio/AudioManager.h"
#include "mission/CoinPickUp.h"
#include "mission/DynamicReticle.h"
#include "mission/InputControl.h"
#include "mission/JumpingScript.h"
#include "mission/Player_DroneAttack.h"
#include "mission/SceneUIManager.h"
#include "mission/TargetDirectionIndicator.h"
#include "mission/ZoomSliderManager.h"
#include "mission/hitDirection.h"
#include "mission/playerHealth.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/HitMarker.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/kits/rocket/RocketLauncher.h"
#include "platform/media/Renderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/RectTransform.h"
#include "scenes/gameplay/GameplayContext.h"
#include "scenes/gameplay/HoldButton.h"
#include "scenes/ui/SceneKit.h"

namespace {

// Length of the per-level tables handed to the scripts. Slots run from 0 to 19, and level data
// with an index outside that range is skipped rather than growing a table.
constexpr int kLevels = 20;

// A held button with a background and a label, laid out like SceneKit's buttons.
HoldButton* AddHoldButton(const std::string& name, GameObject& parent, const Place& place,
                          const std::string& label, const std::string& sprite) {
    GameObject* object = SceneKit::AddGroup(name, parent, place);
    object->AddComponent<Image>()->sprite = sprite;
    HoldButton* button = object->AddComponent<HoldButton>();
    SceneKit::AddText(name + "Label", *object, Place::Fill(4), label, 20);
    return button;
}

// Builds a stick whose own object carries the base image, with the knob as a child that the script
// gets as its handle. The two axis names decide what the stick feeds, so they must match the names
// the input readers ask for.
VirtualJoystick* AddStick(const std::string& name, GameObject& parent, const Place& place,
                          const std::string& horizontal, const std::string& vertical) {
    GameObject* object = SceneKit::AddGroup(name, parent, place);
    object->AddComponent<Image>()->sprite = "stick_base";
    VirtualJoystick* stick = object->AddComponent<VirtualJoystick>();
    stick->horizontalAxisName = horizontal;
    stick->verticalAxisName = vertical;
    Image* knob =
        SceneKit::AddImage(name + "Knob", *object, Place::Center(0, 0, 90, 90), "stick_knob");
    stick->handle = &RectTransformOf(knob->gameObject());
    return stick;
}

// The pick-up a dying soldier leaves where it fell, and the coin effect over it.
Prefab CoinDrop() {
    // The function runs on the root of the copy being made, so the 20-second lifetime belongs to
    // that copy: a coin nobody collects removes itself.
    return Prefab{
        "CoinDrop", [](GameObject& root) {
            // A trigger reports the overlap without blocking, so the player can walk through the
            // coin instead of bumping into it.
            root.AddComponent<SphereCollider>()->isTrigger = true;
            for (const char* part : {"CoinMesh", "CoinGlow"})
                GameObject::Create(part, &root.transform())->AddComponent<MeshRenderer>()->shape =
                    PrimitiveShape::Cylinder;
            root.AddComponent<CoinPickUp>();
            Object::Destroy(&root, 20);
        }};
}

// Where a kill's coins were earned, for a moment; the HUD counts them. No renderer: a
// plain shape there would read as a white ball on the victim's head.
Prefab CoinEffect() {
    return Prefab{"CoinParticle", [](GameObject& root) { Object::Destroy(&root, 1.5f); }};
}

// Falls back to the first group when the selected map has none, and returns null only when the
// scene has no groups, which is why callers test the result. The pointer leads into g.data and is
// not owned.
const LevelGroupData* SelectedGroup(const GameplayContext& g) {
    const LevelGroupData* group = g.data->Group(g.selectedMap);
    return group ? group : (g.data->groups.empty() ? nullptr : &g.data->groups.front());
}

// Looks at the scene's own props only; a drone listed among the props of a single level does not
// bring up the button.
bool HasDrone(const GameplayContext& g) {
    for (const PropData& prop : g.data->props)
        if (prop.kind == "drone") return true;
    return false;
}

}  // namespace

void GameplayHud::Build(GameplayContext& g) {
    Canvas* canvas = SceneKit::AddCanvas("GameplayCanvas", RenderMode::ScreenSpaceOverlay);
    g.canvas = &canvas->gameObject();
    // Must come before the panel and the other helpers, since they dereference g.ui.
    MakeController(g);
    GameObject* hud = SceneKit::AddGroup("GameplayPanel", *g.canvas, Place::Fill());
    g.hud = hud;
    g.ui->gameplay_panle = hud;
    MakeStatus(g, *hud);
    MakeIndicators(g, *hud);
    MakeSticks(g, *hud);
    MakeControls(g, *hud);
    MakeZoom(g, *hud);
}

// Creates the controller at the scene root, not under the canvas, and hands it what the context
// already holds. The widget fields are left for the later helpers to fill.
void GameplayHud::MakeController(GameplayContext& g) {
    SceneUIManager* ui = GameObject::Create("SceneUIManager")->AddComponent<SceneUIManager>();
    g.ui = ui;
    ui->cube = CoinDrop();
    ui->Coin_particle = CoinEffect();
    ui->player_Weapons_Script = g.inventory;
    ui->tips = g.data->tips;
    ui->skybox = g.skies;
    ui->directionalLight = g.sun;
    // Every slot starts as false, so a level missing from the data offers no weapon claim. Slots
    // are chosen by level.index, not by list order: levels 0 and 3 alone would set slots 0 and 3.
    ui->isClaimWeaponLevel.assign(kLevels, false);
    if (const LevelGroupData* group = SelectedGroup(g))
        for (const LevelData& level : group->levels)
            if (level.index >= 0 && level.index < kLevels)
                ui->isClaimWeaponLevel[static_cast<size_t>(level.index)] = level.claimWeapon;
    // These two names must stay in step with the AUTO button in MakeControls, which starts on
    // autoshoot_off.
    ui->autoShootOn = "autoshoot_on";
    ui->autoShootOff = "autoshoot_off";
}

void GameplayHud::MakeStatus(GameplayContext& g, GameObject& hud) {
    SceneUIManager& ui = *g.ui;
    // First, so every control draws over the scope.
    Image* scope = SceneKit::AddImage("ScopeOverlay", hud, Place::Fill(), "scope_overlay");
    scope->gameObject().SetActive(false);
    // Controller and player share this one overlay object, so a change by either is seen by both.
    ui.zoomImage = &scope->gameObject();
    g.fpsPlayer->zoomImage = &scope->gameObject();

    // Below the top banner's 50 units.
    ui.killCounterText =
        SceneKit::AddText("KillCounter", hud, Place::Corner({0.5f, 1}, 0, -70, 220, 50), "0/0", 36);
    Button* pause =
        SceneKit::AddButton("Pause", hud, Place::Corner({1, 1}, -20, -20, 90, 70), "II");
    // The pause button passes its own object as the argument. Calls like this are bound by method
    // name in a string, so the compiler does not notice when a target method is renamed.
    pause->onClick.AddCall(&ui, "ButtonPressed", Ref<GameObject>(&pause->gameObject()));
    ui.pausebtn = &pause->gameObject();

    GameObject* health =
        SceneKit::AddGroup("HealthBar", hud, Place::Corner({0, 1}, 20, -20, 320, 36));
    ui.healthbtn = health;
    Slider* bar = SceneKit::AddSlider("HealthSlider", *health, Place::Fill(), 0, 100, 100);
    // The bar only displays health; without this a touch could drag its value.
    bar->interactable = false;
    playerHealth* hp = bar->gameObject().AddComponent<playerHealth>();
    hp->player = g.fpsPlayer;
    hp->healthSlider = bar;
    // With no level group both the table and the player's maximum keep the values they had.
    if (const LevelGroupData* group = SelectedGroup(g)) {
        // Levels without data count as 100 hit points. If level 4 has 80, slot 4 becomes 80, and
        // selecting that level outside the endless mode also makes the player's maximum 80. The
        // endless mode leaves the maximum alone.
        hp->playerHealth_Levels.assign(kLevels, 100);
        for (const LevelData& level : group->levels)
            if (level.index >= 0 && level.index < kLevels)
                hp->playerHealth_Levels[static_cast<size_t>(level.index)] = level.hitPoints;
        // A revive fills the bar back up to the level's own hit points.
        if (!g.Endless() && g.selectedLevel >= 0 && g.selectedLevel < kLevels)
            g.fpsPlayer->maximumHitPoints =
                static_cast<float>(hp->playerHealth_Levels[static_cast<size_t>(g.selectedLevel)]);
    }

    // The right edge is stacked by hand from the top: pause covers 20 to 90 units down, the map
    // 100 to 280, and the weapon switch starts at 290. Resizing one means moving those below it.
    GameObject* minimap = SceneKit::AddPanel(
        "MinimapCanvas", hud, Place::Corner({1, 1}, -20, -100, 180, 180), true, "minimap_frame");
    ui.minimapCanvas = minimap;
    ui.minimap = &SceneKit::AddImage("Minimap", *minimap, Place::Fill(6), "minimap")->gameObject();
}

void GameplayHud::MakeIndicators(GameplayContext& g, GameObject& hud) {
    SceneUIManager& ui = *g.ui;
    // Shown from the start: the cover handlers aim it through its instance, which it takes
    // when it wakes.
    GameObject* target =
        SceneKit::AddGroup("TargetIndicator", hud, Place::Corner({0.5f, 1}, -60, -130, 60, 60));
    TargetDirectionIndicator* indicator = target->AddComponent<TargetDirectionIndicator>();
    indicator->player = &g.player->transform();
    indicator->targetpos = &g.player->transform();  // until the levels give it a cover group
    // GameplayLevels::FillCovers reads this to aim the arrow at the first cover group of the
    // selected level.
    g.indicator = indicator;
    indicator->direction =
        SceneKit::AddImage("TargetArrow", *target, Place::Fill(), "target_arrow");
    Text* distance = SceneKit::AddText("TargetDistance", hud,
                                       Place::Corner({0.5f, 1}, 40, -130, 120, 50), "0m", 28);
    // The text is a child of the panel, not of the arrow's object, so hiding the arrow leaves it
    // on screen. The controller therefore gets both objects.
    indicator->distancText = distance;
    ui.targetDistanceIndicator = target;
    ui.distanceText = distance;

    GameObject* shot = SceneKit::AddGroup("HitDirection", hud, Place::Center(0, 0, 300, 300));
    hitDirection* arrow = shot->AddComponent<hitDirection>();
    arrow->target = &g.player->transform();
    arrow->direction =
        SceneKit::AddImage("HitArrow", *shot, Place::Corner({0.5f, 1}, 0, 0, 60, 60), "hit_arrow");
    // Only the arrow image is switched off. The group with the script stays active, so the script
    // can still run and bring the arrow back; the hit marker below is set up the same way.
    arrow->direction->gameObject().SetActive(false);

    GameObject* reticle = SceneKit::AddGroup("Crosshair", hud, Place::Center(0, 0, 50, 50));
    DynamicReticle* grow = reticle->AddComponent<DynamicReticle>();
    // Both sizes equal the 50-unit group, so the reticle starts at rest.
    grow->relaxSize = grow->currentSize = 50;
    grow->maxSize = 90;
    grow->speed = 8;
    Image* cross = SceneKit::AddImage("CrosshairImage", *reticle, Place::Fill(), "crosshair");
    // All weapons share this one image, so the weapon list has to be complete before the HUD is
    // built.
    for (FpsWeapon* weapon : g.weapons) weapon->crossHair = cross;

    GameObject* marker = SceneKit::AddGroup("HitMarker", hud, Place::Center(0, 0, 40, 40));
    HitMarker* hits = marker->AddComponent<HitMarker>();
    hits->marker =
        &SceneKit::AddImage("HitMarkerImage", *marker, Place::Fill(), "hit_marker")->gameObject();
    hits->marker->SetActive(false);

    ui.reloadImage =
        SceneKit::AddImage("ReloadImage", hud, Place::Center(0, -80, 64, 64), "reload");
    ui.reloadImage->gameObject().SetActive(false);
    ui.headshotImage =
        &SceneKit::AddImage("HeadShotBadge", hud, Place::Center(0, 120, 320, 80), "headshot")
             ->gameObject();
    ui.headshotImage->SetActive(false);
    // Takes the same place as the head-shot badge; being added later, it covers that badge if both
    // are shown.
    ui.KillShotImage =
        &SceneKit::AddImage("KillShotBadge", hud, Place::Center(0, 120, 320, 80), "killshot")
             ->gameObject();
    ui.KillShotImage->SetActive(false);
}

void GameplayHud::MakeSticks(GameplayContext&, GameObject& hud) {
    AddStick("MoveStick", hud, Place::Corner({0, 0}, 60, 60, 220, 220), "Horizontal", "Vertical");
    // The look stick covers most of the right half, where a thumb drags to aim: an area,
    // not a drawn stick, so it does not hide the view.
    VirtualJoystick* look = AddStick("LookStick", hud, Place::Corner({1, 0}, -330, 250, 460, 360),
                                     "Mouse X", "Mouse Y");
    // Clears the base as well as the knob, since the search includes the stick's own object, and
    // inactive ones too. Only the alpha changes: switching the objects off would stop the stick
    // itself.
    for (auto& image : look->GetComponentsInChildren<Image>(true)) image->color.a = 0;
}

// Input goes two ways: fire and the automatic-fire switches go to JumpingScript, while crouch,
// reload and the rocket go straight to InputControl. Jump and the weapon switch use both.
void GameplayHud::MakeControls(GameplayContext& g, GameObject& hud) {
    SceneUIManager& ui = *g.ui;
    InputControl& input = *g.input;
    // The script sits on a full-screen group of its own, but the buttons are children of the
    // panel, so hiding "Controls" would not hide them.
    JumpingScript* jumping =
        SceneKit::AddGroup("Controls", hud, Place::Fill())->AddComponent<JumpingScript>();
    jumping->myControl = &input;

    // The bottom right is a hand-made grid with 12-unit gaps. Fire spans 60 to 230 units from the
    // right edge, jump 242 to 362, and crouch starts at 374. Upwards, jump ends at 150, reload
    // runs from 162 to 282 and the drone button starts at 294.
    HoldButton* fire = AddHoldButton("FireButton", hud, Place::Corner({1, 0}, -60, 60, 170, 170),
                                     "FIRE", "fire_button");
    fire->onPress.AddCall(jumping, "AllowFire", true);
    fire->onRelease.AddCall(jumping, "DontAllowFire", false);
    jumping->Fire_Btn = &fire->gameObject();
    ui.firebuttonNew = &fire->gameObject();

    HoldButton* jump = AddHoldButton("JumpButton", hud, Place::Corner({1, 0}, -242, 30, 120, 120),
                                     "JUMP", "round_button");
    // The release undoes the press in reverse order: JumpingScript is told first on press and last
    // on release.
    jump->onPress.AddCall(jumping, "AllowJump", true);
    jump->onPress.AddCall(&input, "Character_Jump", true);
    jump->onRelease.AddCall(&input, "Character_Jump", false);
    jump->onRelease.AddCall(jumping, "AllowJump", false);
    HoldButton* crouch = AddHoldButton(
        "CrouchButton", hud, Place::Corner({1, 0}, -374, 30, 120, 120), "CROUCH", "round_button");
    // Crouch lasts as long as the button is held; it is not a toggle.
    crouch->onPress.AddCall(&input, "Crouch", true);
    crouch->onRelease.AddCall(&input, "Crouch", false);
    HoldButton* reload = AddHoldButton(
        "ReloadButton", hud, Place::Corner({1, 0}, -242, 162, 120, 120), "RELOAD", "round_button");
    reload->onPress.AddCall(&input, "Reload", true);
    reload->onClick.AddCall(&input, "Reload", false);

    // The right edge under the minimap: the weapon switch and the rifle it switches to.
    HoldButton* swap = AddHoldButton("SwitchWeapon", hud, Place::Corner({1, 1}, -20, -290, 120, 60),
                                     "SWITCH", "button");
    // The argument is a number: 1 while held and 0 on release. CheckCounter is added after the
    // release call, so it runs once GunChange has had its 0.
    swap->onPress.AddCall(&input, "GunChange", 1.0f);
    swap->onRelease.AddCall(&input, "GunChange", 0.0f);
    swap->onRelease.AddCall(jumping, "CheckCounter");
    // A plain image in spite of its name: no click is attached here, the controller just gets its
    // object.
    ui.AssaultRifleButton =
        &SceneKit::AddImage("AssaultRifleButton", hud, Place::Corner({1, 1}, -150, -290, 90, 60),
                            "assault_rifle")
             ->gameObject();

    // Left of the minimap: the automatic-fire switches.
    Button* autoShoot = SceneKit::AddButton(
        "AutoShoot", hud, Place::Corner({1, 1}, -220, -100, 130, 50), "AUTO", "autoshoot_off");
    autoShoot->onClick.AddCall(&ui, "AutoShoot");
    // The button's own image, which is the one whose sprite shows the automatic state.
    ui.autoShootToogle = autoShoot->GetComponent<Image>();
    Button* autoOn = SceneKit::AddButton("EnableAutoFire", hud,
                                         Place::Corner({1, 1}, -220, -160, 130, 50), "AUTO FIRE");
    autoOn->onClick.AddCall(jumping, "EnableAutoFire");
    // Shares its place with EnableAutoFire, so only one of the two may be active at a time. The
    // game starts with AUTO FIRE showing and this one hidden; JumpingScript gets both objects so
    // it can swap them.
    Button* autoOff = SceneKit::AddButton("DisableAutoFire", hud,
                                          Place::Corner({1, 1}, -220, -160, 130, 50), "MANUAL");
    autoOff->onClick.AddCall(jumping, "DisableAutoFire");
    autoOff->gameObject().SetActive(false);
    jumping->Enable_AutoFire_Btn = &autoOn->gameObject();
    jumping->Disable_AutoFire_Btn = &autoOff->gameObject();

    Toggle* seeThrough = SceneKit::AddToggle(
        "SeeThrough", hud, Place::Corner({0, 1}, 20, -130, 200, 40), "X-RAY", false);
    // A dynamic call passes the toggle's current value, where the AddCall lines pass a fixed
    // argument or none.
    seeThrough->onValueChanged.AddDynamicCall(&ui, "TransParent");

    Button* rocket = SceneKit::AddButton(
        "RocketFire", hud, Place::Corner({1, 0}, -60, 250, 120, 80), "10", "rocket_button");
    rocket->onClick.AddCall(&input, "RocketFire");
    rocket->gameObject().SetActive(false);
    ui.fireButtonRocketLauncher = &rocket->gameObject();
    Image* rocketCross = SceneKit::AddImage("RocketCrosshair", hud, Place::Center(0, 0, 120, 120),
                                            "rocket_crosshair");
    rocketCross->gameObject().SetActive(false);
    // The launcher is optional, but it must be on the input control by now to receive its
    // crosshair.
    if (RocketLauncher* launcher = input.weapon.Get())
        launcher->crosshair = &rocketCross->gameObject();

    if (HasDrone(g)) {
        // Above the reload button, clear of the weapon switch.
        Button* drone = SceneKit::AddButton("DroneAttack", hud,
                                            Place::Corner({1, 0}, -242, 294, 120, 60), "EMP");
        // The target is looked up on the camera once, here, so the drone script has to be attached
        // to it before the HUD is built.
        drone->onClick.AddCall(g.camera->gameObject().GetComponent<Player_DroneAttack>().Get(),
                               "killdrone");
    }
}

void GameplayHud::MakeZoom(GameplayContext& g, GameObject& hud) {
    SceneUIManager& ui = *g.ui;
    // The button spans 162 to 282 units up and the look area begins at 250, so they overlap. It
    // stays on top because the sticks are made earlier.
    Button* zoom = SceneKit::AddButton("Zoom", hud, Place::Corner({1, 0}, -374, 162, 120, 120),
                                       "ZOOM", "round_button");
    zoom->onClick.AddCall(g.input, "Zoom", true);
    // The panel starts hidden, so the manager inside it wakes when the panel is first shown, with
    // sd and wb already set.
    GameObject* panel = SceneKit::AddGroup("ZoomSliderPanel", hud,
                                           Place::Corner({0, 0.5f}, 40, 35, 80, 220), false);
    ui.zoomSlider = panel;
    // The range is 10 to 40, starting at 40, the top end. The slider's 148 units and the 60 of the
    // zoom-out button leave a 12-unit gap in the 220-unit panel.
    Slider* slider =
        SceneKit::AddSlider("ZoomSlider", *panel, Place::Corner({0.5f, 1}, 0, 0, 50, 148), 10, 40,
                            40, SliderDirection::BottomToTop);
    ZoomSliderManager* manager = slider->gameObject().AddComponent<ZoomSliderManager>();
    manager->sd = slider;
    // Needs at least one weapon in the list, as front() on an empty vector is undefined.
    manager->wb = g.weapons.front();  // it takes the weapon out now when it wakes
    // No value is passed along; the manager has the slider itself in sd.
    slider->onValueChanged.AddCall(manager, "OnZoomValueChange");
    // Second call on the same click: InputControl's Zoom runs before the manager's ZoomPressed.
    zoom->onClick.AddCall(manager, "ZoomPressed");
    Button* out =
        SceneKit::AddButton("ZoomOut", *panel, Place::Corner({0.5f, 0}, 0, 0, 70, 60), "X");
    out->onClick.AddCall(g.input, "myzoom", true);
}
