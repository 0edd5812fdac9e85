/*
 * Draws a frame or, when none is wanted, does only the bookkeeping later frames rely on. Both
 * paths go in the same order: forget the previous scene, let the world view observe, then hand the
 * chosen camera to the zoom check. Render then draws the 3D view before the 2D batch, so the
 * interface lands on top.
 */
#include "render/FrameRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/ui/UIEventSystem.h"

bool FrameRenderer::Create(std::string& error) {
    return batch.Create(error) && scene.Create(error) && world.Create(error) && text.Open(error);
}

void FrameRenderer::FollowScene() {
    Engine& engine = Engine::Current();
    // Scenes are compared by address only; the null start makes the first call reset.
    if (&engine.ActiveScene() == lastScene) return;
    viewCamera.Reset();
    world.Reset();
    lastScene = &engine.ActiveScene();
}

void FrameRenderer::ObserveWorld() {
    // Drawing twice in one engine frame observes once.
    if (Time::frameCount() == observedFrame) return;
    observedFrame = Time::frameCount();
    world.Observe();
}

void FrameRenderer::Observe(int width, int height) {
    FollowScene();
    ObserveWorld();
    viewCamera.Zoomed(ViewCamera::Choose());
    batch.Begin(width, height);
    overlay.DrawServices(static_cast<float>(width), static_cast<float>(height));
    batch.Begin(width, height);  // nothing of it is drawn
}

FrameStats FrameRenderer::Render(int width, int height) {
    FrameStats stats;
    FollowScene();
    ObserveWorld();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The UI lays out and hit-tests on the drawable, as drawn.
    UIEventSystem::Current().SetScreenSize(w, h);
    Camera* view = ViewCamera::Choose();
    stats.zoomed = viewCamera.Zoomed(view);
    if (look == SceneLook::Plain) {
        stats.sceneDrawCalls = scene.Draw(view, width, height);
    } else {
        // A null or secondary camera never asks for the rifle, and zooming hides it, so the zoom
        // check has to come first.
        const bool mainView = view && view == Camera::main();
        const WorldStats drawn =
            world.Draw(view, width, height, look == SceneLook::Shadowed, mainView && !stats.zoomed);
        stats.sceneDrawCalls = drawn.drawCalls;
        stats.sceneTriangles = drawn.triangles;
        stats.rifle = drawn.rifle;
    }
    batch.Begin(width, height);
    if (stats.zoomed) overlay.DrawScope(w, h);
    ui.DrawCanvases(w, h);
    overlay.DrawServices(w, h);
    stats.uiDrawCalls = batch.End();
    return stats;
}
