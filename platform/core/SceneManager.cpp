/*
 * Keeps the list of scenes that can be loaded and carries out loads in two steps: a request is
 * only recorded, and the scene is replaced when the pending or background loads are next
 * processed. Names are checked against the build list at the request, so the later builder lookup
 * relies on that entry still being there. The static functions at the end forward to the current
 * engine's module.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void SceneManagerModule::AddToBuild(std::string name, SceneBuilder builder) {
    // Adding a name again swaps its builder but keeps its build index. The name is copied here
    // first, as the next line moves it.
    if (!builders.count(name)) buildOrder.push_back(name);
    builders[std::move(name)] = std::move(builder);
}

bool SceneManagerModule::InBuild(std::string_view name) const {
    return builders.count(name) > 0;
}

int SceneManagerModule::BuildIndex(std::string_view name) const {
    auto found = std::find(buildOrder.begin(), buildOrder.end(), name);
    return found == buildOrder.end() ? -1 : static_cast<int>(found - buildOrder.begin());
}

const SceneBuilder* SceneManagerModule::FindBuilder(std::string_view name) const {
    auto found = builders.find(name);
    return found == builders.end() ? nullptr : &found->second;
}

static void ReportUnknown(std::string_view name) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build list");
}

void SceneManagerModule::LoadScene(std::string_view name) {
    if (!InBuild(name)) return ReportUnknown(name);
    // A second request before the load is applied replaces the first.
    pendingImmediate = std::string(name);
    // An immediate load wins over a held background load that was never released.
    std::erase_if(backgroundLoads, [](const std::shared_ptr<AsyncOperation>& op) {
        if (op->allowSceneActivation) return false;
        op->cancelled = true;
        return true;
    });
}

std::shared_ptr<AsyncOperation> SceneManagerModule::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    if (!InBuild(name)) {
        ReportUnknown(name);
        // Never queued, so the caller gets an operation that is already cancelled rather than
        // null.
        op->cancelled = true;
        return op;
    }
    backgroundLoads.push_back(op);
    return op;
}

void SceneManagerModule::ApplyPendingLoad() {
    if (!pendingImmediate) return;
    const std::string name = std::move(*pendingImmediate);
    // Cleared before the replacement, so a load requested during it stays pending for the next
    // call.
    pendingImmediate.reset();
    engine.ReplaceScene(name, *FindBuilder(name));
}

void SceneManagerModule::AdvanceBackgroundLoads() {
    // With 3 load frames the step is 0.3: progress reaches 0.9 on the third call, and activation
    // comes on the fourth at the earliest.
    const float step = 0.9f / static_cast<float>(loadFrames);
    std::shared_ptr<AsyncOperation> activate;
    for (auto& op : backgroundLoads) {
        if (op->progressValue >= 0.9f) {
            // One activation per call; other finished loads stay queued.
            if (op->allowSceneActivation && !activate) activate = op;
            continue;
        }
        op->progressValue = std::min(0.9f, op->progressValue + step);
        // Float sums can end just short of 0.9, which would cost one more call before activation.
        if (op->progressValue > 0.9f - 1e-4f) op->progressValue = 0.9f;
    }
    if (!activate) return;
    // Off the list before the scene is replaced; the local pointer keeps the operation alive until
    // it is marked done.
    std::erase(backgroundLoads, activate);
    engine.ReplaceScene(activate->sceneName, *FindBuilder(activate->sceneName));
    activate->progressValue = 1;
    activate->done = true;
}

static SceneManagerModule& Module() {
    return Engine::Current().Scenes();
}

void SceneManager::LoadScene(std::string_view name) {
    Module().LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Module().LoadSceneAsync(name);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}

const std::string& SceneManager::ActiveSceneName() {
    return GetActiveScene().name();
}
