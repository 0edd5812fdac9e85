// How much faster than real time a whole mission plays: chapter 1 level 10 of the game
// (DustEnvironment, map 0, level index 9) with the built-in bot at the controls, against
// a plain loop of empty engine frames in the same run. Both run at 60 simulated frames
// per second; the figure to read is `sim_per_wall`, simulated seconds per wall second
// (the target is at least 1000), and the ratio of the missions' figure to the baseline's.
//
// BM_Mission_AllEnemies opens every cover group of the level at once, so every soldier of
// the level thinks, aims and fires from the first frame (the heaviest the level gets);
// BM_Mission_AsPlayed opens them one after another as the level does. Both also report,
// as `share_<phase>`, the part of the measured time spent in each phase of the engine
// frame, and `share_bot` for the bot's own look at the screen before each frame.
// BM_LoadDustEnvironment builds the scene, wakes it and takes it down.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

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

void ReportRate(benchmark::State& state, double frames) {
    state.counters["sim_per_wall"] =
        benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// A fresh run of the game, chapter 1 level 10 loaded and its first frame played.
std::unique_ptr<Engine> StartMission() {
    auto engine = std::make_unique<Engine>(EngineOptions{{}, 1, 0.02f});
    GameScenes::Register(*engine);
    Prefs::SetInt("Selected_Map", kMap);
    Constants::levelSelected = kLevel;
    SceneManager::LoadScene("DustEnvironment");
    engine->Frame(kFrame);
    return engine;
}

// Once the level shows its cover groups (a second in, one group), shows all of them.
// True when they are shown.
bool OpenEveryCover() {
    ZombiesHandler* handler = ZombiesHandler::instance.Get();
    if (!handler || handler->zombiesLevelPositions.size() <= static_cast<size_t>(kLevel))
        return false;
    GameObject* holder = handler->zombiesLevelPositions[kLevel].Get();
    if (!holder || !holder->activeInHierarchy()) return false;
    for (Transform* group : holder->transform().Children()) group->gameObject().SetActive(true);
    return true;
}

// The baseline: an engine with a camera and nothing else, frame after frame.
void BM_EmptyFrames(benchmark::State& state) {
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    double frames = 0;
    for (auto _ : state) {
        engine.Frame(kFrame);
        ++frames;
    }
    ReportRate(state, frames);
}
BENCHMARK(BM_EmptyFrames);

// One whole mission per iteration, the bot playing it to its end.
void RunMissions(benchmark::State& state, bool allEnemies) {
    double frames = 0, botSeconds = 0, measured = 0;
    int won = 0, missions = 0, opened = 0;
    std::array<double, FramePhaseTimes::kPhases> phaseSums{};
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine> engine = StartMission();
        bool open = !allEnemies;
        engine->PhaseTimes().SetEnabled(true);
        Bot bot;
        bot.SetMode(Bot::Mode::PlayOnly);
        const WallClock::time_point start = WallClock::now();
        state.ResumeTiming();
        int frame = 0;
        for (; frame < kMissionFrameLimit; ++frame) {
            const WallClock::time_point before = WallClock::now();
            bot.BeforeFrame();
            botSeconds += std::chrono::duration<double>(WallClock::now() - before).count();
            const MissionOutcome outcome = bot.Outcome();
            if (outcome == MissionOutcome::Won || outcome == MissionOutcome::Lost) break;
            engine->Frame(kFrame);
            if (!open) open = OpenEveryCover();
        }
        state.PauseTiming();
        measured += std::chrono::duration<double>(WallClock::now() - start).count();
        frames += frame;
        won += bot.Outcome() == MissionOutcome::Won ? 1 : 0;
        ++missions;
        opened += open ? 1 : 0;
        for (size_t p = 0; p < FramePhaseTimes::kPhases; ++p)
            phaseSums[p] += engine->PhaseTimes().Seconds(static_cast<FramePhase>(p));
        engine.reset();
        state.ResumeTiming();
    }
    ReportRate(state, frames);
    state.counters["won_share"] = missions ? static_cast<double>(won) / missions : 0;
    if (allEnemies && opened < missions) state.SkipWithError("the cover groups never showed");
    if (measured <= 0) return;
    for (size_t p = 0; p < FramePhaseTimes::kPhases; ++p)
        state.counters[std::string("share_") + FramePhaseTimes::Name(static_cast<FramePhase>(p))] =
            phaseSums[p] / measured;
    state.counters["share_bot"] = botSeconds / measured;
}

void BM_Mission_AllEnemies(benchmark::State& state) {
    RunMissions(state, true);
}
BENCHMARK(BM_Mission_AllEnemies)->Unit(benchmark::kMillisecond);

void BM_Mission_AsPlayed(benchmark::State& state) {
    RunMissions(state, false);
}
BENCHMARK(BM_Mission_AsPlayed)->Unit(benchmark::kMillisecond);

// Building chapter 1 level 10's scene (all three 20-level groups of the map) and waking
// it, through the first frame, then taking it down again: what each mission pays.
void BM_LoadDustEnvironment(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Engine> engine = StartMission();
        engine.reset();
    }
}
BENCHMARK(BM_LoadDustEnvironment)->Unit(benchmark::kMillisecond);

}  // namespace
