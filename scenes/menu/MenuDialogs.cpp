/*
 * Builds the menu's dialogs under the shared canvas and binds their buttons to component methods
 * by name. The options and exit dialogs stay active and open or close through a scaling clip; the
 * others start inactive and are shown or hidden as objects. References to the dialogs and to some
 * of their parts are stored in the controller, the map, the audio manager and the language
 * component, which act on them later. The context must therefore already hold those components,
 * the canvas and the profile button when Build runs, so the chapter map has to be built earlier.
 */
#include "scenes/menu/MenuDialogs.h"

#include <string_view>

#include "audio/ONOFF_BUTTON.h"
#include "audio/ToggleHandling_Script.h"
#include "monetization/InHouseScript.h"
#include "monetization/MoreGames.h"
#include "monetization/RewardedVideo.h"
#include "platform/core/SceneError.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/ui/DialogScale.h"
#include "state/GameSettings.h"

namespace {

constexpr float kDialogSeconds = 0.3f;

// A dialog that opens and closes with its clip: a dimmed full-screen panel, closed.
GameObject* ClipDialog(const std::string& name, GameObject& parent, float w, float h) {
    // Passed as shown, unlike the plain popups: being closed is a state of DialogScale here, not
    // an inactive object.
    GameObject* dialog = MenuContext::Popup(name, parent, w, h, true);
    DialogScale::AddTo(*dialog, kDialogSeconds);
    return dialog;
}

// The store id at the end of a store link ("...details?id=<id>"), or empty.
std::string StoreId(const std::string& link) {
    // Takes the last "id=" and skips its three characters, so "details?id=my.game" gives
    // "my.game". Anything after the id is returned with it, so a link has to end with the id.
    const size_t at = link.rfind("id=");
    return at == std::string::npos ? std::string() : link.substr(at + 3);
}

}  // namespace

void MenuDialogs::Build(MenuContext& menu) {
    BuildOptions(menu);
    BuildExit(menu);
    BuildRateUs(menu);
    BuildFreeCoins(menu);
    BuildMoreGames(menu);
    BuildUpdate(menu);
    BuildPlayerName(menu);
    BuildWatchVideo(menu);
}

void MenuDialogs::BuildOptions(MenuContext& menu) {
    GameObject* dialog = ClipDialog("Options", *menu.canvas, 960, 600);
    // BuildExit reads this reference to place its quit button in the options box.
    menu.controller->optionPannel = dialog;
    GameObject& box = MenuContext::BoxOf(*dialog);
    SceneKit::AddText("OptionsTitle_Text", box, Place::Corner({0.5f, 1}, 0, -16, 600, 50),
                      "Options", 34);
    AddSwitches(menu, box);
    AddLanguages(menu, box);

    Button* privacy = SceneKit::AddButton("WithdrawConsentButton", box,
                                          Place::Corner({0, 0}, 30, 100, 260, 56), "Privacy");
    privacy->onClick.AddCall(menu.controller, "OnWithdrawButtonClicked");
    Button* consent = SceneKit::AddButton(
        "GDPRSettingsButton", box, Place::Corner({0, 0}, 310, 100, 260, 56), "Consent settings");
    // The component sits on the button's own object and is also published in the context, so other
    // builders can reach the same consent entry.
    menu.consentEntry = consent->gameObject().AddComponent<GDPR_InitializeOnGameStart>();
    consent->onClick.AddCall(menu.consentEntry, "OnGDRPClicked");
    Button* close = SceneKit::AddButton("OptionsCloseButton", box,
                                        Place::Corner({1, 1}, -12, -12, 60, 60), "X", "close");
    // Closing goes through the controller because Toggles would deactivate the object, while this
    // dialog is closed by its clip.
    close->onClick.AddCall(menu.controller, "OptionClose");
}

// The sound and music switches: the "on" object shows while the setting is on and turns it
// off; the "off" object, in the same place, the reverse. Vibration is a look-only switch.
void MenuDialogs::AddSwitches(MenuContext& menu, GameObject& box) {
    AudioManager* audio = menu.audio;
    // One switch as data. The method names refer to the button pressed, not the outcome:
    // "SoundOnPress" belongs to the "on" button and turns the sound off. The two pointers lead
    // into the audio manager, which receives both objects.
    struct Row {
        const char* caption;
        const char* onName;
        const char* offName;
        const char* turnOff;
        const char* turnOn;
        Ref<GameObject>* onRef;
        Ref<GameObject>* offRef;
    };
    const Row rows[] = {
        {"Sound", "SoundOn", "SoundOff", "SoundOnPress", "SoundOfPress", &audio->soundOnButton,
         &audio->soundOffButton},
        {"Music", "MusicOn", "MusicOff", "MusicOnPress", "MusicOfPress", &audio->musicOnButton,
         &audio->musicOffButton},
    };
    // Offsets run down from the top of the box: sound at -90, music at -160. The loop leaves y at
    // -230, where the vibration row goes.
    float y = -90;
    for (const Row& row : rows) {
        SceneKit::AddText(std::string(row.caption) + "Caption", box,
                          Place::Corner({0, 1}, 30, y, 160, 50), row.caption, 26,
                          TextAnchor::MiddleLeft);
        const Place place = Place::Corner({0, 1}, 200, y, 120, 50);
        Button* on = SceneKit::AddButton(row.onName, box, place, "On", "switch_on");
        // The click comes before switching off here and after switching on below, so for the sound
        // row it falls while sound is enabled both times. Swapping either pair would ask for the
        // click while muted.
        on->onClick.AddCall(audio, "PlayButtonSound");
        on->onClick.AddCall(audio, row.turnOff);
        Button* off = SceneKit::AddButton(row.offName, box, place, "Off", "switch_off");
        off->onClick.AddCall(audio, row.turnOn);
        off->onClick.AddCall(audio, "PlayButtonSound");
        *row.onRef = &on->gameObject();
        *row.offRef = &off->gameObject();
        y -= 70;
    }
    SceneKit::AddText("VibrationCaption", box, Place::Corner({0, 1}, 30, y, 160, 50), "Vibration",
                      26, TextAnchor::MiddleLeft);
    Button* vibration = SceneKit::AddButton(
        "VibrationSwitch", box, Place::Corner({0, 1}, 200, y, 120, 50), "", "switch_off");
    ONOFF_BUTTON* onOff = vibration->gameObject().AddComponent<ONOFF_BUTTON>();
    // Unlike the rows above, this is one button with an image laid over its "off" look. The image
    // starts hidden, so the switch begins as off whatever was chosen before.
    onOff->greenimage =
        &SceneKit::AddImage("VibrationOn", vibration->gameObject(), Place::Fill(), "switch_on")
             ->gameObject();
    onOff->greenimage->SetActive(false);
    menu.Click(*vibration);
    vibration->onClick.AddCall(onOff, "ontoogle");
}

// Each language as its speakers write it, so a player finds their own in any language.
const char* MenuDialogs::OwnName(std::string_view language) {
    // Keys are the names used in ChangeLanguage::kLanguages and must match them exactly, including
    // case. The returned text is a literal, so the pointer stays valid.
    static const std::pair<std::string_view, const char*> names[] = {
        {"Spanish", "Español"},      {"French", "Français"}, {"Chinese", "中文"},
        {"Russian", "Русский"},      {"Hindi", "हिन्दी"},     {"Japanese", "日本語"},
        {"Portuguese", "Português"}, {"Arabic", "العربية"},  {"Korean", "한국어"},
        {"German", "Deutsch"},       {"English", "English"}};
    for (const auto& [name, own] : names)
        if (name == language) return own;
    // A language added to kLanguages without a row above stops the building of the menu here,
    // instead of giving a button with no caption.
    throw IndexError("MenuDialogs: no own name for the language " + std::string(language));
}

// One button per language, in the language screen's tick order, each with its tick.
void MenuDialogs::AddLanguages(MenuContext& menu, GameObject& box) {
    ChangeLanguage* language = menu.language;
    // Three columns and four rows hold 12 languages: 3 * 160 + 2 * 10 = 500 fills the width, and 4
    // * 60 + 3 * 10 = 270 fits in 330. A thirteenth needs a larger grid.
    GameObject* grid = SceneKit::AddGroup("Languages", box, Place::Center(220, 20, 500, 330));
    int index = 0;
    for (std::string_view name : ChangeLanguage::kLanguages) {
        const std::string text(name);
        Button* button =
            SceneKit::AddButton("Language_" + text, *grid, Place::Grid(index++, 3, 4, 160, 60, 10),
                                OwnName(name), "language");
        button->onClick.AddCall(menu.audio, "PlayButtonSound");
        // The argument is the English key, not the name on the button, so the captions can change
        // without affecting the choice.
        button->onClick.AddCall(language, "Change_Language", text);
        GameObject* tick = &SceneKit::AddImage("Tick_" + text, button->gameObject(),
                                               Place::Corner({1, 0.5f}, -6, 0, 28, 28), "tick")
                                ->gameObject();
        tick->SetActive(false);
        // Added in kLanguages order, so tick i belongs to language i; skipping or sorting entries
        // would mark the wrong button.
        language->tickImages.push_back(tick);
        // The name keeps clear of the tick at the right.
        RectTransform& label = RectTransformOf(SceneKit::LabelOf(*button).gameObject());
        // Narrowing a centred label by 30 takes 15 off either side. Moving it left by 15 restores
        // the left edge, so the whole 30 comes off at the right.
        label.sizeDelta.x -= 30;
        label.anchoredPosition.x = -15;
    }
}

// Needs BuildOptions to have run, since it adds a button to the box of the controller's options
// panel.
void MenuDialogs::BuildExit(MenuContext& menu) {
    GameObject* dialog = ClipDialog("ExitPanel", *menu.canvas, 560, 320);
    menu.controller->ExitPanel = dialog;
    GameObject& box = MenuContext::BoxOf(*dialog);
    // The question and both answer labels are handed to the language component as direct
    // references, so replacing one of these texts means setting its reference again.
    menu.language->exitText = SceneKit::AddText(
        "ExitQuestion_Text", box, Place::Center(0, 60, 500, 80), "Would You Like To Exit", 30);
    Button* yes = SceneKit::AddButton("YesButton", box, Place::Center(-120, -70, 200, 70), "Yes");
    yes->onClick.AddCall(menu.controller, "YesExit");
    menu.language->yes = &SceneKit::LabelOf(*yes);
    Button* no = SceneKit::AddButton("NoButton", box, Place::Center(120, -70, 200, 70), "No");
    no->onClick.AddCall(menu.controller, "NoExit");
    menu.language->no = &SceneKit::LabelOf(*no);

    // From the options dialog straight to the exit question: one opens, the other closes.
    Button* quit =
        SceneKit::AddButton("OptionsQuitButton", MenuContext::BoxOf(*menu.controller->optionPannel),
                            Place::Corner({1, 0}, -30, 100, 260, 56), "Quit game");
    menu.Click(*quit);
    // The arguments are two pairs of object and clip: the exit dialog to open, then the options
    // dialog to close. Both can use the same clip name because ClipDialog gave both of them a
    // DialogScale.
    quit->onClick.AddCall(menu.controller, "PlayAnimation", dialog, DialogScale::kClip,
                          menu.controller->optionPannel, DialogScale::kClip);
    quit->onClick.AddCall(menu.controller, "ShowInterstitial");
}

void MenuDialogs::BuildRateUs(MenuContext& menu) {
    GameObject* popup = MenuContext::Popup("RateUs", *menu.canvas, 600, 300, false);
    menu.controller->rateUsPanel = popup;
    GameObject& box = MenuContext::BoxOf(*popup);
    SceneKit::AddText("RateUsQuestion_Text", box, Place::Center(0, 80, 540, 50),
                      "How do you like the game?", 28);
    // Stars count from 1 for the callback and from 0 for the grid, so the third star sits in
    // column 2 and reports 3. The row is 5 * 80 + 4 * 16 = 464 wide in a box of 600.
    for (int star = 1; star <= 5; ++star) {
        Button* button =
            SceneKit::AddButton("Star" + std::to_string(star), box,
                                Place::Grid(star - 1, 5, 1, 80, 80, 16, 0, -20), "", "star");
        button->onClick.AddCall(menu.controller, "RateUsStarBtnCallBack", star);
    }
    SceneKit::AddButton("RateUsClose", box, Place::Corner({1, 1}, -10, -10, 56, 56), "X", "close")
        ->onClick.AddCall(menu.controller, "RateUsCrossBtnCallBack");
}

void MenuDialogs::BuildFreeCoins(MenuContext& menu) {
    GameObject* popup = MenuContext::Popup("FreeCoins", *menu.canvas, 560, 340, false);
    menu.controller->rewardedpopup = popup;
    RewardedVideo* closer = popup->AddComponent<RewardedVideo>();
    GameObject& box = MenuContext::BoxOf(*popup);
    // The 500 is only caption text: the handlers below receive no amount, so the reward and this
    // wording have to be kept in step.
    SceneKit::AddText("FreeCoinsOffer_Text", box, Place::Center(0, 70, 500, 80),
                      "Watch a video and get 500 coins", 28);
    Button* watch =
        SceneKit::AddButton("FreeCoinsWatchButton", box, Place::Center(0, -60, 280, 80), "Watch");
    // Two handlers in order: the popup's own component first, then the controller's free-coins
    // operation.
    watch->onClick.AddCall(closer, "OnRewardedClick");
    watch->onClick.AddCall(menu.controller, "OnClick_RewardedFreeCoins");
    SceneKit::AddButton("FreeCoinsClose", box, Place::Corner({1, 1}, -10, -10, 56, 56), "X",
                        "close")
        ->onClick.AddCall(closer, "OnCrossClicked");
}

// The publisher's five other games: the tile opens the game in the store app, the link
// below it the store's web page, and the featured banner the first game again.
void MenuDialogs::BuildMoreGames(MenuContext& menu) {
    GameObject* popup = MenuContext::Popup("MoreGames", *menu.canvas, 900, 460, false);
    menu.controller->moreGamesPopup = popup;
    MoreGames* moreGames = popup->AddComponent<MoreGames>();
    InHouseScript* inHouse = popup->AddComponent<InHouseScript>();
    GameObject& box = MenuContext::BoxOf(*popup);
    const GameSettings::Links& links = GameSettings::Get().links;
    const std::string games[] = {links.inHouseAd1, links.inHouseAd2, links.inHouseAd3,
                                 links.inHouseAd4, links.inHouseAd5};
    // Tiles span 5 * 150 + 4 * 20 = 830 of the box's 900. An index g of 2 gives the number 3, and
    // with it the names "MoreGame3", "more_game_3" and "Ad3". A link without an id passes an empty
    // string to the tile's handler.
    for (int g = 0; g < 5; ++g) {
        const std::string number = std::to_string(g + 1);
        SceneKit::AddButton("MoreGame" + number, box, Place::Grid(g, 5, 1, 150, 150, 20, 0, 40), "",
                            "more_game_" + number)
            ->onClick.AddCall(menu.controller, "OnGameClicked", StoreId(games[g]));
        // No link is passed here: the third button simply calls Ad3, so the in-house component
        // needs one method per tile, Ad1 to Ad5.
        SceneKit::AddButton("InHouseAd" + number, box, Place::Grid(g, 5, 1, 150, 48, 20, 0, -74),
                            "Web page", "link")
            ->onClick.AddCall(inHouse, "Ad" + number);
    }
    // Uses the same id as the first tile but reports to the popup's MoreGames component, not to
    // the menu controller.
    SceneKit::AddButton("FeaturedGame", box, Place::Corner({0.5f, 0}, 0, 20, 500, 70),
                        "Featured game", "featured")
        ->onClick.AddCall(moreGames, "GameClicked", StoreId(games[0]));
    SceneKit::AddButton("MoreGamesClose", box, Place::Corner({1, 1}, -10, -10, 56, 56), "X",
                        "close")
        ->onClick.AddCall(moreGames, "OnMoreGamesCross");
}

void MenuDialogs::BuildUpdate(MenuContext& menu) {
    GameObject* popup = MenuContext::Popup("UpdatePanel", *menu.canvas, 560, 300, false);
    menu.controller->UPDATEPANEL = popup;
    GameObject& box = MenuContext::BoxOf(*popup);
    SceneKit::AddText("UpdateOffer_Text", box, Place::Center(0, 60, 500, 80),
                      "A new version of the game is out", 28);
    SceneKit::AddButton("UpdateButton", box, Place::Center(-120, -70, 200, 70), "Update")
        ->onClick.AddCall(menu.controller, "updategame");
    // Of the two buttons, only this one is wired here to hide the popup; the update button just
    // calls the controller.
    menu.Toggles(
        *SceneKit::AddButton("UpdateLaterButton", box, Place::Center(120, -70, 200, 70), "Later"),
        *popup, false);
}

// The player's name and one avatar of three; OK closes it once both are chosen.
void MenuDialogs::BuildPlayerName(MenuContext& menu) {
    GameObject* popup = MenuContext::Popup("PlayerName", *menu.canvas, 600, 420, false);
    GameObject& box = MenuContext::BoxOf(*popup);
    ToggleHandling_Script* panel = popup->AddComponent<ToggleHandling_Script>();
    SceneKit::AddText("PlayerNameCaption", box, Place::Corner({0.5f, 1}, 0, -20, 500, 40),
                      "Your name", 28);
    GameObject* field = SceneKit::AddPanel(
        "PlayerNameField", box, Place::Corner({0.5f, 1}, 0, -70, 400, 56), true, "field");
    // The panel script reads the name from this text, which starts empty and is inset by 8 inside
    // the field.
    panel->Player_Name = SceneKit::AddText("PlayerName_Text", *field, Place::Fill(8), "", 26,
                                           TextAnchor::MiddleLeft);
    for (int option = 0; option < 3; ++option) {
        Toggle* toggle = SceneKit::AddToggle("NameOption" + std::to_string(option), box,
                                             Place::Grid(option, 3, 1, 170, 48, 12, 0, 10),
                                             "Avatar " + std::to_string(option + 1), false);
        // Finds the label by the name AddToggle gives it, the toggle's name followed by "Label",
        // as in "NameOption0Label". If that naming changes, the lookup has to change with it.
        SceneKit::Translated(*toggle->transform()
                                  .Find("NameOption" + std::to_string(option) + "Label")
                                  ->gameObject()
                                  .GetComponent<Text>(),
                             "Avatar", " " + std::to_string(option + 1));
        // The option number is also the toggle's index in Toggle_Array, so the handler can tell
        // which one changed. It counts from 0, while the caption "Avatar 1" counts from 1.
        toggle->onValueChanged.AddCall(panel, "Perform_Restriction", option);
        panel->Toggle_Array.push_back(toggle);
    }
    panel->Ok_Button =
        SceneKit::AddButton("PlayerNameOk", box, Place::Center(-110, -130, 200, 64), "OK");
    // OK leaves closing to the panel script, which can refuse while something is not chosen;
    // Cancel below hides the popup unconditionally.
    panel->Ok_Button->onClick.AddCall(panel, "Ok_Function");
    menu.Toggles(
        *SceneKit::AddButton("PlayerNameClose", box, Place::Center(110, -130, 200, 64), "Cancel"),
        *popup, false);
    // The opening button belongs to another screen and is wired here, where the popup is known, so
    // it must exist by now.
    menu.Toggles(*menu.profileButton, *popup, true);
}

void MenuDialogs::BuildWatchVideo(MenuContext& menu) {
    GameObject* popup = MenuContext::Popup("WatchVideoPopUp", *menu.canvas, 560, 320, false);
    // One popup serves all six gates. The chapter map's watch buttons give the gate number to
    // OpenWatchVideoDialogue on this same map component, and the Watch button below passes none,
    // so the map has to know the gate from that earlier call.
    menu.map->watchVideo_PopUp = popup;
    GameObject& box = MenuContext::BoxOf(*popup);
    SceneKit::AddText("WatchVideoOffer_Text", box, Place::Center(0, 60, 500, 80),
                      "Watch a video to open this chapter now", 28);
    SceneKit::AddButton("WatchVideoButton", box, Place::Center(-120, -70, 220, 70), "Watch")
        ->onClick.AddCall(menu.map, "UnlockLevel_By_WatchVideo");
    menu.Toggles(
        *SceneKit::AddButton("WatchVideoClose", box, Place::Center(130, -70, 200, 70), "Not now"),
        *popup, false);
}
