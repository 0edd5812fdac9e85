#include "web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "desktop/SettingsFile.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/ui/UIEventSystem.h"
#include "render/GlFunctions.h"
#include "scenes/GameScenes.h"
#include "startup/SceneList.h"
#include "state/Constants.h"
#include "web/WebStorage.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kLongestFrame = 250;  // ms; a tab in the background is not a time jump

void Report(const std::string& line) {
    std::fprintf(stderr, "sniper: %s\n", line.c_str());
}

bool OpenContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // screenshots of the page read it
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser offers no WebGL 2";
        return false;
    }
    return GlFunctions::Load({GlDialect::Es30, &emscripten_webgl_get_proc_address}, error);
}

}  // namespace

bool WebGame::Start(std::string& error) {
    setenv("SNIPER_CONTENT_DIR", "/content", 1);
    FitCanvas();
    if (!OpenContext(error) || !renderer.Create(error)) return false;
    Report(GlFunctions::Describe());

    engineInstance = std::make_unique<Engine>(EngineOptions{WebStorage::kFolder, 1});
    // Warnings and errors go to the browser's console (page.js shows the player a save
    // problem too); the engine keeps only the recent lines in a long session.
    engineInstance->Logs().SetCapacity(2000);
    engineInstance->Logs().AddSink([](const LogLine& line) {
        if (line.level != LogLevel::Info)
            EM_ASM({ Module.sniperLog($0, UTF8ToString($1)); }, line.level == LogLevel::Error,
                   line.text.c_str());
    });
    Constants::Reset();  // app start
    // Every write that reached the store goes into the browser's storage at once; opening
    // it may have set a damaged one aside, which is stored too.
    PrefsStore& store = engineInstance->Module<PrefsModule>().Store();
    store.SetWriteListener(&WebStorage::Flush);
    // No last good copy here: the browser keeps the folder in IndexedDB, whose own
    // transactions replace each file whole, and a second copy would double every flush.
    store.SetKeepsLastGoodCopy(false);
    const InputMap& map = engineInstance->Module<InputSystem>().Map();
    const std::filesystem::path settingsFile = std::string(WebStorage::kFolder) + "/settings.json";
    SettingsLoad loaded = SettingsFile::Load(settingsFile, map);
    if (!loaded.problem.empty()) Report(loaded.problem);
    settings = loaded.settings;
    InputMap bound = map;
    settings.ApplyTo(bound);
    engineInstance->Module<InputSystem>().SetMap(std::move(bound));
    WebStorage::Flush();

    if (!audio.Open(error)) Report(error + "; playing without sound");
    audio.Attach(*engineInstance);
    audio.SetVolumes(settings.musicVolume, settings.effectsVolume);
    inputInstance = std::make_unique<WebInput>(settings, renderer.Overlay());
    inputInstance->Listen();

    const std::string first = GameScenes::Register(*engineInstance);
    if (first.empty()) {
        error = "this build has no scenes";
        return false;
    }
    SceneManager::LoadScene(first);
    engineInstance->SetRenderCallback([this] {
        renderer.Render(width, height);
        if (!menuAt && engineInstance->ActiveScene().name() == SceneList::MainMenu)
            menuAt = emscripten_performance_now();
    });
    lastFrame = emscripten_performance_now();
    return true;
}

void WebGame::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (w == width && h == height) return;
    width = w;
    height = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
}

void WebGame::Frame() {
    const double now = emscripten_performance_now();
    const double elapsed = std::min(now - lastFrame, kLongestFrame);
    lastFrame = now;
    FitCanvas();
    const float dt = static_cast<float>(elapsed / 1000.0);
    inputInstance->BeforeFrame(dt);
    engineInstance->Frame(dt);
    audio.Update();
}
