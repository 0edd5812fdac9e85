// The bot in a real mission scene, started straight into a level (the menus are the
// flows' business): what covers the mission while it counts as being played.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "app/Bot.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

namespace {

// Level 5 of chapter 1 opens with the offer to borrow a gun for a video.
constexpr int kClaimLevel = 4;

class BotMissionTest : public EngineFixture {
protected:
    // Starts chapter 1 at a level on a fresh engine, as the level screen leaves things.
    void StartLevel(int level) {
        RestartEngine();
        Constants::Reset();
        // Diagnostics the game writes at error level by design.
        for (const char* line : {"SelectedMap: ", "LevelSelected: ", "zoom gun on", "gun zooming",
                                 "gun zoomout", "i am in gameplay", "i am close claim gun",
                                 "Big Banner Called for loading", "Rewarded_Called"})
            ExpectError(line);
        GameScenes::Register(engine());
        Prefs::SetInt("Selected_Map", 0);
        Constants::levelSelected = level;
        SceneManager::LoadScene("DustEnvironment");
        StepFrames(1);
    }
    GameObject* Popup() { return GameObject::Find("ClaimWeaponPopup").Get(); }
    // Bot-driven frames until `done`; false when `seconds` ran out.
    bool Play(Bot& bot, float seconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            bot.BeforeFrame();
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
};

TEST_F(BotMissionTest, AnswersTheWeaponClaimOfferAndPlaysOn) {
    struct Case {
        bool watchAds;
        const char* lastAnswer;
        int taps;  // the video asked for first when the bot watches ads
    };
    const Case cases[] = {
        {false, "decline weapon claim", 1},
        // No video comes in this scene alone (the ads manager lives in the start-up
        // scene): the bot asks once, then closes the offer.
        {true, "close weapon claim", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watchAds ? "watch ads" : "skip ads");
        StartLevel(kClaimLevel);
        ASSERT_NE(Popup(), nullptr) << "the level opens with the offer";
        ASSERT_EQ(Time::timeScale(), 0.0f) << "the offer holds the game";
        BotOptions options;
        options.menu.watchAds = c.watchAds;
        Bot bot(options);
        ASSERT_TRUE(Play(bot, 10, [&] { return Popup() == nullptr; })) << "the offer stayed open";
        EXPECT_EQ(bot.Outcome(), MissionOutcome::Playing);
        EXPECT_EQ(bot.lastTap(), c.lastAnswer);
        EXPECT_EQ(bot.taps(), c.taps);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // And the mission goes on: the bot shoots its way to the first kill.
        EXPECT_TRUE(Play(bot, 60, [] { return Constants::killCounter > 0; }));
    }
}

TEST_F(BotMissionTest, ClosesTheObjectiveBriefingAndResumesFromPause) {
    struct Case {
        const char* dialog;
        const char* answer;
    };
    const Case cases[] = {{"ObjectiveDialogue", "objective ok"}, {"PauseDialogue", "resume"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        StartLevel(0);
        Bot bot;
        ASSERT_TRUE(Play(bot, 5, [] { return Constants::totalEnemies > 0; }));
        GameObject* shown = nullptr;
        for (const auto& object : engine().ActiveScene().Objects())
            if (object && object->name() == c.dialog) shown = object.get();
        ASSERT_NE(shown, nullptr);
        shown->SetActive(true);
        ASSERT_TRUE(Play(bot, 5, [&] { return !shown->activeInHierarchy(); }))
            << c.dialog << " stayed open";
        EXPECT_EQ(bot.lastTap(), c.answer);
        EXPECT_TRUE(Play(bot, 60, [] { return Constants::killCounter > 0; }));
    }
}

}  // namespace
