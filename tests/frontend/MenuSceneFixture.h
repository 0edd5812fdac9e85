/*
 * Builds the menu's objects in code and resets the engine and the static state around each test.
 * The builders hand back screens that are still hidden or have not yet started, so a test can
 * write preferences first and then activate them. The chapter map and the menu are linked through
 * mapScreen: MakeMap records its root there and MakeMenu takes it as the menu's map screen, so a
 * test that wants both builds the map first. Tables of cases call NewRun between rows to get an
 * empty store.
 */
#pragma once
// Shared set-up of the menu screen tests: a started ad manager on the simulated network,
// an audio manager whose click is counted, and builders for the menu controller and the
// chapter map with every reference a scene sets.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "audio/AudioManager.h"
#include "frontend/BeforeGameUIHandler.h"
#include "frontend/MapSelection_Script.h"
#include "frontend/PanelController_Script.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioLog.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Outline.h"
#include "startup/Consent.h"
#include "startup/RemoteValues.h"
#include "state/Constants.h"

namespace {

// A chapter map as the scene holds it: the map script and the panel controller on one
// object that starts hidden, with `outlinesPerChapter` level buttons on each panel.
struct ChapterMap {
    // These pointers own nothing. After an engine restart a test has to build a new map rather
    // than reuse this one.
    GameObject* root = nullptr;
    MapSelection_Script* map = nullptr;
    PanelController_Script* panels = nullptr;
};

// Base of the menu tests. Static fields outlive an engine, so they are reset before and after each
// test to keep one test's choices out of the next.
class MenuSceneFixture : public EngineFixture {
protected:
    static constexpr const char* kClick = "click";

    void SetUp() override {
        EngineFixture::SetUp();
        ResetClassState();
        // Scenes are registered on the running engine, so this follows the base set-up here and is
        // repeated after the restart in NewRun.
        AddScenes();
    }
    // A fresh install: a new engine on an empty store (for tables of cases).
    void NewRun() {
        // A restart alone keeps the preferences, so they are deleted separately. The order
        // matters: the old engine is gone before the store is emptied, and nothing it writes while
        // closing can survive into the new run.
        RestartEngine();
        Prefs::DeleteAll();
        ResetClassState();
        AddScenes();
        // The recorded map belonged to the old engine; left set, MakeMenu would hook the menu to
        // it.
        mapScreen = nullptr;
    }
    // The scenes the menu loads; nothing needs to be in them.
    void AddScenes() {
        // The callbacks add nothing because the tests look at which scene becomes active, not at
        // its contents.
        engine().Scenes().AddToBuild("DustEnvironment", [](Scene&) {});
        engine().Scenes().AddToBuild("Endless_Mode", [](Scene&) {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Runs after the base has taken the engine down, so static values touched by objects on
        // their way out are cleared too.
        ResetClassState();
    }
    // Covers the static state the menu screens share. A class that gains static fields read by
    // these screens needs its reset added here, or the results start to depend on test order.
    static void ResetClassState() {
        Constants::Reset();
        AdsManagerWrapper::ResetClassState();
        BeforeGameUIHandler::ResetClassState();
        RemoteValues::Reset();
        // Set by hand to the value a first run starts with, so each test can meet the consent
        // step.
        Consent::firstRunOnly = true;
    }

    SimulatedAdNetwork& sim() { return engine().Module<AdsService>().Simulation(); }
    // Matches plays by clip name, so it depends on MakeAudio giving the button sound that same
    // name.
    int Clicks() { return engine().Module<AudioLog>().CountPlays(kClick); }
    bool Logged(const std::string& event) {
        return engine().Module<AnalyticsService>().Logged(event);
    }

    // The persistent ad manager of the start-up scene, initialized and with its first
    // ads loaded.
    AdsManagerWrapper* StartAds() {
        GameObject* object = Make("AdsManager");
        auto* consent = object->AddComponent<ConsentController>();
        auto* manager = object->AddComponent<AdsManagerWrapper>();
        // Assigned before any frame is stepped, so the manager has its consent controller when it
        // starts.
        manager->_consentController = consent;
        // EXPECT rather than ASSERT, since gtest's fatal checks need a function returning void and
        // this one returns the manager. On a timeout the test is marked failed but carries on.
        EXPECT_TRUE(StepUntil([] { return AdsManagerWrapper::_isInitialized == true; }, 1));
        // Initialization comes first and the ads load after it; these extra frames give the first
        // loads time to finish.
        StepFrames(3);
        return manager;
    }

    AudioManager* MakeAudio() {
        GameObject* object = Make("Audio");
        // Keeps the source from starting a sound by itself, so that plays in the audio log come
        // from calls.
        object->AddComponent<AudioSource>()->playOnAwake = false;
        auto* audio = object->AddComponent<AudioManager>();
        audio->buttonSound = AudioClip::Create(kClick, 0.1f);
        return audio;
    }

    // A hidden screen object of the menu.
    GameObject* Screen(const std::string& name, bool shown = false) {
        // Hidden by default, so components added afterwards wait until a test shows the object.
        // That gap is where tests fill in references and preferences.
        GameObject* object = Make(name);
        object->SetActive(shown);
        return object;
    }
    Text* Label(const std::string& name) { return Make(name)->AddComponent<Text>(); }

    // A dialog with its open/close clip; the clip scales it, so the object stays active.
    GameObject* Dialog(const std::string& name) {
        GameObject* object = Screen(name, true);
        Animation* animation = object->AddComponent<Animation>();
        // The clip must run when the menu plays it, not as soon as the dialog exists.
        animation->playAutomatically = false;
        animation->AddClip("DialogueAnim", 0.5f);
        return object;
    }

    // The consent popup of the menu, with the panel its Consent component drives.
    GameObject* ConsentPopup() {
        GameObject* popup = Screen("GDPRPopup");
        // The component gets its buttons and texts while the popup is hidden, so the references
        // are in place before it is first shown.
        Consent* consent = popup->AddComponent<Consent>();
        consent->AcceptButton = Make("Accept", &popup->transform());
        consent->DeclineButton = Make("Decline", &popup->transform());
        consent->PrivacyPolicyButton = Make("Privacy", &popup->transform());
        consent->mText = Make("Body", &popup->transform())->AddComponent<Text>();
        consent->Heading = Make("Heading", &popup->transform())->AddComponent<Text>();
        return popup;
    }

    // The menu controller with every reference set; it starts in the next frame.
    BeforeGameUIHandler* MakeMenu() {
        // The menu object itself is active, so preferences that matter at start-up have to be
        // written before the next frame. Panels that open by animation come from Dialog and stay
        // active; the others come from Screen and start hidden.
        auto* menu = Make("UIHandler")->AddComponent<BeforeGameUIHandler>();
        menu->playBTNImage = Make("PlayButton")->AddComponent<Image>();
        menu->playBTN_Sprites = {"play0", "play1", "play2"};
        menu->rateUsPanel = Screen("RateUs");
        menu->rewardedpopup = Screen("FreeCoins");
        menu->ExitPanel = Dialog("ExitPanel");
        menu->optionPannel = Dialog("Options");
        menu->cashText = Label("Cash");
        menu->GunSelection_CashText = Label("GunCash");
        menu->MapSelection_CashText = Label("MapCash");
        menu->LevelSelection_CashText = Label("LevelCash");
        menu->Desert_LevelSelection_CashText = Label("DesertCash");
        menu->gunsmodel = Screen("GunsModel");
        menu->GunSelection_BG = Screen("GunSelectionBG");
        menu->buyButton = Screen("Buy");
        // Uses the real chapter map if MakeMap has already run, otherwise an empty hidden object
        // that can still be shown and hidden.
        menu->MapSelection = mapScreen ? mapScreen : Screen("MapSelection");
        menu->Mode_Selection = Screen("ModeSelection");
        menu->LevelSelection = Screen("LevelSelection");
        menu->Desert_Level_Selection = Screen("DesertLevels");
        menu->Third_Map_Level_Selection = Screen("ThirdMapLevels");
        menu->loadingImage = Screen("Loading");
        menu->loading2 = Screen("Loading2");
        menu->tips = {"Take head shots to earn maximum coins...",
                      "Buy high specs weapons to save yourself...",
                      "Use special glasses to see hidden enemies..."};
        menu->tipsText = Label("Tip");
        menu->loadingText = Label("LoadingTitle");
        menu->moreGamesPopup = Screen("MoreGames");
        menu->UPDATEPANEL = Screen("Update");
        menu->SettingsPopup = Screen("Settings");
        menu->GDPRPopup = ConsentPopup();
        menu->AccetptButton = Screen("AcceptStep");
        menu->AfterAccetpt = Screen("AfterAccept");
        menu->OkButton = Screen("OkStep");
        menu->AfterOk = Screen("AfterOk");
        return menu;
    }

    // Gathers the labels that show the coin balance on the different screens, so a test can check
    // them in one loop. A further coin label in MakeMenu has to be added here to be checked as
    // well.
    std::vector<Text*> CoinLabels(const BeforeGameUIHandler& menu) {
        return {menu.cashText.Get(), menu.GunSelection_CashText.Get(),
                menu.MapSelection_CashText.Get(), menu.LevelSelection_CashText.Get(),
                menu.Desert_LevelSelection_CashText.Get()};
    }

    // A chapter panel with its animator states and `buttons` level buttons.
    GameObject* ChapterPanel(int n, int buttons, std::vector<Ref<Outline>>& outlines,
                             Transform* parent) {
        // Row n holds the opening state and then the closing state of panel n, counted from 0.
        // Rows 3 to 5 reuse the Map3 names with a space and a number, so panel 4 opens with
        // "Map3_Animation 1"; the panel tests compare these strings exactly.
        static const char* kStates[6][2] = {
            {"Map1_Animation", "AnimBack"},         {"Map2_Animation", "Map2AnimBack"},
            {"Map3_Animation", "Map3AnimBack"},     {"Map3_Animation 1", "Map3AnimBack 1"},
            {"Map3_Animation 2", "Map3AnimBack 2"}, {"Map3_Animation 3", "Map3AnimBack 3"}};
        GameObject* panel = Make("Map_" + std::to_string(n + 1), parent);
        Animator* animator = panel->AddComponent<Animator>();
        // Added before the others so that an untouched panel reports Idle, which lets a test tell
        // a panel left alone from one that was folded.
        animator->AddState("Idle");
        animator->AddState(kStates[n][0]);
        animator->AddState(kStates[n][1]);
        for (int b = 0; b < buttons; ++b) {
            GameObject* button = Make("Level" + std::to_string(b + 1), &panel->transform());
            Outline* outline = button->AddComponent<Outline>();
            // Outline and animator both start off, so any that are on later were switched on by
            // the panel controller.
            outline->enabled = false;
            button->AddComponent<Animator>()->enabled = false;
            // Appended in button order, so index b is level b + 1. The highlight tests read
            // progress from these positions.
            outlines.push_back(outline);
        }
        return panel;
    }

    // The chapter map, hidden; show it with root->SetActive(true).
    ChapterMap MakeMap(int outlinesPerChapter = 20) {
        // The root is hidden before any component is added, so both scripts stay idle until the
        // test shows it.
        ChapterMap out;
        out.root = Screen("MapSelection");
        Transform* at = &out.root->transform();
        auto child = [&](const std::string& name) { return Make(name, at); };
        auto text = [&](const std::string& name) { return child(name)->AddComponent<Text>(); };
        auto bar = [&](const std::string& name) {
            Image* image = child(name)->AddComponent<Image>();
            // A filled image is drawn in proportion to fillAmount; starting at 0 means a later
            // value came from the map script.
            image->type = ImageType::Filled;
            image->fillAmount = 0;
            return image;
        };
        auto gateButton = [&](const std::string& name) {
            Button* button = child(name)->AddComponent<Button>();
            button->interactable = false;
            return button;
        };

        MapSelection_Script* m = out.map = out.root->AddComponent<MapSelection_Script>();
        m->fakeLoading = child("FakeLoading");
        m->fakeLoading->SetActive(false);
        m->watchVideo_PopUp = child("WatchVideoPopUp");
        m->watchVideo_PopUp->SetActive(false);
        for (int g = 1; g <= 6; ++g) {
            // Gates are named from 1 but stored from 0, so gate g is entry g - 1 in both lists.
            m->watchvideoBTNS.push_back(child("WatchVideo" + std::to_string(g)));
            m->GLOW.push_back(child("Glow" + std::to_string(g)));
        }
        // Pointers to the script's own fields, so one loop can assign them. Chapters 1 to 6 come
        // first and the play button last, and the labels below must keep the same order.
        Ref<Image>* fills[] = {&m->chapter_1_FillImage, &m->chapter_2_FillImage,
                               &m->chapter_3_FillImage, &m->chapter_4_FillImage,
                               &m->chapter_5_FillImage, &m->chapter_6_FillImage,
                               &m->playBTN_FillImage};
        Ref<Text>* labels[] = {&m->chapter_1_Text, &m->chapter_2_Text, &m->chapter_3_Text,
                               &m->chapter_4_Text, &m->chapter_5_Text, &m->chapter_6_Text,
                               &m->playBTN_Text};
        for (int i = 0; i < 7; ++i) {
            *fills[i] = bar("Fill" + std::to_string(i + 1));
            *labels[i] = text("Perc" + std::to_string(i + 1));
        }
        // Gate g leads to chapter g + 1 for gates 1 to 5, and gate 6 leads to the endless mode.
        // Names, locks and buttons are matched by position, so a change in one array must be made
        // in the others and in Gate.
        const char* gates[] = {"SecondMap", "ThirdMap", "FourthMap",
                               "FifthMap",  "SixthMap", "MainMenu_EndlessMode"};
        Ref<GameObject>* locks[] = {&m->SecondMap_Lock, &m->ThirdMap_Lock,
                                    &m->FourthMap_Lock, &m->FifthMap_Lock,
                                    &m->SixthMap_Lock,  &m->MainMenu_EndlessMode_Lock};
        Ref<Button>* buttons[] = {&m->SecondMap_Button, &m->ThirdMap_Button,
                                  &m->FourthMap_Button, &m->FifthMap_Button,
                                  &m->SixthMap_Button,  &m->MainMenu_EndlessMode_Button};
        for (int g = 0; g < 6; ++g) {
            *locks[g] = child(std::string(gates[g]) + "_Lock");
            *buttons[g] = gateButton(std::string(gates[g]) + "_Button");
        }

        PanelController_Script* p = out.panels = out.root->AddComponent<PanelController_Script>();
        Ref<GameObject>* maps[] = {&p->Map_1, &p->Map_2, &p->Map_3,
                                   &p->Map_4, &p->Map_5, &p->Map_6};
        // Listed in the same order as the panels, so panel n fills the outline list of its own
        // chapter.
        std::vector<Ref<Outline>>* outlines[] = {&p->btns_Outline_Map_1, &p->btns_Outline_Map_2,
                                                 &p->btns_Outline_Map_3, &p->btns_Outline_Map_4,
                                                 &p->btns_Outline_Map_5, &p->btns_Outline_Map_6};
        for (int n = 0; n < 6; ++n)
            *maps[n] = ChapterPanel(n, outlinesPerChapter, *outlines[n], at);
        // Remembered for a later MakeMenu; with two maps in one run the last one counts.
        mapScreen = out.root;
        return out;
    }

    // The map's gate g (1 to 6) as the player sees it.
    struct GateView {
        // In order: the lock object is on, the button can be pressed, the video button is on, the
        // glow is on.
        bool locked, pressable, offered, glowing;
        // Lets a test compare a whole gate with one EXPECT_EQ instead of four separate checks.
        bool operator==(const GateView&) const = default;
    };
    // Expects g from 1 to 6 and does not check it. It reads each object's own active flag, so the
    // result does not depend on whether the map itself is shown.
    static GateView Gate(const MapSelection_Script& m, int g) {
        const Ref<GameObject>* locks[] = {&m.SecondMap_Lock, &m.ThirdMap_Lock,
                                          &m.FourthMap_Lock, &m.FifthMap_Lock,
                                          &m.SixthMap_Lock,  &m.MainMenu_EndlessMode_Lock};
        const Ref<Button>* buttons[] = {&m.SecondMap_Button, &m.ThirdMap_Button,
                                        &m.FourthMap_Button, &m.FifthMap_Button,
                                        &m.SixthMap_Button,  &m.MainMenu_EndlessMode_Button};
        return {(*locks[g - 1])->activeSelf(), (*buttons[g - 1])->interactable,
                m.watchvideoBTNS[g - 1]->activeSelf(), m.GLOW[g - 1]->activeSelf()};
    }

    // Null until MakeMap runs, and then the root of the latest map. NewRun clears it.
    GameObject* mapScreen = nullptr;
};

}  // namespace
