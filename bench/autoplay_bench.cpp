// How much faster than real time a mission plays with the bot at the controls, against a
// plain loop of empty engine frames in the same run. Both run at 60 simulated frames per
// second; the figure to read is `sim_per_wall`, simulated seconds per wall second (the
// target is at least 1000).
//
// The mission is the bot's practice range (soldiers in the open and behind cover, walkers
// on paths, the real kits, a touch HUD): chapter 1 level 10 of the game replaces it here
// once the gameplay scenes are in the build.
#include <benchmark/benchmark.h>

#include "app/Bot.h"
#include "app/BotRange.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Camera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMissionFrameLimit = 60 * 300;  // a mission not won in 5 min still counts

void Report(benchmark::State& state, double frames) {
    const double simulated = frames * kFrame;
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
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
    Report(state, frames);
}
BENCHMARK(BM_EmptyFrames);

// One whole mission per iteration: the range is loaded, the bot plays it to the end.
void BM_BotMission(benchmark::State& state) {
    double frames = 0;
    int won = 0, missions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(EngineOptions{{}, 1, 0.02f});
        SceneManager::LoadScene(BotRange::Register(*engine, RangeLayout::Standard()));
        engine->Frame(kFrame);
        Bot bot;
        state.ResumeTiming();
        int frame = 0;
        for (; frame < kMissionFrameLimit; ++frame) {
            bot.BeforeFrame();
            if (bot.Outcome() == MissionOutcome::Won || bot.Outcome() == MissionOutcome::Lost)
                break;
            engine->Frame(kFrame);
        }
        frames += frame;
        won += bot.Outcome() == MissionOutcome::Won ? 1 : 0;
        ++missions;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    Report(state, frames);
    state.counters["won_share"] = missions ? static_cast<double>(won) / missions : 0;
}
BENCHMARK(BM_BotMission)->Unit(benchmark::kMillisecond);

}  // namespace
