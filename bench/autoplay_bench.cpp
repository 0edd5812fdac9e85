// How much faster than real time whole missions play, as a player pays for them: the
// scene built, the mission played to its end by the built-in bot, the scene torn down,
// with a data directory on disk so that the game's durable writes happen. Against a
// plain loop of empty engine frames in the same run. Both run at 60 simulated frames per
// second; the figure to read is `sim_per_wall`, simulated seconds per wall second.
//
// BM_Mission_AllEnemies (chapter 1 level 10) opens every cover group of the level at
// once, so every soldier thinks, aims and fires from the first frame (the heaviest the
// level gets); BM_Mission_AsPlayed/<level> plays each level of chapter 1 as it plays,
// one group after another. Both report `share_load` and `share_teardown` of the wall
// time, `share_<phase>` for the phases of the engine frame, and `share_bot` for the
// bot's own look at the screen before each frame. BM_Session_Chapter1 is the whole
// `sniper autoplay --chapter 1` session: start-up, menus, advertisements and twenty
// missions in a fresh data directory.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/AutoplayCommand.h"
#include "app/Bot.h"
#include "mission/ZombiesHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Camera.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMap = 0;
constexpr int kLevel = 9;
constexpr int kMissionFrameLimit = 60 * 600;  // a mission not decided in 10 min still counts

using WallClock = std::chrono::steady_clock;

double Since(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// A data directory of its own under the system's temporary one, removed at the end.
class ScratchDataDirectory {
public:
    explicit ScratchDataDirectory(const std::string& purpose)
        : path(std::filesystem::temp_directory_path() /
               ("sniper-bench-" + purpose + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// A fresh engine of the game writing to `dataDirectory`, chapter 1 level `level` loaded and
// its first frame played. Its preference store is the one the engine before left open on
// that directory (PrefsStoreShelf), as a session keeps one store open from mission to
// mission; the first mission of a run opens it.
std::unique_ptr<Engine> StartMission(const std::filesystem::path& dataDirectory, int level) {
    auto engine = std::make_unique<Engine>(EngineOptions{dataDirectory, 1, 0.02f});
    GameScenes::Register(*engine);
    Prefs::SetInt("Selected_Map", kMap);
    Constants::levelSelected = level;
    SceneManager::LoadScene("DustEnvironment");
    engine->Frame(kFrame);
    return engine;
}

// Once the level shows its cover groups (a second in, one group), shows all of them.
// True when they are shown.
bool OpenEveryCover(int level) {
    ZombiesHandler* handler = ZombiesHandler::instance.Get();
    if (!handler || handler->zombiesLevelPositions.size() <= static_cast<size_t>(level))
        return false;
    GameObject* holder = handler->zombiesLevelPositions[level].Get();
    if (!holder || !holder->activeInHierarchy()) return false;
    for (Transform* group : holder->transform().Children()) group->gameObject().SetActive(true);
    return true;
}

// The baseline: an engine with a camera and nothing else, frame after frame.
void BM_EmptyFrames(benchmark::State& state) {
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    double frames = 0;
    const WallClock::time_point start = WallClock::now();
    for (auto _ : state) {
        engine.Frame(kFrame);
        ++frames;
    }
    state.counters["sim_per_wall"] = frames * kFrame / Since(start);
}
BENCHMARK(BM_EmptyFrames)->UseRealTime();

// One whole mission per iteration: build, the bot playing it to its end, tear-down.
void RunMissions(benchmark::State& state, int level, bool allEnemies) {
    const ScratchDataDirectory data("mission");
    double frames = 0, botSeconds = 0, loadSeconds = 0, playSeconds = 0, teardownSeconds = 0;
    int won = 0, missions = 0, opened = 0;
    std::array<double, FramePhaseTimes::kPhases> phaseSums{};
    for (auto _ : state) {
        WallClock::time_point phaseStart = WallClock::now();
        std::unique_ptr<Engine> engine = StartMission(data.Path(), level);
        loadSeconds += Since(phaseStart);
        bool open = !allEnemies;
        engine->PhaseTimes().SetEnabled(true);
        Bot bot;
        bot.SetMode(Bot::Mode::PlayOnly);
        phaseStart = WallClock::now();
        int frame = 0;
        for (; frame < kMissionFrameLimit; ++frame) {
            const WallClock::time_point before = WallClock::now();
            bot.BeforeFrame();
            botSeconds += Since(before);
            const MissionOutcome outcome = bot.Outcome();
            if (outcome == MissionOutcome::Won || outcome == MissionOutcome::Lost) break;
            engine->Frame(kFrame);
            if (!open) open = OpenEveryCover(level);
        }
        playSeconds += Since(phaseStart);
        frames += frame + 1;  // and the first frame, played while loading
        won += bot.Outcome() == MissionOutcome::Won ? 1 : 0;
        ++missions;
        opened += open ? 1 : 0;
        for (size_t p = 0; p < FramePhaseTimes::kPhases; ++p)
            phaseSums[p] += engine->PhaseTimes().Seconds(static_cast<FramePhase>(p));
        phaseStart = WallClock::now();
        engine.reset();
        teardownSeconds += Since(phaseStart);
    }
    const double wall = loadSeconds + playSeconds + teardownSeconds;
    state.counters["won_share"] = missions ? static_cast<double>(won) / missions : 0;
    if (allEnemies && opened < missions) state.SkipWithError("the cover groups never showed");
    if (wall <= 0) return;
    state.counters["sim_per_wall"] = frames * kFrame / wall;
    state.counters["share_load"] = loadSeconds / wall;
    state.counters["share_teardown"] = teardownSeconds / wall;
    for (size_t p = 0; p < FramePhaseTimes::kPhases; ++p)
        state.counters[std::string("share_") + FramePhaseTimes::Name(static_cast<FramePhase>(p))] =
            phaseSums[p] / wall;
    state.counters["share_bot"] = botSeconds / wall;
}

void BM_Mission_AllEnemies(benchmark::State& state) {
    RunMissions(state, kLevel, true);
}
BENCHMARK(BM_Mission_AllEnemies)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Mission_AsPlayed(benchmark::State& state) {
    RunMissions(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_Mission_AsPlayed)->DenseRange(0, 19)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building chapter 1 level 10's scene (all three 20-level groups of the map), waking it,
// its first frame, then taking it down again: what each mission pays around its play.
void BM_LoadDustEnvironment(benchmark::State& state) {
    const ScratchDataDirectory data("load");
    for (auto _ : state) StartMission(data.Path(), kLevel).reset();
}
BENCHMARK(BM_LoadDustEnvironment)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole `sniper autoplay --chapter 1` session, a fresh data directory each time.
void BM_Session_Chapter1(benchmark::State& state) {
    double sim = 0, wall = 0;
    for (auto _ : state) {
        const ScratchDataDirectory data("session");
        AutoplayOptions options;
        options.common.dataDir = data.Path();
        AutoplayCommand session(options);
        std::ostringstream out;
        if (session.Run(out, false) != 0) {
            state.SkipWithError("the session did not play through");
            return;
        }
        sim += session.SessionSimSeconds();
        wall += session.SessionWallSeconds();
    }
    if (wall > 0) state.counters["sim_per_wall"] = sim / wall;
}
BENCHMARK(BM_Session_Chapter1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
