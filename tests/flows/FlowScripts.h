#pragma once
// FlowScripts: pieces of scenario scripts the flow tests put together, written as a player
// goes through the game (see docs/scripting.md).
#include <string>
#include <utility>
#include <vector>

class FlowScripts {
public:
    // The results screen's figures, in the order the results panel lists them.
    static constexpr const char* kResultTexts[] = {
        "SceneUIManager.totalKillCollonText", "SceneUIManager.totalKillText",
        "SceneUIManager.totalHeadShotsCollonText", "SceneUIManager.totalHeadShotsText",
        "SceneUIManager.totalScoreText"};

    // A new player's first launch: the consent popup confirmed, the menu up.
    static std::string FirstLaunch() {
        return "boot\n"
               "tap IAcceptButton\n"
               "tap AfterOkButton\n"
               "until-scene MainMenu 6\n";
    }
    // A player who confirmed consent on an earlier run, with these saved values.
    static std::string Launch(const std::vector<std::pair<std::string, int>>& saved = {}) {
        std::string script = "set-pref GDRPEnable int 1\n";
        for (const auto& [key, value] : saved)
            script += "set-pref " + key + " int " + std::to_string(value) + "\n";
        return script + "boot\nuntil-scene MainMenu 6\n";
    }
    // From the menu: the chapter map, a level (or the endless card), the fake-loading panel,
    // the mission's scene.
    static std::string PlayFromMap(const std::string& button, const std::string& scene) {
        return "tap ChaptersButton\n"
               "frames 1\n"
               "tap " +
               button +
               "\n"
               "until-active FakeLoadingAdHandler.cross_Btn_GB 6\n"
               "tap FakeLoadingAdHandler.cross_Btn_GB\n"
               "until-scene " +
               scene + " 3\n";
    }
    // After the winning kill: the victory presentation, the fake-loading panel and its
    // close button, then the results counting up.
    static std::string CollectVictory() {
        return "until-active SceneUIManager.YouWonDialogue 5\n"
               "until-inactive SceneUIManager.YouWonDialogue 8\n"
               "until-active FakeLoadingAdHandler.cross_Btn_GB 8\n"
               "tap FakeLoadingAdHandler.cross_Btn_GB\n"
               "until-active SceneUIManager.reward_grenade 1\n"
               "wait 10\n";
    }
    static std::string PrintResults() {
        std::string script;
        for (const char* text : kResultTexts) script += std::string("print text ") + text + "\n";
        return script;
    }
    // Wins the mission with the bot and collects the results, printing what they show.
    static std::string WinAndCollect() {
        return "bot win 300\n" + CollectVictory() + PrintResults() +
               "print constants\nprint prefs\nprint time\n";
    }
};
