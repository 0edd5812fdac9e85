// The long flow (ctest label "long"): the bot plays every level of a chapter and the test
// names each level it did not win, with what stopped it.
#include <gmock/gmock.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "FlowFixture.h"
#include "app/AutoplayCommand.h"
#include "app/Bot.h"

namespace {

constexpr float kMissionTimeout = 600;  // simulated seconds
constexpr float kFrozenTimeout = 20;    // a mission held at time scale 0 this long is stuck
constexpr int kLevels = 20;

struct Chapter {
    int map;
    const char* scene;
};
const Chapter kChapters[] = {{0, "DustEnvironment"}, {1, "DockYard"},        {2, "DustEnvironment"},
                             {3, "Dust2"},           {4, "DustEnvironment"}, {5, "GamePlay"}};

void PrintTo(const Chapter& chapter, std::ostream* out) {
    *out << "map " << chapter.map << " (" << chapter.scene << ")";
}

class WholeGameFlowTest : public FlowFixture, public ::testing::WithParamInterface<Chapter> {
protected:
    // Starts the level the way the loading panel does: the chosen map and level, then the
    // chapter's scene at once.
    void StartLevel(const Chapter& chapter, int level) {
        Prefs::SetInt("Selected_Map", chapter.map);
        Constants::levelSelected = level;
        Time::SetTimeScale(1);
        SceneManager::LoadScene(chapter.scene);
        StepFrames(1);
    }
    // The dialogs of the mission that are up, for a report of a frozen mission.
    std::string OpenDialogs() {
        std::string open;
        for (const char* dialog : {"ClaimWeaponPopup", "ObjectiveDialogue", "PauseDialogue",
                                   "RevivePanel", "FakeLoading", "ResultsPanel"})
            if (Shown(dialog)) open += std::string(open.empty() ? "" : ", ") + dialog;
        return open.empty() ? "no dialog" : open;
    }
    static std::string Kills() {
        return "kills " + std::to_string(Constants::killCounter) + "/" +
               std::to_string(Constants::totalEnemies);
    }
    // Lets the bot play the current mission; "" when it won, else what went wrong.
    std::string Play(int map) {
        BotOptions options;
        options.menu.map = map;
        Bot bot(options);
        const int frames = static_cast<int>(kMissionTimeout / kFrame);
        int frozen = 0;
        for (int i = 0; i < frames; ++i) {
            bot.BeforeFrame();
            StepFrames(1);
            switch (bot.Outcome()) {
                case MissionOutcome::Won:
                    return "";
                case MissionOutcome::Lost:
                case MissionOutcome::ReviveOffer:
                    return "the player was defeated (" + Kills() + ")";
                default:
                    break;
            }
            frozen = Time::timeScale() == 0 ? frozen + 1 : 0;
            if (frozen * kFrame >= kFrozenTimeout)
                return "frozen for " + std::to_string(static_cast<int>(kFrozenTimeout)) +
                       " s behind " + OpenDialogs() + " (" + Kills() + ")";
        }
        return "not decided within " + std::to_string(static_cast<int>(kMissionTimeout)) + " s (" +
               Kills() + ")";
    }
};

TEST_P(WholeGameFlowTest, TheBotWinsEveryLevelOfTheChapter) {
    const Chapter chapter = GetParam();
    const auto wallStart = std::chrono::steady_clock::now();
    ConsentGivenBefore();
    Boot();
    ReachMenu();
    std::vector<std::string> notWon;
    float simulated = 0;
    for (int level = 0; level < kLevels; ++level) {
        StartLevel(chapter, level);
        const float start = engine().Clock().unscaledTime;
        const std::string problem = Play(chapter.map);
        simulated += engine().Clock().unscaledTime - start;
        if (!problem.empty())
            notWon.push_back("chapter " + std::to_string(chapter.map + 1) + " level " +
                             std::to_string(level + 1) + ": " + problem);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout << "chapter " << chapter.map + 1 << ": " << kLevels - notWon.size() << "/" << kLevels
              << " won, " << static_cast<int>(simulated) << " s simulated, " << wall << " s wall\n";
    if (!notWon.empty()) {
        std::string report;
        for (const std::string& line : notWon) report += "\n  " + line;
        ADD_FAILURE() << notWon.size() << " of " << kLevels << " levels not won:" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, WholeGameFlowTest, ::testing::ValuesIn(kChapters),
                         [](const ::testing::TestParamInfo<Chapter>& info) {
                             return "chapter" + std::to_string(info.param.map + 1);
                         });

// A whole chapter as a player who takes every video on offer plays it, in one session
// through the menus: revives, double coins and lent guns, "Next" from level to level.
// Chapter 4's late levels put the last soldier far off, where only a head shows, and
// where the aim rests then depends on all the turning of the session before.
TEST(WholeGameFlowTestWithAds, TheBotWinsAWholeChapterTakingEveryVideo) {
    struct Case {
        int map;
        uint64_t seed;
    };
    const Case cases[] = {{0, 1}, {3, 1}, {3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.map + 1) + " seed " + std::to_string(c.seed));
        const auto dir = std::filesystem::temp_directory_path() /
                         ("whole-chapter-ads-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        AutoplayOptions options;
        options.common.dataDir = dir;
        options.common.seed = c.seed;
        options.map = c.map;
        options.levels = kLevels;
        options.watchAds = true;
        AutoplayCommand autoplay(options);
        std::ostringstream out;
        ::testing::internal::CaptureStderr();
        const int exit = autoplay.Run(out, false);
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        std::filesystem::remove_all(dir);
        EXPECT_EQ(exit, 0) << terminal << out.str();
        ASSERT_EQ(autoplay.Records().size(), static_cast<size_t>(kLevels)) << out.str();
        for (const MissionRecord& record : autoplay.Records())
            EXPECT_EQ(record.outcome, MissionOutcome::Won) << "level " << record.level + 1;
    }
}

}  // namespace
