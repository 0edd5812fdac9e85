#pragma once
// FrameRenderer: one picture of the engine's state: the 3D view through the view camera,
// the scope while zoomed, every canvas, then the ads, toast and dialog, the 2D parts in
// one batch. Both the window and the screenshot mode draw with it.
#include <string>

#include "render/OverlayView.h"
#include "render/SceneView.h"
#include "render/TextPainter.h"
#include "render/UiBatch.h"
#include "render/UiView.h"
#include "render/ViewCamera.h"

struct FrameStats {
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    bool zoomed = false;
};

class FrameRenderer {
public:
    FrameRenderer() : ui(batch, text), overlay(ui) {}
    // Needs a current OpenGL 3.3 context; false with `error`.
    bool Create(std::string& error);
    // Draws into the bound framebuffer of that size (drawable pixels).
    FrameStats Render(int width, int height);
    // What a frame that is not drawn still needs: the view camera's field of view is
    // remembered (the scope rule) and the overlay's buttons are laid out for the pointer.
    void Observe(int width, int height);
    OverlayView& Overlay() { return overlay; }

private:
    UiBatch batch;
    TextPainter text;
    UiView ui;
    OverlayView overlay;
    SceneView scene;
    ViewCamera viewCamera;
    void FollowScene();

    const void* lastScene = nullptr;
};
