#pragma once
// FrameRenderer: one picture of the engine's state: the 3D view through the view camera
// (with the player's rifle unless the scope is up), the scope while zoomed, every canvas,
// then the ads, toast and dialog, the 2D parts in one batch. Both the window and the
// screenshot mode draw with it.
//
// The 3D view comes in three looks: the world with sun shadows (the default), the world
// without them (for slow GPUs), and the plain view (flat-coloured primitive shapes, kept
// as the baseline the renderer's cost is measured against).
#include <string>

#include "render/OverlayView.h"
#include "render/SceneView.h"
#include "render/TextPainter.h"
#include "render/UiBatch.h"
#include "render/UiView.h"
#include "render/ViewCamera.h"
#include "render/WorldView.h"

enum class SceneLook { Shadowed, Unshadowed, Plain };

struct FrameStats {
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    long sceneTriangles = 0;
    bool zoomed = false;
    bool rifle = false;  // the player's rifle was drawn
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
    void SetLook(SceneLook value) { look = value; }
    const WorldView& World() const { return world; }

private:
    UiBatch batch;
    TextPainter text;
    UiView ui;
    OverlayView overlay;
    SceneView scene;
    WorldView world;
    ViewCamera viewCamera;
    SceneLook look = SceneLook::Shadowed;
    void FollowScene();
    // The world view's bookkeeping, once per engine frame.
    void ObserveWorld();

    const void* lastScene = nullptr;
    int observedFrame = -1;
};
