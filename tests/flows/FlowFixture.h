#pragma once
// The fixture of the flow tests: the real scenes of the build on a fresh engine, driven as
// a player would (taps on the buttons they see), with helpers to reach the menu and read
// what the player sees; or with scenario scripts played as `sniper script` plays them.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScriptTranscript.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/media/AudioLog.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

class FlowFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ExpectDesignErrors();
    }
    // The lines the game writes at error level by design (diagnostics, not faults).
    static const std::vector<std::string>& DesignErrors() {
        static const std::vector<std::string> lines = {
            "Rewarded_Called",       "Big Banner Called for loading",
            "open chapter 3...",     "chapter 4 open....",
            "chapter 4 opening....", "chapter 5 open...",
            "chapter 6 open...",     "SelectedMap: ",
            "LevelSelected: ",       "zoom gun on",
            "gun zooming",           "gun zoomout",
            "i am in gameplay",      "game over.....",
            "i am close claim gun"};
        return lines;
    }
    void ExpectDesignErrors() {
        for (const std::string& line : DesignErrors()) ExpectError(line);
    }
    static bool IsDesignError(const std::string& text) {
        return std::any_of(
            DesignErrors().begin(), DesignErrors().end(),
            [&](const std::string& line) { return text.find(line) != std::string::npos; });
    }

    // Plays a script on a fresh app over the data directory `dataName` (kept between runs of
    // the same name), as `sniper script` does. Error lines the game does not write by
    // design fail the test.
    ScriptTranscript RunScript(const std::string& script, const std::string& dataName,
                               uint64_t seed = 3) {
        GameScriptHost host;
        std::ostringstream out;
        int exit = 0;
        {
            ScriptRunner runner(ScriptOptions{dataDir() / dataName, seed, 60}, host, out);
            exit = runner.Run(script);
        }
        ScriptTranscript transcript(exit, out.str());
        for (const auto& event : transcript.Of("log"))
            if (event.value("level", "") == "error" && !IsDesignError(event.value("text", "")))
                ADD_FAILURE() << "unexpected error line in the script run: " << event.at("text");
        return transcript;
    }
    // A fresh install: a new engine on an empty save.
    void NewInstall() {
        RestartEngine();
        Prefs::DeleteAll();
        ExpectDesignErrors();
    }
    // Starts the app on the data directory as it is: registers the scenes, loads the first.
    void Boot() {
        const std::string first = GameScenes::Register(engine());
        ASSERT_EQ(first, "StartUp");
        SceneManager::LoadScene(first);
        StepFrames(1);
    }
    // The app closed and started again on the same data.
    void Relaunch() {
        RestartEngine();
        ExpectDesignErrors();
        Boot();
    }
    // A player who confirmed the consent popup on an earlier run.
    void ConsentGivenBefore() { Prefs::SetInt("GDRPEnable", 1); }

    void ConfirmConsent() {
        Tap("IAcceptButton");
        Tap("AfterOkButton");
    }
    // Runs until the menu is up and its start-up (preload, banner) has run.
    void ReachMenu() {
        ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 8))
            << "still in " << SceneManager::ActiveSceneName();
        StepSeconds(0.5f);
    }
    bool InScene(const std::string& name, float seconds) {
        return StepUntil([&] { return SceneManager::ActiveSceneName() == name; }, seconds);
    }

    // The object of that name in the active or persistent scene, an active one first.
    GameObject* Find(const std::string& name) {
        GameObject* inactive = nullptr;
        for (Scene* scene : {&engine().ActiveScene(), &engine().PersistentScene()})
            for (const auto& object : scene->Objects()) {
                if (!object || !object->IsAlive() || object->name() != name) continue;
                if (object->activeInHierarchy()) return object.get();
                if (!inactive) inactive = object.get();
            }
        return inactive;
    }
    bool Shown(const std::string& name) {
        GameObject* object = Find(name);
        return object && object->activeInHierarchy();
    }
    // Clicks the button as the player can: only while shown and pressable.
    void Tap(const std::string& name) {
        GameObject* object = Find(name);
        if (!object) return ADD_FAILURE() << "no object named " << name, void();
        Ref<Button> button = object->GetComponent<Button>();
        if (!button) return ADD_FAILURE() << name << " has no button", void();
        if (!button->IsInteractable())
            return ADD_FAILURE() << name << " cannot be pressed now", void();
        button->Press();
    }
    bool Pressable(const std::string& name) {
        GameObject* object = Find(name);
        Ref<Button> button = object ? object->GetComponent<Button>() : Ref<Button>();
        return button && button->IsInteractable();
    }
    std::string TextOf(const std::string& name) {
        GameObject* object = Find(name);
        Ref<Text> label = object ? object->GetComponent<Text>() : Ref<Text>();
        return label ? label->text : "<no text " + name + ">";
    }

    std::vector<std::string> Analytics() {
        std::vector<std::string> names;
        for (const auto& event : engine().Module<AnalyticsService>().Events())
            names.push_back(event.name);
        return names;
    }
    SimulatedAdNetwork& Ads() { return engine().Module<AdsService>().Simulation(); }
    int Plays(const std::string& clip) { return engine().Module<AudioLog>().CountPlays(clip); }
};
