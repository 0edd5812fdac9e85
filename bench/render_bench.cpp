// The renderer's frame time on a fixed mission: chapter 1 level 1 a few seconds in, drawn
// into an offscreen framebuffer at 1280x720 and 1920x1080, with sun shadows, without them,
// and with the plain view (flat-coloured primitive shapes) as the baseline, all in one run.
// Each iteration observes the scene, draws the whole frame (3D view and HUD) and waits for
// the GPU. The shadow map is kept while nothing in it moves, so the still frame draws it
// once; the "turning" case turns the view a little every frame, which draws it each time. Needs a
// display (tests/desktop/with-display.sh gives one); on Mesa's software renderer the threads are
// LP_NUM_THREADS (4 when unset):
//   LP_NUM_THREADS=4 tests/desktop/with-display.sh build/default/bench/render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "desktop/GlWindow.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "render/FrameRenderer.h"
#include "render/GlFunctions.h"
#include "render/OffscreenTarget.h"

namespace {

constexpr const char* kToMission =
    "boot\ntap IAcceptButton\ntap AfterOkButton\nuntil-scene MainMenu 10\nwait 1\n"
    "tap ChaptersButton\nframes 1\ntap Map1_Level1\n"
    "until-active FakeLoadingAdHandler.cross_Btn_GB 6\n"
    "tap FakeLoadingAdHandler.cross_Btn_GB\nuntil-scene DustEnvironment 10\nwait 3\n"
    "aim nearest body\n";

// One window, renderer and mission for every case.
struct Mission {
    std::filesystem::path dataDir;
    GameScriptHost host;
    std::ostringstream transcript;
    std::unique_ptr<ScriptRunner> runner;
    GlWindow window;
    FrameRenderer renderer;
    std::string error;
    bool ready = false;

    Mission() {
        setenv("LP_NUM_THREADS", "4", 0);
        dataDir = std::filesystem::temp_directory_path() / "sniper-render-bench";
        std::filesystem::remove_all(dataDir);
        WindowOptions options;
        options.hidden = true;
        if (!window.Open(options, error) || !renderer.Create(error)) return;
        runner = std::make_unique<ScriptRunner>(ScriptOptions{dataDir, 1, 60}, host, transcript);
        if (runner->Run(kToMission) != 0) {
            error = "the script did not reach the mission";
            return;
        }
        ready = true;
    }
    ~Mission() {
        runner.reset();
        std::filesystem::remove_all(dataDir);
    }
    static Mission& Get() {
        static Mission mission;
        return mission;
    }
};

void BM_MissionFrame(benchmark::State& state) {
    Mission& mission = Mission::Get();
    if (!mission.ready) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto look = static_cast<SceneLook>(state.range(2));
    const bool turning = state.range(3) != 0;
    Transform* eye = Camera::main() ? &Camera::main()->transform() : nullptr;
    OffscreenTarget target;
    std::string error;
    if (!target.Create(width, height, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    mission.renderer.SetLook(look);
    FrameStats stats;
    float turn = 0.1f;  // degrees, to and fro
    for (auto _ : state) {
        if (turning && eye) {
            eye->Rotate(Vector3::up(), turn, Space::World);
            turn = -turn;
        }
        target.Bind();
        stats = mission.renderer.Render(width, height);
        gl::Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = stats.sceneDrawCalls + stats.uiDrawCalls;
    state.counters["triangles"] = static_cast<double>(stats.sceneTriangles);
    state.SetLabel(look == SceneLook::Shadowed     ? (turning ? "shadows, turning" : "shadows")
                   : look == SceneLook::Unshadowed ? "no shadows"
                                                   : "plain");
}

void Cases(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
        for (auto [look, turning] : {std::pair{SceneLook::Plain, 0},
                                     {SceneLook::Unshadowed, 0},
                                     {SceneLook::Shadowed, 0},
                                     {SceneLook::Shadowed, 1}})
            b->Args({w, h, static_cast<int>(look), turning});
}

BENCHMARK(BM_MissionFrame)
    ->Apply(Cases)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
