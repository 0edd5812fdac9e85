// The layout check over the real menu and gameplay scenes: scenario scripts walk a player
// through every screen and dialog, and at each `check SCREEN` the layout is checked in
// every language at 16:9, 4:3, 21:9 and in an 800x600 window, with the banners the game
// shows at that moment and what the desktop draws over the game (its Controls screen and
// the button that opens it). Text is measured with the fonts the window draws with.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "../flows/FlowScripts.h"
#include "EngineFixture.h"
#include "app/GameScriptHost.h"
#include "desktop/ControlsScreen.h"
#include "frontend/ChangeLanguage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdsService.h"
#include "platform/services/BannerPlacement.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "render/OverlayPanelLayout.h"
#include "render/TextPainter.h"
#include "scenes/ui/LayoutCheck.h"

namespace {

std::string Listed(const std::vector<std::string>& faults) {
    std::string text = std::to_string(faults.size()) + " faults:\n";
    for (const std::string& fault : faults) text += "  " + fault + "\n";
    return text;
}

struct ScreenSize {
    const char* name;
    float width, height;
};

constexpr ScreenSize kSizes[] = {
    {"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 1720, 720}, {"800x600", 800, 600}};

TextAnchor AnchorOf(TextAlign align) {
    return align == TextAlign::Left     ? TextAnchor::MiddleLeft
           : align == TextAlign::Center ? TextAnchor::MiddleCenter
                                        : TextAnchor::MiddleRight;
}

void AddOverlayPanel(LayoutCheck& check, const OverlayPanel& panel, float width, float height,
                     const std::vector<Rect>& banners) {
    for (const OverlayPiece& piece : OverlayPanelLayout::Lay(panel, width, height, banners)) {
        if (piece.kind == OverlayPiece::Kind::Label && piece.text.empty()) continue;
        check.AddOverlay({piece.name, piece.rect, piece.text, piece.pixelSize,
                          AnchorOf(piece.align), piece.kind == OverlayPiece::Kind::Button});
    }
}

// The game's scenes plus `check SCREEN`, the layout check of what is on screen now (the
// object SCREEN must be shown: the walk really reached it), and
// `show NAME` / `hide NAME` for the screens a walk cannot open by playing (the update offer
// appears only for an older version of the game; the quick paths' screens and questions),
// and `controls open|change|taken` for the desktop's Controls screen: open it, press the
// first input's "Change", press the key the last input has (refused); and
// `figures-line-up`, that the results' rows line up as drawn.
class LayoutHost : public GameScriptHost {
public:
    LayoutHost(TextPainter& fonts, std::string language, std::vector<std::string>& faults,
               std::filesystem::path settingsFile)
        : fonts(fonts),
          language(std::move(language)),
          faults(faults),
          settingsFile(std::move(settingsFile)) {}

    std::map<std::string, Command> Commands() override {
        auto commands = GameScriptHost::Commands();
        commands["check"] = [this](const ScriptCommand& c, ScriptRunner& runner) {
            if (c.words.size() != 2) return CommandOutcome::Bad("check SCREEN");
            if (!Shown(runner.engine(), c.words[1]))
                return CommandOutcome::Bad(c.words[1] + " is not on screen");
            Check(c.words[1], runner.engine());
            ++checks;
            return CommandOutcome::Ok();
        };
        // `show NAME` / `hide NAME`: a screen the walk cannot open by playing, and closing it
        // again so the next one is on top.
        for (const bool shown : {true, false})
            commands[shown ? "show" : "hide"] = [shown](const ScriptCommand& c,
                                                        ScriptRunner& runner) {
                if (c.words.size() != 2) return CommandOutcome::Bad("show|hide NAME");
                for (const auto& object : runner.engine().ActiveScene().Objects())
                    if (object && object->name() == c.words[1]) {
                        object->SetActive(shown);
                        return CommandOutcome::Ok();
                    }
                return CommandOutcome::Bad("no object " + c.words[1]);
            };
        commands["figures-line-up"] = [this](const ScriptCommand&, ScriptRunner&) {
            for (const ScreenSize& size : kSizes) CheckResultColumns(size);
            ++checks;
            return CommandOutcome::Ok();
        };
        commands["controls"] = [this](const ScriptCommand& c, ScriptRunner& runner) {
            const std::string what = c.words.size() == 2 ? c.words[1] : "";
            ControlsScreen& screen = Controls(runner.engine());
            if (what == "open") {
                screen.Open();
            } else if (what == "change") {
                screen.Describe().rows[2].buttons[0].action();
            } else if (what == "taken") {
                const auto key = KeyCodeFromName(settings->bindings.back().positive);
                if (!key) return CommandOutcome::Bad("the last input has no key");
                screen.CaptureKey(*key);
            } else {
                return CommandOutcome::Bad("controls open|change|taken");
            }
            return CommandOutcome::Ok();
        };
        return commands;
    }
    int checks = 0;

private:
    static bool Shown(Engine& engine, const std::string& name) {
        for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
            for (const auto& object : scene->Objects())
                if (object && object->name() == name && object->activeInHierarchy()) return true;
        return false;
    }
    ControlsScreen& Controls(Engine& engine) {
        if (!controls) {
            const InputMap& pristine = engine.Module<InputSystem>().Map();
            settings = DesktopSettings::Defaults(pristine);
            controls.emplace(*settings, pristine, settingsFile);
        }
        return *controls;
    }
    // The desktop's Controls screen while it is open, else the button that opens it.
    void AddDesktopOverlay(LayoutCheck& check, Engine& engine, const ScreenSize& size,
                           const std::vector<Rect>& banners) {
        ControlsScreen& screen = Controls(engine);
        if (screen.IsOpen()) {
            AddOverlayPanel(check, screen.Describe(), size.width, size.height, banners);
            return;
        }
        // The entry button sits by the privacy button as the UI lays it out at this size.
        UIEventSystem& events = UIEventSystem::Current();
        const Vector2 was{events.screenWidth(), events.screenHeight()};
        events.SetScreenSize(size.width, size.height);
        if (const auto entry = screen.EntryButton())
            check.AddOverlay({"Controls entry button", entry->rect, entry->button.label,
                              OverlayPanelLayout::LooseButtonPixels(size.height),
                              TextAnchor::MiddleCenter, true});
        events.SetScreenSize(was.x, was.y);
    }
    // Where the shown label `name` draws its pieces at this size; empty when it is not shown.
    std::vector<PlacedText> PiecesOf(const std::string& name, const ScreenSize& size) {
        std::vector<PlacedText> pieces;
        for (Canvas* canvas : UIEventSystem::Current().SortedCanvases()) {
            const float scale = canvas->ScaleFactor(size.width, size.height);
            canvas->ForEachLaidOut(size.width, size.height, [&](GameObject& object, Rect rect) {
                const auto label = object.GetComponent<Text>();
                if (object.name() != name || !label) return;
                pieces = TextFit::Lay(label->text, rect, TextFit::PixelsFor(label->fontSize, scale),
                                      label->alignment, label->columns, fonts, label->font);
            });
        }
        return pieces;
    }
    // The results' rows line up as drawn: the counts share one right edge, the colons one x
    // and the figures one right edge.
    void CheckResultColumns(const ScreenSize& size) {
        const std::string where = "results [" + language + ", " + size.name + "] ";
        std::map<std::string, std::map<std::string, float>> edges;  // what -> row -> x
        for (const char* row : {"Kills", "HeadShots", "Total"}) {
            const std::vector<PlacedText> coins = PiecesOf(std::string(row) + "Coins", size);
            if (coins.empty()) {
                faults.push_back(where + row + "Coins is not shown");
                continue;
            }
            edges["figure right edge"][row] = coins.back().block.xMax();
            for (const PlacedText& piece : coins) {
                const std::string& line = piece.fitted.lines.front();
                if (const size_t colon = line.find(':'); colon != std::string::npos)
                    edges["colon x"][row] =
                        piece.block.x + fonts.Width(line.substr(0, colon), piece.fitted.pixelSize,
                                                    Text::kMonospaced);
            }
            if (const auto count = PiecesOf(std::string(row) + "Count", size); !count.empty())
                edges["count right edge"][row] = count.back().block.xMax();
        }
        for (const auto& [what, rows] : edges) {
            const float first = rows.begin()->second;
            for (const auto& [row, x] : rows)
                if (std::abs(x - first) > 0.5f)
                    faults.push_back(where + row + " " + what + " at " +
                                     std::to_string(std::lround(x)) + ", " + rows.begin()->first +
                                     "'s at " + std::to_string(std::lround(first)));
        }
        if (edges["colon x"].size() != 3 || edges["count right edge"].size() != 2)
            faults.push_back(where + "a row lacks its colon or its count");
    }
    void Check(const std::string& screen, Engine& engine) {
        for (const ScreenSize& size : kSizes) {
            LayoutCheck check(fonts, size.width, size.height);
            std::vector<Rect> banners;
            for (const BannerOnScreen& banner : engine.Module<AdsService>().Simulation().Banners())
                if (banner.shown) {
                    banners.push_back(BannerPlacement::ScreenRect(banner.size, banner.position,
                                                                  size.width, size.height));
                    check.AddBanner(banners.back(), banner.size.Name() + " banner");
                }
            AddDesktopOverlay(check, engine, size, banners);
            for (const LayoutFault& fault : check.Run())
                faults.push_back(screen + " [" + language + ", " + size.name + "] " +
                                 fault.element + " " + fault.problem);
        }
    }

    TextPainter& fonts;
    std::string language;
    std::vector<std::string>& faults;
    const std::filesystem::path settingsFile;
    std::optional<DesktopSettings> settings;
    std::optional<ControlsScreen> controls;
};

// The transcript's error events: why a walk stopped.
std::string ErrorsOf(const std::string& transcript) {
    std::istringstream lines(transcript);
    std::string line, errors;
    while (std::getline(lines, line))
        if (line.find("\"kind\":\"error\"") != std::string::npos) errors += line + "\n";
    return errors;
}

// A walk: the script and the number of checks it makes when it runs to its end.
struct Walk {
    const char* name;
    std::string script;
    int checks;
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

// Each walk is a test of its own, so the walks run side by side.
class LayoutCheckTest : public EngineFixture, public ::testing::WithParamInterface<Walk> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(fonts.Open(error)) << error;
    }
    // Plays the script in every language; returns the faults found and counts the checks.
    std::vector<std::string> WalkAll(const std::string& script, const std::string& dataName,
                                     int expectedChecks) {
        std::vector<std::string> faults;
        for (std::string_view language : ChangeLanguage::kLanguages) {
            const std::filesystem::path data = dataDir() / (dataName + std::string(language));
            LayoutHost host(fonts, std::string(language), faults, data / "settings.json");
            std::ostringstream out;
            ScriptRunner runner(ScriptOptions{data, 5, 60}, host, out);
            const int exit =
                runner.Run("set-pref Language text " + std::string(language) + "\n" + script);
            EXPECT_EQ(exit, 0) << language << ": " << ErrorsOf(out.str());
            EXPECT_EQ(host.checks, expectedChecks) << language;
        }
        return faults;
    }

    TextPainter fonts;
};

std::vector<Walk> MenuWalks() {
    const std::string launch = FlowScripts::Launch() + "wait 1\n";
    return {
        {"screens",
         launch + "check MainMenu\n"
                  "tap ModesButton\ncheck ModeSelection\ntap ModeBackButton\n"
                  "tap PlayButton\ncheck GunSelectionBG\n"
                  "tap GunThumb3\ncheck GunsModel\n"
                  "tap GunThumb0\ntap GunPlayButton\nframes 1\ncheck MapSelection\n"
                  "tap FirstMap_Button\nwait 1\ncheck Map_1\n"
                  "tap WatchVideo1\nwait 0.5\ncheck WatchVideoPopUp\ntap WatchVideoClose\n"
                  "tap MapPlayButton\ncheck LevelSelection\n"
                  "tap LevelSelectionBackButton\ntap MapBackButton\n"
                  "tap OptionsButton\nwait 1\ncheck Options\n"
                  "tap OptionsQuitButton\nwait 1\ncheck ExitPanel\n",
         10},
        {"controls",
         launch + "tap OptionsButton\nwait 1\ncontrols open\ncheck Options\n"
                  "controls change\ncheck Options\ncontrols taken\ncheck Options\n",
         3},
        {"popups",
         launch +
             "tap RateUsButton\ncheck RateUs\ntap RateUsClose\n"
             "tap FreeCoinsButton\ncheck FreeCoins\ntap FreeCoinsClose\n"
             "tap MoreGamesButton\ncheck MoreGames\ntap MoreGamesClose\n"
             "tap ProfileButton\ncheck PlayerName\ntap PlayerNameClose\n"
             "show UpdatePanel\ncheck UpdatePanel\nhide UpdatePanel\n"
             "show SettingsPopup\ncheck SettingsPopup\nhide SettingsPopup\n"
             "show GDRPSettingPopup\ncheck GDRPSettingPopup\nhide GDRPSettingPopup\n"
             "show DesertLevelSelection\ncheck DesertLevelSelection\nhide DesertLevelSelection\n"
             "show ThirdMapLevelSelection\ncheck ThirdMapLevelSelection\n"
             "hide ThirdMapLevelSelection\n"
             "tap PlayButton\nshow InsufficientCash\ncheck InsufficientCash\n"
             "hide InsufficientCash\n"
             // Last: its loading banner stays up, as it does until the mission's scene.
             "show Loading2\nwait 0.5\ncheck Loading2\n",
         11},
        {"loading",
         launch + "tap ChaptersButton\nframes 1\ntap Map1_Level1\n"
                  "wait 1\ncheck FakeLoading\n"
                  "until-active FakeLoadingAdHandler.cross_Btn_GB 6\ncheck FakeLoadingClose\n"
                  "tap FakeLoadingAdHandler.cross_Btn_GB\nframes 2\ncheck Loading\n",
         3},
        {"first_launch",
         "boot\nuntil-active IAcceptButton 6\ncheck GDPRPopup\ntap IAcceptButton\n"
         "check GDPRPopup\n",
         2},
    };
}

// From the victory to the counted-up results, through the fake-loading panel.
constexpr const char* kWonToResults =
    "until-active SceneUIManager.YouWonDialogue 5\ncheck YouWonDialogue\n"
    "until-inactive SceneUIManager.YouWonDialogue 8\n"
    "until-active FakeLoadingAdHandler.cross_Btn_GB 8\n"
    "tap FakeLoadingAdHandler.cross_Btn_GB\n"
    "until-active SceneUIManager.reward_grenade 1\nwait 10\ncheck ResultsPanel\n";

std::vector<Walk> MissionWalks() {
    const auto mission = [](const std::vector<std::pair<std::string, int>>& saved,
                            const std::string& level, const std::string& scene) {
        return FlowScripts::Launch(saved) + FlowScripts::PlayFromMap(level, scene) + "wait 2\n";
    };
    return {
        {"won",
         mission({}, "Map1_Level1", "DustEnvironment") +
             "check GameplayPanel\n"
             "tap Objective\ncheck ObjectiveDialogue\ntap Ok\n"
             "tap Pause\ncheck PauseDialogue\ntap Resume\n"
             "tap Zoom\nwait 0.5\ncheck ZoomSliderPanel\ntap ZoomOut\n"
             "bot win 300\n"
             "until-active SceneUIManager.YouWonDialogue 5\ncheck YouWonDialogue\n"
             "until-inactive SceneUIManager.YouWonDialogue 8\nwait 1\ncheck FakeLoading\n"
             "until-active FakeLoadingAdHandler.cross_Btn_GB 8\n"
             "tap FakeLoadingAdHandler.cross_Btn_GB\n"
             "until-active SceneUIManager.reward_grenade 1\nwait 10\ncheck ResultsPanel\n"
             "figures-line-up\n",
         8},
        {"lost",
         mission({}, "Map1_Level1", "DustEnvironment") +
             "call FpsPlayer.ApplyDamage 1000\n"
             "until-active SceneUIManager.revivePanelDialog 5\ncheck RevivePanel\n"
             "tap ReviveNoThanks\n"
             "until-active SceneUIManager.YouLose_Dialogue 5\ncheck YouLose_Dialogue\n"
             "until-active FakeLoadingAdHandler.cross_Btn_GB 8\n"
             "tap FakeLoadingAdHandler.cross_Btn_GB\n"
             "until-active SceneUIManager.gameOverDialogue 3\ncheck GameOverDialogue\n",
         3},
        {"claim_offer",
         mission({{"Unlocked_Desert_Levels0", 5}}, "Map1_Level5", "DustEnvironment") +
             "check ClaimWeaponPopup\n",
         1},
        {"drone_level",
         mission({{"Unlocked_Desert_Levels2", 4}}, "Map4_Level1", "Dust2") +
             "check GameplayPanel\n",
         1},
        // What the HUD shows for a moment or in one mode: the shot badges, the reload sign,
        // the rocket launcher's button, the manual-fire switch, the scope.
        {"hud_states",
         mission({}, "Map1_Level1", "DustEnvironment") +
             "tap EnableAutoFire\nshow HeadShotBadge\nshow ReloadImage\nshow RocketFire\n"
             "check GameplayPanel\nhide HeadShotBadge\nshow KillShotBadge\n"
             "tap Zoom\nwait 0.5\ncheck ScopeOverlay\n",
         2},
        {"docks",
         mission({{"Unlocked_Desert_Levels0", 4}, {"Unlocked_Desert_Levels1", 1}}, "Map2_Level1",
                 "DockYard") +
             "check GameplayPanel\ntap Pause\ncheck PauseDialogue\ntap Resume\n"
             "tap Objective\ncheck ObjectiveDialogue\ntap Ok\n"
             "call FpsPlayer.ApplyDamage 1000\n"
             "until-active SceneUIManager.revivePanelDialog 5\ncheck RevivePanel\n"
             "tap ReviveNoThanks\n"
             "until-active SceneUIManager.YouLose_Dialogue 5\ncheck YouLose_Dialogue\n"
             "until-active FakeLoadingAdHandler.cross_Btn_GB 8\ncheck FakeLoading\n"
             "tap FakeLoadingAdHandler.cross_Btn_GB\n"
             "until-active SceneUIManager.gameOverDialogue 3\ncheck GameOverDialogue\n",
         7},
        {"chapter_6",
         mission({{"Unlocked_Desert_Levels4", 4}, {"Unlocked_Desert_Levels5", 1}}, "Map6_Level1",
                 "GamePlay") +
             "check GameplayPanel\ntap Pause\ncheck PauseDialogue\ntap Resume\n"
             // What the last kill calls: the chapter 1 walk wins by playing.
             "call SceneUIManager.GameComplete\n" +
             kWonToResults,
         4},
        // The endless mode's way out is its game-over zone, which cashes the fight in.
        {"endless",
         mission({{"Unlocked_Desert_Levels5", 4}}, "MainMenu_EndlessMode_Button", "Endless_Mode") +
             "check GameplayPanel\ntap Pause\ncheck PauseDialogue\ntap Resume\n"
             "call SceneUIManager.GameOver\n" +
             kWonToResults,
         4},
    };
}

TEST_P(LayoutCheckTest, EveryScreenAndDialogOfTheWalkHoldsInEveryLanguageAndSize) {
    const Walk& walk = GetParam();
    const std::vector<std::string> faults = WalkAll(walk.script, walk.name, walk.checks);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

std::string WalkName(const ::testing::TestParamInfo<Walk>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Menu, LayoutCheckTest, ::testing::ValuesIn(MenuWalks()), WalkName);
INSTANTIATE_TEST_SUITE_P(Mission, LayoutCheckTest, ::testing::ValuesIn(MissionWalks()), WalkName);

}  // namespace
