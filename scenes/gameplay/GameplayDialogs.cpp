/*
 * Builds the windows that lie over the play HUD, plus the victory camera, and stores them in the
 * SceneUIManager's fields. Popup makes a hidden, dimmed screen with a box in it, BoxOf finds that
 * box again, and the Make methods fill it. Clicks travel back by name: some through the manager's
 * ButtonPressed, others straight to a named method of the manager, the AudioManager or a video
 * script. The context must already hold the level data, the canvas, the HUD, the manager and the
 * audio manager.
 */
#include "scenes/gameplay/GameplayDialogs.h"

#include "audio/AudioManager.h"
#include "mission/DoubleCoinsScript.h"
#include "mission/RevivePanelScript.h"
#include "mission/SceneUIManager.h"
#include "mission/reaptinghiding.h"
#include "platform/media/Camera.h"
#include "scenes/gameplay/DoubleCoinsOffer.h"
#include "scenes/gameplay/GameplayContext.h"
#include "scenes/gameplay/GameplayPlayer.h"
#include "scenes/ui/FakeLoadingPanel.h"
#include "scenes/ui/SceneKit.h"

namespace {

// The returned panel starts inactive while its box is active inside it, so one SetActive call on
// the panel shows or hides the whole dialog.
GameObject* Popup(const std::string& name, GameObject& parent, float w, float h) {
    GameObject* popup =
        SceneKit::AddPanel(name, parent, Place::Fill(), false, "dim", Color{0, 0, 0, 0.7f});
    // Must stay the first child of the popup, because BoxOf takes the child at index 0.
    SceneKit::AddPanel(name + "Box", *popup, Place::Center(0, 0, w, h), true, "popup");
    return popup;
}

GameObject& BoxOf(GameObject& popup) {
    return popup.transform().GetChild(0).gameObject();
}

// A dialog button that the controller's dispatcher answers by the button's name.
Button* Dispatched(SceneUIManager& ui, const std::string& name, GameObject& parent,
                   const Place& place, const std::string& label) {
    Button* button = SceneKit::AddButton(name, parent, place, label);
    // The button passes its own object as the argument, which lets one handler tell the buttons
    // apart. The name is therefore a key: change it here and the dispatcher must change too.
    button->onClick.AddCall(&ui, "ButtonPressed", Ref<GameObject>(&button->gameObject()));
    return button;
}

// One line of the results: the caption, the "x" count and the coins it earned. The figures
// are right-aligned in a monospaced font, so their digits stand in columns whatever spaces
// the game pads them with.
void ResultRow(GameObject& box, float y, const std::string& caption, const std::string& name,
               Ref<Text>* count, Ref<Text>& coins) {
    // In a 760-wide box, which reaches from -380 to 380, the caption spans -350 to -130, the count
    // -110 to -10 and the coins 30 to 370. Widening one means moving its neighbours.
    SceneKit::AddText(name + "Caption", box, Place::Center(-240, y, 220, 44), caption, 26,
                      TextAnchor::MiddleLeft);
    // Null for a row without a count, such as the total; the coins text is made for every row,
    // hence a reference there.
    if (count) {
        *count = SceneKit::AddText(name + "Count", box, Place::Center(-60, y, 100, 44), "x0", 26,
                                   TextAnchor::MiddleRight);
        (*count)->font = Text::kMonospaced;
    }
    coins = SceneKit::AddText(name + "Coins", box, Place::Center(200, y, 340, 44),
                              std::string(SceneUIManager::kCoinsPrefix) + "0", 26,
                              TextAnchor::MiddleRight);
    coins->font = Text::kMonospaced;
    // The game pads its figures with fewer spaces for head shots than for kills: as columns
    // the colon keeps to the rectangle's left edge and the figure to its right edge.
    coins->columns = true;
}

}  // namespace

// Later children of the canvas draw over earlier ones, so the call order is the stacking order:
// the two loading panels come last to cover the dialogs.
void GameplayDialogs::Build(GameplayContext& g) {
    MakeOutcome(g);
    MakeResults(g);
    MakePause(g);
    MakeObjective(g);
    MakeRevive(g);
    MakeClaim(g);
    MakeFakeLoading(g);
    MakeLoading(g);
}

void GameplayDialogs::MakeOutcome(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    Canvas* overlay =
        SceneKit::AddNestedCanvas("YouWinCanvas", *g.canvas, RenderMode::ScreenSpaceOverlay);
    overlay->gameObject().SetActive(false);
    ui.youwincanves = &overlay->gameObject();
    SceneKit::AddImage("YouWinBackdrop", overlay->gameObject(), Place::Fill(), "victory_backdrop");
    // Narrow enough to leave the HUD's corner buttons free, low enough for its top labels.
    ui.YouWonDialogue = SceneKit::AddPanel("YouWonDialogue", *g.canvas,
                                           Place::Center(0, 70, 560, 140), false, "banner_gold");
    SceneKit::AddText("YouWonText", *ui.YouWonDialogue, Place::Fill(), "MISSION COMPLETE", 48);
    ui.YouLose_Dialogue = SceneKit::AddPanel("YouLose_Dialogue", *g.canvas,
                                             Place::Center(0, 70, 560, 140), false, "banner_red");
    SceneKit::AddText("YouLoseText", *ui.YouLose_Dialogue, Place::Fill(), "MISSION FAILED", 48);

    // The victory view: a camera up behind the start point, looking at the battlefield.
    const StartPoint start = GameplayPlayer::StartOfSelectedLevel(g);
    GameObject* view = GameObject::Create("VictoryCamera");
    // The camera rises 6, then steps 8 back along its own line of sight. Pitched down 20 degrees,
    // that step adds 8 x sin 20, about 2.7, to the height and puts the camera 8 x cos 20, about
    // 7.5, behind the start point: some 8.7 up in total.
    const Quaternion facing = Quaternion::Euler(20, start.facing, 0);
    view->transform().SetPositionAndRotation(
        start.position + Vector3(0, 6, 0) + facing * Vector3(0, 0, -8), facing);
    Camera* camera = view->AddComponent<Camera>();
    camera->depth = 1;
    view->SetActive(false);
    ui.victorycamera = view;
}

void GameplayDialogs::MakeResults(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    GameObject* results = Popup("ResultsPanel", *g.canvas, 760, 560);
    // The whole results panel is kept in this field, whatever its name suggests.
    ui.reward_grenade = results;
    GameObject& box = BoxOf(*results);
    SceneKit::AddText("ResultsTitle", box, Place::Corner({0.5f, 1}, 0, -24, 600, 56), "RESULTS",
                      40);
    ResultRow(box, 150, "Kills", "Kills", &ui.totalKillCollonText, ui.totalKillText);
    ResultRow(box, 95, "Head shots", "HeadShots", &ui.totalHeadShotsCollonText,
              ui.totalHeadShotsText);
    // ResultRow has just written the coins prefix; the head-shot row has a prefix of its own, so
    // the text is replaced.
    ui.totalHeadShotsText->text = std::string(SceneUIManager::kHeadShotsPrefix) + "0";
    ResultRow(box, 40, "Total", "Total", nullptr, ui.totalScoreText);

    GameObject* offer = SceneKit::AddPanel("DoubleCoinsDialog", box, Place::Center(0, -50, 560, 90),
                                           true, "offer_strip");
    ui.doubleCoinsDialog = offer;
    Button* doubled = SceneKit::AddButton("DoubleCoins", *offer, Place::Center(0, 0, 440, 70),
                                          "WATCH VIDEO: DOUBLE COINS", "button_video");
    doubled->gameObject().AddComponent<DoubleCoinsScript>();
    doubled->onClick.AddCall(doubled->gameObject().GetComponent<DoubleCoinsScript>().Get(),
                             "Show_RewardedVideo_DoubleCoins");
    ui.doubleCoinsButton = doubled;
    // A child of the box, not of the offer strip, so hiding the strip alone would leave it on
    // screen; DoubleCoinsOffer therefore gets both references.
    ui.rewardedPopup =
        &SceneKit::AddImage("DoubleCoinsBadge", box, Place::Center(290, -30, 80, 80), "badge_x2")
             ->gameObject();
    // Sits on the results panel itself, so its check runs when the panel is activated. The panel
    // is inactive here, so both references are filled before the first check. With 0 kills and 0
    // head shots both objects are hidden; 1 kill leaves them as they are.
    DoubleCoinsOffer* gate = results->AddComponent<DoubleCoinsOffer>();
    gate->offer = offer;
    gate->badge = ui.rewardedPopup;

    Dispatched(ui, "Home", box, Place::Center(-230, -200, 200, 70), "HOME");
    Dispatched(ui, "Restart", box, Place::Center(0, -200, 200, 70), "RESTART");
    Dispatched(ui, "Next", box, Place::Center(230, -200, 200, 70), "NEXT");

    // Never shown by the mission: the results panel above is the screen it ends on.
    ui.gameCompleteDialogue = SceneKit::AddPanel(
        "GameCompleteDialogue", *g.canvas, Place::Center(0, 250, 500, 80), false, "banner_gold");
    // Over the results after a defeat: the failure notice, and a seal over "Next".
    GameObject* failed = SceneKit::AddGroup("GameOverDialogue", *g.canvas, Place::Fill(), false);
    ui.gameOverDialogue = failed;
    SceneKit::AddPanel("GameOverBanner", *failed, Place::Center(0, 230, 560, 90), true,
                       "banner_red");
    SceneKit::AddText("GameOverText", *failed, Place::Center(0, 230, 560, 90), "MISSION FAILED",
                      40);
    // Lies over "Next": the results box is centred on the canvas, so (230, -200) is the same spot
    // in both parents. At 210 by 80 the plate overlaps the 200 by 70 button by 5 on each side.
    // Move one and the other has to follow.
    SceneKit::AddImage("NextLocked", *failed, Place::Center(230, -200, 210, 80), "locked_plate",
                       true);
}

void GameplayDialogs::MakePause(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    GameObject* pause = Popup("PauseDialogue", *g.canvas, 560, 480);
    ui.pauseDialogue = pause;
    GameObject& box = BoxOf(*pause);
    SceneKit::AddText("PauseTitle", box, Place::Corner({0.5f, 1}, 0, -24, 400, 56), "PAUSED", 40);
    Dispatched(ui, "Resume", box, Place::Center(0, 90, 300, 70), "RESUME");
    // This name and "PauseHome" differ from those of the results buttons with the same labels, so
    // ButtonPressed can tell the two dialogs apart.
    Dispatched(ui, "PauseRestart", box, Place::Center(0, 5, 300, 70), "RESTART");
    Dispatched(ui, "PauseHome", box, Place::Center(0, -80, 300, 70), "HOME");
    AudioManager& audio = *g.audio;
    // Makes one switch button, wires it to a named AudioManager operation and returns its object.
    // The label reads as the present state, while the operation is what a click does: "SOUND ON"
    // calls SoundOfPress.
    const auto audioSwitch = [&](const std::string& name, float x, const char* label,
                                 const char* operation, bool shown) {
        Button* button = SceneKit::AddButton(name, box, Place::Center(x, -170, 160, 60), label);
        button->onClick.AddCall(&audio, operation);
        button->gameObject().SetActive(shown);
        return &button->gameObject();
    };
    // Each pair shows the button that switches to the other state; the manager keeps
    // them in step with the saved switches.
    audio.soundOffButton = audioSwitch("SoundOff", -100, "SOUND ON", "SoundOfPress", true);
    // Shares its rectangle with the button made just before, so one of the pair has to be inactive
    // whenever the other shows.
    audio.soundOnButton = audioSwitch("SoundOn", -100, "SOUND OFF", "SoundOnPress", false);
    audio.musicOffButton = audioSwitch("MusicOff", 100, "MUSIC ON", "MusicOfPress", true);
    audio.musicOnButton = audioSwitch("MusicOn", 100, "MUSIC OFF", "MusicOnPress", false);
}

void GameplayDialogs::MakeObjective(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    GameObject* objective = Popup("ObjectiveDialogue", *g.canvas, 620, 320);
    ui.objectiveDialogue = objective;
    GameObject& box = BoxOf(*objective);
    SceneKit::AddText("ObjectiveText", box, Place::Center(0, 50, 560, 140),
                      "Clear every cover group. Take head shots for more coins.", 28);
    Dispatched(ui, "Ok", box, Place::Center(0, -100, 200, 70), "OK");
    // While the briefing is open no banner covers it.
    auto* suppressor = objective->AddComponent<reaptinghiding>();
    // The opener lives on the HUD, not in the dialog, so it can be clicked while the dialog is
    // closed.
    Button* open = SceneKit::AddButton("Objective", *g.hud, Place::Corner({0, 1}, 20, -70, 140, 50),
                                       "OBJECTIVE");
    open->onClick.AddCall(objective, "SetActive", true);
    // Registered after the call that activates the dialog, since the suppressor is a component of
    // that dialog.
    open->onClick.AddCall(suppressor, "onclick");
}

void GameplayDialogs::MakeRevive(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    GameObject* revive = Popup("RevivePanel", *g.canvas, 600, 360);
    ui.revivePanelDialog = revive;
    GameObject& box = BoxOf(*revive);
    SceneKit::AddText("ReviveText", box, Place::Center(0, 80, 540, 100),
                      "You are badly hurt! Watch a video to fight on at full health.", 28);
    Button* watch = SceneKit::AddButton("ReviveWatchVideo", box, Place::Center(0, -30, 340, 70),
                                        "WATCH VIDEO", "button_video");
    RevivePanelScript* script = watch->gameObject().AddComponent<RevivePanelScript>();
    watch->onClick.AddCall(script, "Show_RewardedVideo_Revive");
    Button* later = SceneKit::AddButton("ReviveNoThanks", box, Place::Center(0, -120, 240, 60),
                                        "NO THANKS", "link");
    later->onClick.AddCall(&ui, "Later", true);
}

void GameplayDialogs::MakeClaim(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    GameObject* claim = Popup("ClaimWeaponPopup", *g.canvas, 660, 400);
    ui.claimWeaponPopup = claim;
    GameObject& box = BoxOf(*claim);
    // Up and narrow enough to leave the rectangle banner's bottom-left corner free.
    RectTransformOf(box).anchoredPosition = {0, 56};
    // One hidden picture per gun, stacked in the same rectangle. The list index is the gun's
    // number as long as the list is empty beforehand, because the loop appends.
    for (int i = 0; i < GameplayPlayer::kGuns; ++i) {
        Image* picture =
            SceneKit::AddImage("ClaimWeaponImage" + std::to_string(i), box,
                               Place::Center(0, 90, 420, 180), "gun_picture_" + std::to_string(i));
        picture->gameObject().SetActive(false);
        ui.weaponImages_GB.emplace_back(&picture->gameObject());
    }
    ui.descriptionText = SceneKit::AddText("ClaimDescription", box, Place::Center(0, -40, 620, 60),
                                           "Watch a video to use this gun in this mission!", 26);
    Button* cancel =
        SceneKit::AddButton("ClaimCancel", box, Place::Center(-160, -150, 240, 70), "NO THANKS");
    cancel->onClick.AddCall(&ui, "CloseWeaponClaimPopup");
    ui.cancel_Button = &cancel->gameObject();
    Button* watch = SceneKit::AddButton("ClaimWatchVideo", box, Place::Center(160, -150, 240, 70),
                                        "WATCH VIDEO", "button_video");
    watch->onClick.AddCall(&ui, "WatchVideoToClaim_Weapon");
    ui.watchVideo_Button = &watch->gameObject();
    // Spans -140 to 140 and so overlaps the two buttons above, which reach from -280 to -40 and
    // from 40 to 280. It starts hidden, to be shown in their place and not beside them.
    Button* carryOn =
        SceneKit::AddButton("ClaimContinue", box, Place::Center(0, -150, 280, 70), "CONTINUE");
    carryOn->onClick.AddCall(&ui, "CloseWeaponClaimPopup");
    carryOn->gameObject().SetActive(false);
    ui.continue_Button = &carryOn->gameObject();
}

// Between the mission's end and its results: the game waits behind a banner and a
// countdown; the close button hands over to the result sequence.
void GameplayDialogs::MakeFakeLoading(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    GameObject* panel = SceneKit::AddPanel("FakeLoading", *g.canvas, Place::Fill(), false, "dim");
    ui.fakeLoading = panel;
    Button* close = FakeLoadingPanel::Fill(*panel, "Counting your rewards...").close;
    // Registered ahead of the call that hides the panel, so the result sequence is started first.
    close->onClick.AddCall(&ui, "ShowGameOverDialoguesAfterFakeLoading");
    close->onClick.AddCall(panel, "SetActive", false);
}

void GameplayDialogs::MakeLoading(GameplayContext& g) {
    SceneUIManager& ui = *g.ui;
    // Starts active, unlike the dialogs, so it covers the scene until something hides it.
    GameObject* loading =
        SceneKit::AddPanel("Loading", *g.canvas, Place::Fill(), true, "loading_screen");
    ui.loading = loading;
    ui.loadingText =
        SceneKit::AddText("LoadingText", *loading, Place::Center(0, 200, 600, 70), "Loading", 44);
    // A level without tips gets an empty line; calling front() on an empty vector would be
    // undefined.
    ui.tipsText = SceneKit::AddText("TipsText", *loading, Place::Center(0, 60, 1000, 60),
                                    g.data->tips.empty() ? "" : g.data->tips.front(), 26);
}
