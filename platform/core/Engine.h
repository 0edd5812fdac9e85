#pragma once
// Engine: owns everything of one run (scenes, objects, clocks, log, random generator,
// modules) and drives the frame loop. Creating an Engine makes it current; every static
// facade (Time, SceneManager, Prefs, Log, Random, Physics ...) reads the current one, so
// a fresh Engine per test starts from a clean state.
//
// Engine::Frame(realDeltaTime), in order:
//  1. time advances;
//  2. modules deliver due service callbacks, then the main-thread queue drains;
//  3. a pending immediate scene load replaces the scene; Start for new components;
//  4. fixed steps (none while the time scale is 0): FixedUpdate, then the physics step;
//  5. input edges for this frame; UI pointer events;
//  6. Update; due invokes; routines whose wait is over; LateUpdate;
//  7. background loads advance; deferred destroys; modules' end of frame; render.
// PhaseTimes() can sum the wall time of each of these phases.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/FramePhaseTimes.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/math/RandomGenerator.h"

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class SceneManagerModule;
class FrameLists;
class RoutineScheduler;
class InvokeScheduler;
struct Prefab;

struct EngineOptions {
    std::filesystem::path dataDirectory;  // empty: the engine writes nothing to disk
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the facades act on; it must exist.
    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of `realDeltaTime` seconds of real time.
    void Frame(float realDeltaTime);
    // Runs OnApplicationQuit on every behaviour and flags the engine as quitting.
    void Quit();
    bool QuitRequested() const { return quitRequested; }

    // The engine's single module of type T, created on first use.
    template <class T>
    T& Module();
    template <class T>
    T* FindModule() const;

    TimeState& Clock() { return clock; }
    LogBook& Logs() { return logBook; }
    RandomGenerator& Rng() { return rng; }
    MainThreadQueue& MainQueue() { return mainQueue; }
    // Time spent per frame phase; off until switched on.
    FramePhaseTimes& PhaseTimes() { return phaseTimes; }
    const std::filesystem::path& DataDirectory() const { return options.dataDirectory; }
    SceneManagerModule& Scenes();

    Scene& ActiveScene() { return *activeScene; }
    Scene& PersistentScene() { return *persistentScene; }
    // The scene new objects join: the one being built, else the active one.
    Scene& TargetScene() { return buildingScene ? *buildingScene : *activeScene; }

    // Builds a scene from its builder and makes it the active one, replacing the old
    // scene (persistent objects stay).
    void ReplaceScene(const std::string& name, const std::function<void(Scene&)>& builder);
    // Builds an object from a prefab, places it, then wakes it (Awake, OnEnable).
    GameObject* InstantiateWith(const Prefab& prefab,
                                const std::function<void(GameObject&)>& place = {});
    void MakePersistent(GameObject& object);

    // Called from the render step, after everything else in the frame.
    void SetRenderCallback(std::function<void()> callback) { render = std::move(callback); }

    // Runs a hook, turning any scene error into an error line naming the object.
    template <class F>
    void Guard(const Object& object, const char* hook, F&& call);
    void ReportHookError(const Object& object, const char* hook, const char* what);

    // Lifecycle plumbing used by objects and components.
    void WakeObject(GameObject& object);
    void SetObjectActive(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void BehaviourBecameLive(Behaviour& behaviour);
    // Stops calling one per-frame hook that the behaviour's type does not override.
    void DropFromPhase(Behaviour& behaviour, uint8_t phaseFlag);
    // Runs OnDisable; on deactivation or destruction its routines and invokes end too.
    void BehaviourLeftLive(Behaviour& behaviour, bool stopRoutines);
    // Moves an object's subtree into another scene (re-parenting across scenes).
    void MoveToScene(GameObject& object, Scene& scene);
    void ScheduleDestroy(Object& target, float delay);
    void DestroyNow(Object& target);
    uint64_t NextSequence() { return ++sequenceCounter; }
    uint64_t NextInstanceId() { return ++instanceCounter; }
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineHandle handle);
    void StopRoutines(Behaviour& owner);
    InvokeScheduler& Invokes();
    bool IsBuilding() const { return buildingScene != nullptr || instantiating > 0; }

private:
    void WakeNewObjects();
    void RunStarts();
    void RunFixedSteps();
    void RunDeferredDestroys();
    void DestroyScene(Scene& scene);
    void DestroyObjectTree(GameObject& object);
    void DestroyComponent(Component& component);
    void WakeComponent(Component& component);
    void UpdateHierarchyFlags(GameObject& object, bool parentActive,
                              std::vector<GameObject*>& changed);
    template <class Hook>
    void ForEachModule(Hook hook);

    EngineOptions options;
    TimeState clock;
    LogBook logBook;
    RandomGenerator rng;
    MainThreadQueue mainQueue;
    FramePhaseTimes phaseTimes;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* buildingScene = nullptr;
    int instantiating = 0;
    std::unique_ptr<FrameLists> lists;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<InvokeScheduler> invokes;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules;
    std::vector<EngineModule*> moduleSlots;  // by engine_detail::ModuleSlot
    std::vector<GameObject*> newObjects;     // created during a build, waiting to wake
    std::vector<std::pair<Ref<Object>, double>> pendingDestroys;
    std::vector<std::unique_ptr<Object>> graveyard;  // destroyed now, freed at frame end
    std::vector<std::unique_ptr<Scene>> graveyardScenes;
    std::function<void()> render;
    uint64_t sequenceCounter = 0;
    uint64_t instanceCounter = 0;
    bool quitRequested = false;
    Engine* previous = nullptr;
};

namespace engine_detail {
size_t NextModuleSlot();
// A number per module type, the same in every engine: the module's place in moduleSlots.
template <class T>
size_t ModuleSlot() {
    static const size_t slot = NextModuleSlot();
    return slot;
}
}  // namespace engine_detail

template <class T>
T* Engine::FindModule() const {
    // Facades look their module up on every call: an index, not a search by type name.
    const size_t slot = engine_detail::ModuleSlot<T>();
    return slot < moduleSlots.size() ? static_cast<T*>(moduleSlots[slot]) : nullptr;
}

template <class T>
T& Engine::Module() {
    if (T* found = FindModule<T>()) return *found;
    std::unique_ptr<T> created;
    if constexpr (std::is_constructible_v<T, Engine&>) {
        created = std::make_unique<T>(*this);
    } else {
        created = std::make_unique<T>();
    }
    T* raw = created.get();
    modules.emplace_back(std::type_index(typeid(T)), std::move(created));
    const size_t slot = engine_detail::ModuleSlot<T>();
    if (slot >= moduleSlots.size()) moduleSlots.resize(slot + 1, nullptr);
    moduleSlots[slot] = raw;
    return *raw;
}

template <class F>
void Engine::Guard(const Object& object, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportHookError(object, hook, error.what());
    }
}
