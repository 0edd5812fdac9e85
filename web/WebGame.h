#pragma once
// WebGame: the game in the page. Built once page.js has loaded the stored saves into
// /save: the engine on that folder, the content from /content, the settings beside the
// saves (/save/settings.json), the renderer on the canvas's WebGL 2 context, sound and
// input; then one engine frame per animation frame of the browser. The canvas is kept at
// its CSS size times the device pixel ratio.
#include <memory>
#include <string>

#include "desktop/DesktopSettings.h"
#include "platform/core/Engine.h"
#include "render/FrameRenderer.h"
#include "web/WebAudio.h"
#include "web/WebInput.h"

class WebGame {
public:
    // False with `error` when the page cannot run the game (no WebGL 2, no scenes).
    bool Start(std::string& error);
    void Frame();
    Engine& engine() { return *engineInstance; }
    WebInput& input() { return *inputInstance; }
    // The time the menu was first drawn, in ms since the page started; 0 before.
    double menuShownAt() const { return menuAt; }

private:
    void FitCanvas();

    std::unique_ptr<Engine> engineInstance;
    FrameRenderer renderer;
    WebAudio audio;
    DesktopSettings settings;
    std::unique_ptr<WebInput> inputInstance;
    int width = 0, height = 0;
    double lastFrame = 0;
    double menuAt = 0;
};
