#include "render/FrameRenderer.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIEventSystem.h"

bool FrameRenderer::Create(std::string& error) {
    return batch.Create(error) && scene.Create(error) && text.Open(error);
}

void FrameRenderer::FollowScene() {
    Engine& engine = Engine::Current();
    if (&engine.ActiveScene() == lastScene) return;
    viewCamera.Reset();
    lastScene = &engine.ActiveScene();
}

void FrameRenderer::Observe(int width, int height) {
    FollowScene();
    viewCamera.Zoomed(ViewCamera::Choose());
    batch.Begin(width, height);
    overlay.DrawServices(static_cast<float>(width), static_cast<float>(height));
    batch.Begin(width, height);  // nothing of it is drawn
}

FrameStats FrameRenderer::Render(int width, int height) {
    FrameStats stats;
    FollowScene();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The UI lays out and hit-tests on the drawable, as drawn.
    UIEventSystem::Current().SetScreenSize(w, h);
    Camera* view = ViewCamera::Choose();
    stats.sceneDrawCalls = scene.Draw(view, width, height);
    stats.zoomed = viewCamera.Zoomed(view);
    batch.Begin(width, height);
    if (stats.zoomed) overlay.DrawScope(w, h);
    ui.DrawCanvases(w, h);
    overlay.DrawServices(w, h);
    stats.uiDrawCalls = batch.End();
    return stats;
}
