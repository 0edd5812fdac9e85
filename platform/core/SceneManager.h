#pragma once
// SceneManager: the build's list of scenes (each a builder function) and the four kinds
// of load: immediate (replaces the scene at the start of the next frame), plain
// background, held background (waits at 0.9 until allowSceneActivation), and preloaded
// held (the same shared handle released later). Background loads advance whatever the
// time scale. An immediate load cancels a held load that was not released.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/EngineModule.h"

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManagerModule : public EngineModule {
public:
    explicit SceneManagerModule(Engine& engine) : engine(engine) {}
    void AddToBuild(std::string name, SceneBuilder builder);
    bool InBuild(std::string_view name) const;
    std::vector<std::string> BuildList() const { return buildOrder; }
    int BuildIndex(std::string_view name) const;

    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Frames a background load takes to reach 0.9 (at least 1).
    void SetLoadFrames(int frames) { loadFrames = frames < 1 ? 1 : frames; }

    // Frame step 3: a pending immediate load replaces the scene.
    void ApplyPendingLoad();
    // Frame step 7: background loads advance; one that may activate replaces the scene.
    void AdvanceBackgroundLoads();
    bool HasPendingLoad() const { return pendingImmediate.has_value(); }
    const SceneBuilder* FindBuilder(std::string_view name) const;

private:
    Engine& engine;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::string> buildOrder;
    std::optional<std::string> pendingImmediate;
    std::deque<std::shared_ptr<AsyncOperation>> backgroundLoads;
    int loadFrames = 5;
};

// Facade for the game.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName();
};
