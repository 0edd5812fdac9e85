#pragma once
// AsyncOperation: a background scene load. Progress rises over frames to 0.9; the scene
// activates when progress reaches 0.9 and activation is allowed, then isDone is true.
// A held load (allowSceneActivation false) waits at 0.9; the handle is shared, so a
// preloaded held load can be released by another component later.
#include <string>

class AsyncOperation {
    friend class SceneManagerModule;

public:
    explicit AsyncOperation(std::string scene) : sceneName(std::move(scene)) {}
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    // True when an immediate load replaced the scene before this one was released.
    bool isCancelled() const { return cancelled; }
    const std::string& scene() const { return sceneName; }
    bool allowSceneActivation = true;

private:
    std::string sceneName;
    float progressValue = 0;
    bool done = false;
    bool cancelled = false;
};
