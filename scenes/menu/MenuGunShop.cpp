/*
 * Builds the gun shop on a nested canvas and hands its objects to the components that run it: the
 * GunsSelection created here, the menu controller and the language screen. One table supplies
 * names, prices and stats, and the helpers walk it by index, so a given index means the same gun
 * in the models, plates, names, prices and stats panels. Clicks are bound by method name to a
 * target component. Build sets menu.guns first because the helpers read it, and the gun display
 * has to exist before the popup that refers to it.
 */
#include "scenes/menu/MenuGunShop.h"

#include <array>

#include "audio/OnEnableDisable.h"
#include "monetization/MyRewardScript.h"
#include "scenes/menu/MenuContext.h"

namespace {

// A row's position in the table is the gun's index. That number is part of the object and sprite
// names and is the argument the thumbnail clicks send, so reordering rows also changes which
// pictures a gun gets.
struct GunEntry {
    const char* name;
    int price;
    // Reload speed, zoom, damage and magazine, 0 to 1, for the stats bars.
    std::array<float, 4> stats;
};

// Gun 0 is free; prices climb with the stats.
constexpr std::array<GunEntry, 11> kGuns = {{
    {"Scout", 0, {0.40f, 0.30f, 0.30f, 0.50f}},
    {"Ranger", 1000, {0.45f, 0.40f, 0.35f, 0.50f}},
    {"Hunter", 1500, {0.50f, 0.45f, 0.45f, 0.55f}},
    {"Falcon", 2500, {0.55f, 0.55f, 0.50f, 0.55f}},
    {"Viper", 3500, {0.60f, 0.60f, 0.60f, 0.60f}},
    {"Cobra", 5000, {0.65f, 0.65f, 0.65f, 0.65f}},
    {"Raptor", 6500, {0.70f, 0.70f, 0.72f, 0.65f}},
    {"Phantom", 8000, {0.75f, 0.80f, 0.78f, 0.70f}},
    {"Titan", 10000, {0.80f, 0.80f, 0.85f, 0.75f}},
    {"Reaper", 12500, {0.85f, 0.90f, 0.90f, 0.80f}},
    {"Warlord", 15000, {0.95f, 1.00f, 1.00f, 0.90f}},
}};

// Same order as GunEntry::stats and as the caption groups below, since one index walks them all.
// The strings serve both as visible captions and as parts of object names.
const char* const kStatNames[] = {"Reload", "Zoom", "Damage", "Ammo"};

// One column of the four stat captions; `group` picks which of the language screen's three
// caption groups it fills.
void AddCaptions(MenuContext& menu, GameObject& parent, int group, const std::string& prefix) {
    ChangeLanguage& l = *menu.language;
    // Pointers to the language screen's own fields, so the loop can assign each new text straight
    // into the right one. A group fills only its own four fields, which lets several caption
    // columns exist at once.
    Ref<Text>* groups[3][4] = {{&l.reload, &l.zoom, &l.damage, &l.ammo},
                               {&l.reload1, &l.zoom1, &l.damage1, &l.ammo1},
                               {&l.reload2, &l.zoom2, &l.damage2, &l.ammo2}};
    for (int s = 0; s < 4; ++s)
        *groups[group][s] = SceneKit::AddText(prefix + kStatNames[s] + "Caption", parent,
                                              Place::Corner({0, 1}, 16, -20 - 50.0f * s, 140, 36),
                                              kStatNames[s], 22, TextAnchor::MiddleLeft);
}

// One caption column serves all guns, while each gun gets its own group of four bars. The groups
// fill the same panel and overlap, so no more than one should be active at a time. Bars use the
// captions' 50-unit step but start 8 lower, half the difference between the 36-high caption and
// the 20-high bar.
void AddStats(MenuContext& menu, GameObject& screen) {
    GameObject* panel = SceneKit::AddPanel("GunStats", screen, Place::Center(390, 60, 380, 230));
    AddCaptions(menu, *panel, 0, "Gun");
    for (size_t g = 0; g < kGuns.size(); ++g) {
        const std::string name = "GunSpecs" + std::to_string(g);
        GameObject* specs = SceneKit::AddGroup(name, *panel, Place::Fill(), false);
        for (int s = 0; s < 4; ++s)
            SceneKit::AddBar(name + "_" + kStatNames[s], *specs,
                             Place::Corner({0, 1}, 160, -28 - 50.0f * s, 200, 20), "stat_bar",
                             kGuns[g].stats[static_cast<size_t>(s)]);
        // Pushed in table order, so gunSpecs lines up with the lists that AddGunDisplay fills.
        menu.guns->gunSpecs.push_back(specs);
    }
}

void AddGunDisplay(MenuContext& menu, GameObject& parent) {
    GunsSelection* guns = menu.guns;
    GameObject* display =
        SceneKit::AddGroup("GunsModel", parent, Place::Center(-200, 60, 520, 300), false);
    // The controller and the gun component keep the same object, so either can show or hide the
    // whole display.
    menu.controller->gunsmodel = guns->GunsToShow = display;
    for (size_t g = 0; g < kGuns.size(); ++g) {
        const std::string number = std::to_string(g);
        GameObject* model = &SceneKit::AddImage("Gun" + number, *display,
                                                Place::Center(0, 0, 500, 190), "gun_" + number)
                                 ->gameObject();
        // The models share one place, as do the plates, so all start hidden and showing a gun
        // means activating just its own pair.
        model->SetActive(false);
        guns->guns.push_back(model);
        GameObject* plate =
            &SceneKit::AddImage("GunNamePlate" + number, *display, Place::Center(0, -130, 300, 40),
                                "gun_plate_" + number)
                 ->gameObject();
        plate->SetActive(false);
        // Each pass adds one entry to every list here, which keeps them parallel. Index 3, for
        // example, is Falcon at 2500, with the sprites gun_3 and gun_plate_3 and the stats group
        // GunSpecs3.
        guns->Guns_Names.push_back(plate);
        guns->gunsNames.push_back(kGuns[g].name);
        guns->gunsPrice.push_back(kGuns[g].price);
    }
}

void AddBuyAndPlay(MenuContext& menu, GameObject& screen) {
    GunsSelection* guns = menu.guns;
    BeforeGameUIHandler* controller = menu.controller;
    guns->gunsNameText =
        SceneKit::AddText("GunName_Text", screen, Place::Center(-200, 180, 500, 44), "", 34);
    guns->amountText =
        SceneKit::AddText("GunPrice_Text", screen, Place::Center(-200, -120, 300, 40), "", 28);

    // The buy, play and equipped buttons share a place: one of them shows at a time.
    const Place action = Place::Center(-200, -200, 240, 70);
    Button* buy = SceneKit::AddButton("BuyButton", screen, action, "Buy");
    // One click carries two calls on the same component, with BuyGun registered ahead of onclick.
    buy->onClick.AddCall(guns, "BuyGun");
    buy->onClick.AddCall(guns, "onclick");
    controller->buyButton = guns->buyButton = &buy->gameObject();
    menu.language->buy = &SceneKit::LabelOf(*buy);

    Button* play = SceneKit::AddButton("GunPlayButton", screen, action, "Play");
    // Goes to the gun component's GunSelection_Play. The quick play button below calls
    // GunSelectionPlay on the controller: the names differ by one underscore, and being strings
    // they are not checked by the compiler.
    play->onClick.AddCall(guns, "GunSelection_Play");
    guns->playButton = &play->gameObject();
    menu.language->playGunSelection = &SceneKit::LabelOf(*play);
    Button* equipped = SceneKit::AddButton("Equip_Btn", screen, action, "Equipped");
    menu.Click(*equipped);
    guns->Equip_Btn = &equipped->gameObject();
    equipped->gameObject().SetActive(false);

    // Straight to chapter 1's level screen.
    Button* quick = SceneKit::AddButton("GunQuickPlayButton", screen,
                                        Place::Center(60, -200, 260, 70), "Quick play");
    quick->onClick.AddCall(controller, "GunSelectionPlay");
    guns->playButtonNew = &quick->gameObject();
}

void AddBrowsing(MenuContext& menu, GameObject& screen) {
    GunsSelection* guns = menu.guns;
    // The arrows' icons say which way they go.
    SceneKit::AddButton("LeftArrow", screen, Place::Center(-520, 60, 80, 100), "", "arrow_left")
        ->onClick.AddCall(guns, "LeftPress");
    SceneKit::AddButton("RightArrow", screen, Place::Center(120, 60, 80, 100), "", "arrow_right")
        ->onClick.AddCall(guns, "RightPress");
    for (int g = 0; g < static_cast<int>(kGuns.size()); ++g) {
        // The grid is one row of 11 columns, a literal that has to follow the size of the table.
        // With 96-wide thumbnails and gaps of 10 the row is 11 * 96 + 10 * 10 = 1156 wide.
        Button* thumb = SceneKit::AddButton(
            "GunThumb" + std::to_string(g), screen, Place::Grid(g, 11, 1, 96, 64, 10, 0, -300),
            std::to_string(g + 1), "gun_thumb_" + std::to_string(g));
        // Sends the zero-based index while the label counts from one: the thumbnail marked 4 sends
        // 3, which is Falcon.
        thumb->onClick.AddCall(guns, "GunSelection_Button", g);
        // The number in the corner, clear of the gun's picture.
        Text& number = SceneKit::LabelOf(*thumb);
        number.fontSize = 16;
        number.alignment = TextAnchor::LowerRight;
    }
}

void AddNavigation(MenuContext& menu, GameObject& screen) {
    Button* back = SceneKit::AddButton("GunBackButton", screen,
                                       Place::Corner({0, 1}, 20, -20, 180, 60), "Back");
    back->onClick.AddCall(menu.controller, "GunSelectionBack");
    menu.language->backGunSelection = &SceneKit::LabelOf(*back);
    Button* home = SceneKit::AddButton("GunHomeButton", screen,
                                       Place::Corner({0, 1}, 220, -20, 180, 60), "Home");
    // Leaving for home involves both components, with the gun component's call registered before
    // the controller's. Back goes to the controller alone.
    home->onClick.AddCall(menu.guns, "GunSelection_Home");
    home->onClick.AddCall(menu.controller, "OnHomeButtonClick");
}

void AddJacket(MenuContext& menu, GameObject& screen) {
    GunsSelection* guns = menu.guns;
    Button* jacket = SceneKit::AddButton("JacketOffer", screen, Place::Center(390, -130, 380, 90),
                                         "Armour jacket  500", "jacket_buy");
    // The label is passed as a phrase and a suffix so the price stays apart from the words to
    // translate. Joined, they must give the caption above, including the two spaces before 500.
    SceneKit::Translated(SceneKit::LabelOf(*jacket), "Armour jacket", "  500");
    jacket->onClick.AddCall(guns, "EquipJacket");
    // This is the button's own image, and equipSprite repeats the sprite the button was created
    // with.
    guns->jacketPurchase = jacket->GetComponent<Image>();
    guns->equipSprite = "jacket_buy";
    guns->equipedSprite = "jacket_equipped";
    // The offer shows its bought state whenever the screen opens.
    screen.AddComponent<OnEnableDisable>()->onEnable.AddCall(guns, "IsJacketEquiped");
}

// Shown when the player tries to leave with a locked gun: a video earns coins, and
// closing it brings the gun display back.
void AddInsufficientCash(MenuContext& menu, GameObject& canvas) {
    // Reads menu.guns->GunsToShow while building, so AddGunDisplay must have run before. The
    // reward component and the disable hook sit on the popup's root, while the visible contents go
    // into its box.
    GameObject* popup = MenuContext::Popup("InsufficientCash", canvas, 640, 420, false);
    GameObject& box = MenuContext::BoxOf(*popup);
    menu.guns->InsufficientCash = popup;
    MyRewardScript* reward = popup->AddComponent<MyRewardScript>();
    reward->RewardedPopUp = popup;
    SceneKit::AddText("InsufficientCash_Text", box, Place::Corner({0.5f, 1}, 0, -20, 600, 50),
                      "Buy this gun to play with it", 28);
    GameObject* stats =
        SceneKit::AddGroup("InsufficientCashStats", box, Place::Center(-120, 20, 200, 210));
    // Group 1, so these captions get their own language fields and do not replace those of the
    // main stats panel.
    AddCaptions(menu, *stats, 1, "Locked");
    Button* watch = SceneKit::AddButton("InsufficientWatchButton", box,
                                        Place::Center(120, -20, 300, 70), "Watch video: 500 coins");
    watch->onClick.AddCall(reward, "OnClick_RewardedFreeCoins");
    Button* close = SceneKit::AddButton("InsufficientCloseButton", box,
                                        Place::Corner({0.5f, 0}, 0, 20, 200, 60), "Close");
    // The button only hides the popup; the display comes back through the disable hook below,
    // which does not depend on what hid the popup.
    menu.Toggles(*close, *popup, false);
    // Closed or paid, the popup gives the gun back its place.
    popup->AddComponent<OnEnableDisable>()->onDisable.AddCall(menu.guns->GunsToShow, "SetActive",
                                                              true);
}

}  // namespace

// Expects menu.canvas, menu.controller and menu.language to be set already, since the build
// dereferences them.
void MenuGunShop::Build(MenuContext& menu) {
    GunsSelection* guns = GameObject::Create("GunsSelection", &menu.canvas->transform())
                              ->AddComponent<GunsSelection>();
    menu.guns = guns;
    Canvas* shopCanvas = SceneKit::AddNestedCanvas("GunSelectionCanvas", *menu.canvas,
                                                   RenderMode::ScreenSpaceCamera);
    // A canvas in ScreenSpaceCamera mode is drawn through its assigned camera, so it gets the
    // menu's one here.
    shopCanvas->worldCamera = menu.camera;
    guns->myCanvas = shopCanvas;

    GameObject* screen = MenuContext::Screen("GunSelectionBG", shopCanvas->gameObject(), false,
                                             "gun_shop_background");
    menu.controller->GunSelection_BG = guns->GunSelectionBG = screen;
    MenuContext::Title("GunSelectionTitle_Text", *screen, "Armoury");
    menu.controller->GunSelection_CashText =
        MenuContext::CoinBox("GunSelection_Cash_Text", *screen);
    menu.language->glassesText =
        SceneKit::AddText("GlassesTip_Text", *screen, Place::Center(0, 226, 900, 38),
                          "Use special glasses to see hidden enemies...", 20);
    AddStats(menu, *screen);
    AddBuyAndPlay(menu, *screen);
    AddBrowsing(menu, *screen);
    AddNavigation(menu, *screen);
    AddJacket(menu, *screen);
    // The display and the popup are attached to the canvas, not to the screen, so hiding the
    // screen does not hide them. The order of these two calls matters: the popup binds to the
    // display made by the first.
    AddGunDisplay(menu, shopCanvas->gameObject());
    AddInsufficientCash(menu, shopCanvas->gameObject());
}
