/*
 * Drives the life of objects from building through waking, starting and per-frame calls to
 * destruction. New objects wait in newObjects while something is being built, then wake together;
 * a behaviour that becomes live queues for Start and joins the frame lists only after it.
 * Destruction runs the hooks at once but moves the memory to the graveyard, which Frame empties
 * near its end, so raw pointers held further up the call stack stay readable. Hooks may create,
 * disable or destroy anything, which is why state is set before a hook runs and checked again
 * after it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/FrameLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Prefab.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Engines nest: each one remembers the engine it displaced and puts it back when destroyed, so
// they must end in reverse order of creation.
Engine* current = nullptr;

// Visits an object and its descendants, parents first, in child order.
template <class Visit>
void PreOrder(GameObject& object, Visit&& visit) {
    visit(object);
    for (Transform* child : object.transform().BuiltChildren())
        PreOrder(child->gameObject(), visit);
}
}  // namespace

Engine::Engine(EngineOptions opts)
    : options(std::move(opts)),
      rng(options.seed),
      activeScene(std::make_unique<Scene>("")),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      lists(std::make_unique<FrameLists>()),
      routines(std::make_unique<RoutineScheduler>()),
      invokes(std::make_unique<InvokeScheduler>()),
      previous(current) {
    clock.fixedDeltaTime = options.fixedDeltaTime;
    current = this;
}

Engine::~Engine() {
    // Scenes go first, while the schedulers and modules that their disable and destroy hooks may
    // use still exist.
    DestroyScene(*activeScene);
    DestroyScene(*persistentScene);
    graveyard.clear();
    graveyardScenes.clear();
    routines.reset();
    invokes.reset();
    // Each module leaves the lookup before it goes: its destructor may look others up.
    while (!modules.empty()) {
        // Modules go from newest to oldest, so a module can still find those created before it.
        std::unique_ptr<EngineModule> last = std::move(modules.back().second);
        modules.pop_back();
        std::replace(moduleSlots.begin(), moduleSlots.end(), last.get(),
                     static_cast<EngineModule*>(nullptr));
        last.reset();
    }
    current = previous;
}

size_t engine_detail::NextModuleSlot() {
    // One count serves all engines, which keeps a module type's slot the same in each of them.
    static size_t next = 0;
    return next++;
}

Engine& Engine::Current() {
    assert(current && "no engine exists");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

SceneManagerModule& Engine::Scenes() {
    return Module<SceneManagerModule>();
}

InvokeScheduler& Engine::Invokes() {
    return *invokes;
}

template <class Hook>
void Engine::ForEachModule(Hook hook) {
    // By index: a hook may create another module.
    for (size_t i = 0; i < modules.size(); ++i) hook(*modules[i].second);
}

void Engine::Frame(float realDeltaTime) {
    phaseTimes.Begin();
    clock.Advance(realDeltaTime);
    ForEachModule([](EngineModule& m) { m.DeliverCallbacks(); });
    mainQueue.Drain();
    phaseTimes.Lap(FramePhase::Callbacks);
    Scenes().ApplyPendingLoad();
    phaseTimes.Lap(FramePhase::SceneLoad);
    RunStarts();
    phaseTimes.Lap(FramePhase::Start);
    // Laps its own two phases for each step, so only the time after the last step falls into the
    // input phase below.
    RunFixedSteps();
    ForEachModule([](EngineModule& m) { m.InputStep(); });
    ForEachModule([](EngineModule& m) { m.PointerStep(); });
    phaseTimes.Lap(FramePhase::Input);
    lists->RunUpdate();
    phaseTimes.Lap(FramePhase::Update);
    invokes->RunDue();
    routines->ResumeDue();
    phaseTimes.Lap(FramePhase::Routines);
    lists->RunLateUpdate();
    phaseTimes.Lap(FramePhase::LateUpdate);
    Scenes().AdvanceBackgroundLoads();
    phaseTimes.Lap(FramePhase::BackgroundLoads);
    RunDeferredDestroys();
    ForEachModule([](EngineModule& m) { m.EndOfFrame(); });
    lists->Compact();
    activeScene->Compact();
    persistentScene->Compact();
    // Whatever was destroyed since the last clearing is freed here, once no hook of this frame is
    // still on the call stack.
    graveyard.clear();
    graveyardScenes.clear();
    phaseTimes.Lap(FramePhase::EndOfFrame);
    if (render) render();
    phaseTimes.Lap(FramePhase::Render);
}

void Engine::Quit() {
    // Stands in for the components of an empty slot in a scene's object list, so the loop below
    // passes over it.
    static const std::vector<std::unique_ptr<Component>> noComponents;
    quitRequested = true;
    for (Scene* scene : {activeScene.get(), persistentScene.get()})
        for (auto& object : scene->objects)
            for (auto& component : object ? object->components : noComponents)
                if (auto* b = ComponentCast<Behaviour>(component.get()); b && b->live)
                    Guard(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

void Engine::RunStarts() {
    // Repeats until the queue is empty, so a behaviour that goes live during another's Start gets
    // its own Start in the same frame, though in a later batch whatever its execution order.
    while (lists->HasStarts()) {
        std::vector<Behaviour*> batch = lists->TakeStarts();
        std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
            return a->GetType().executionOrder < b->GetType().executionOrder;
        });
        for (Behaviour* b : batch) {
            // An earlier Start in the batch may have destroyed or disabled this one. A disabled
            // one is queued again when it is next enabled, because started is still false.
            if (!b->IsAlive() || !b->live || b->started) continue;
            // Set before the call, so a behaviour that turns itself off and on inside Start is not
            // queued for a second one.
            b->started = true;
            Guard(*b, "Start", [b] { b->Start(); });
            if (b->live) lists->Add(*b);
        }
    }
}

void Engine::RunFixedSteps() {
    // The accumulator is kept while time stands still, so a pause does not lose the part of a step
    // already owed.
    if (clock.timeScale <= 0) return;
    // With an empty accumulator, a frame of 0.05 and a step of 0.02 run two steps and carry about
    // 0.01 into the next frame.
    clock.accumulator += clock.deltaTime;
    const int maxSteps = static_cast<int>(clock.maximumDeltaTime / clock.fixedDeltaTime) + 2;
    for (int step = 0; step < maxSteps && clock.accumulator >= clock.fixedDeltaTime; ++step) {
        clock.accumulator -= clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        lists->RunFixedUpdate();
        phaseTimes.Lap(FramePhase::FixedUpdate);
        ForEachModule([this](EngineModule& m) { m.PhysicsStep(clock.fixedDeltaTime); });
        phaseTimes.Lap(FramePhase::Physics);
        clock.inFixedStep = false;
    }
    // A long frame never owes more than the steps it ran.
    clock.accumulator = std::min(clock.accumulator, static_cast<double>(clock.fixedDeltaTime));
}

void Engine::ReportHookError(const Object& object, const char* hook, const char* what) {
    logBook.Write(LogLevel::Error,
                  std::string(what) + " (in " + hook + " of " + object.LogName() + ")");
}

// --- building and waking --------------------------------------------------------------

void Engine::ReplaceScene(const std::string& name, const std::function<void(Scene&)>& builder) {
    DestroyScene(*activeScene);
    // Entries whose target went with the old scene are dropped; those for surviving persistent
    // objects keep their time.
    std::erase_if(pendingDestroys, [](const auto& entry) { return !entry.first; });
    graveyardScenes.push_back(std::move(activeScene));
    activeScene = std::make_unique<Scene>(name);
    // From here IsBuilding is true, so new objects join this scene and wait in newObjects instead
    // of waking one at a time.
    buildingScene = activeScene.get();
    try {
        builder(*activeScene);
    } catch (const std::exception& error) {
        logBook.Write(LogLevel::Error, "Scene '" + name + "' failed to build: " + error.what());
    }
    // Cleared before waking, so that an object created inside an Awake wakes at once. After a
    // failed build, the objects made so far are woken all the same.
    buildingScene = nullptr;
    WakeNewObjects();
    ForEachModule([](EngineModule& m) { m.SceneLoaded(); });
}

GameObject* Engine::InstantiateWith(const Prefab& prefab,
                                    const std::function<void(GameObject&)>& place) {
    if (!prefab) {
        logBook.Write(LogLevel::Error, "Instantiate: the prefab '" + prefab.name + "' is empty");
        return nullptr;
    }
    // A count, not a flag, because a prefab's build may instantiate another prefab: the inner call
    // goes from 2 back to 1 and wakes nothing, and the outer one wakes both at 0.
    ++instantiating;
    GameObject* made = GameObject::Create(prefab.name + "(Clone)");
    try {
        prefab.build(*made);
        // Placement comes before waking, so Awake and OnEnable already see the object where it was
        // put.
        if (place) place(*made);
    } catch (const std::exception& error) {
        logBook.Write(LogLevel::Error,
                      "Instantiate: prefab '" + prefab.name + "' failed: " + error.what());
    }
    --instantiating;
    if (!IsBuilding()) WakeNewObjects();
    return made;
}

void Engine::WakeNewObjects() {
    std::vector<GameObject*> batch;
    // Emptied by the swap, since a hook that creates an object comes back into this method with a
    // batch of its own.
    batch.swap(newObjects);
    // Every object waiting to wake is in this batch, so one under a waiting parent is
    // reached through that parent.
    std::vector<GameObject*> tops;
    for (GameObject* object : batch) {
        Transform* parent = object->transform().parent();
        if (!parent || !parent->gameObject().pendingWake) tops.push_back(object);
    }
    // Must follow the search for tops, which reads these flags, and precede the walk below, which
    // turns back at a pending object.
    for (GameObject* object : batch) object->pendingWake = false;
    std::vector<GameObject*> changed;
    for (GameObject* object : tops) {
        Transform* parent = object->transform().parent();
        UpdateHierarchyFlags(*object, parent ? parent->gameObject().hierarchyActive : true,
                             changed);
    }
    // Components of the whole batch are sorted together, so execution order holds across objects;
    // ties keep parents ahead of their children.
    std::vector<Component*> toWake;
    for (GameObject* object : changed)
        for (auto& component : object->components) toWake.push_back(component.get());
    std::stable_sort(toWake.begin(), toWake.end(), [](Component* a, Component* b) {
        return a->GetType().executionOrder < b->GetType().executionOrder;
    });
    // An earlier hook in this loop may have destroyed the component or deactivated its object.
    for (Component* component : toWake)
        if (component->IsAlive() && component->owner->hierarchyActive) WakeComponent(*component);
}

void Engine::WakeObject(GameObject& object) {
    if (IsBuilding()) {
        newObjects.push_back(&object);
        return;
    }
    newObjects.push_back(&object);
    WakeNewObjects();
}

void Engine::WakeComponent(Component& component) {
    // Awake runs once, on the first activation; later activations only enable.
    if (!component.awoken) {
        component.awoken = true;
        component.EngineAwake();
    }
    // Awake itself may have destroyed the component or switched its object off.
    if (!component.IsAlive() || !component.owner->hierarchyActive) return;
    component.EngineEnable();
}

void Engine::OnComponentAdded(Component& component) {
    GameObject& owner = *component.owner;
    // Otherwise the component is left to wake along with its object.
    if (!owner.pendingWake && owner.hierarchyActive) WakeComponent(component);
}

void Engine::UpdateHierarchyFlags(GameObject& object, bool parentActive,
                                  std::vector<GameObject*>& changed) {
    if (object.pendingWake) return;
    const bool active = parentActive && object.selfActive;
    // A child is active in the hierarchy only under an active parent, so below an object
    // that stays inactive nothing changes (a hidden part of a level is not walked).
    if (!active && !object.hierarchyActive) return;
    if (active != object.hierarchyActive) {
        // Only the derived flag changes. A child that is active itself turns inactive under a
        // hidden parent and comes back when the parent does.
        object.SetHierarchyActive(active);
        changed.push_back(&object);
    }
    for (Transform* child : object.transform().BuiltChildren())
        UpdateHierarchyFlags(child->gameObject(), active, changed);
}

void Engine::SetObjectActive(GameObject& object) {
    if (object.pendingWake || object.destroying) return;
    Transform* parent = object.transform().parent();
    std::vector<GameObject*> changed;
    UpdateHierarchyFlags(object, parent ? parent->gameObject().hierarchyActive : true, changed);
    for (GameObject* each : changed) {
        // By index, with the size read each time, because a hook may add components to this
        // object.
        for (size_t i = 0; i < each->components.size(); ++i) {
            Component& component = *each->components[i];
            if (!component.IsAlive()) continue;
            if (each->hierarchyActive)
                WakeComponent(component);
            else
                component.EngineDisable();
        }
    }
}

// --- behaviours -------------------------------------------------------------------------

void Engine::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    // A behaviour that has not woken yet needs nothing here; waking it goes through the enabling
    // step later.
    if (behaviour.owner->pendingWake || !behaviour.owner->hierarchyActive || !behaviour.awoken)
        return;
    // Switching off the behaviour alone passes false, so its routines and invokes carry on; they
    // end when the object is deactivated or destroyed.
    if (behaviour.enabled)
        BehaviourBecameLive(behaviour);
    else
        BehaviourLeftLive(behaviour, false);
}

void Engine::BehaviourBecameLive(Behaviour& behaviour) {
    if (behaviour.live) return;
    // Set before OnEnable, so a behaviour that disables itself there is taken out properly, and
    // the check after the hook then keeps it off the lists.
    behaviour.live = true;
    Guard(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    if (!behaviour.live) return;
    if (behaviour.started)
        lists->Add(behaviour);
    else
        lists->QueueStart(behaviour);
}

void Engine::BehaviourLeftLive(Behaviour& behaviour, bool stopRoutines) {
    // Comes before the live check, because a behaviour that is already disabled can still have
    // routines and invokes to end.
    if (stopRoutines) {
        routines->StopAll(behaviour);
        invokes->Cancel(behaviour);
    }
    if (!behaviour.live) return;
    behaviour.live = false;
    lists->Remove(behaviour);
    Guard(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Engine::DropFromPhase(Behaviour& behaviour, uint8_t phaseFlag) {
    lists->DropFromPhase(behaviour, phaseFlag);
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    // Only the object has to be active; a disabled behaviour may still start routines. A refused
    // start returns handle 0.
    if (!owner.gameObject().activeInHierarchy()) {
        logBook.Write(LogLevel::Error, "Coroutine couldn't be started because the game object '" +
                                           owner.name() + "' is inactive!");
        return 0;
    }
    return routines->Start(owner, std::move(routine));
}

void Engine::StopRoutine(Behaviour& owner, RoutineHandle handle) {
    routines->Stop(owner, handle);
}

void Engine::StopRoutines(Behaviour& owner) {
    routines->StopAll(owner);
}

// --- destroying -------------------------------------------------------------------------

void Engine::ScheduleDestroy(Object& target, float delay) {
    // Due times are in game time, and a negative delay counts as zero. With the clock at 10, a
    // delay of 2 is carried out in the first frame whose time reaches 12.
    pendingDestroys.emplace_back(Ref<Object>(&target), clock.time + std::max(0.0f, delay));
}

void Engine::RunDeferredDestroys() {
    if (pendingDestroys.empty()) return;
    // Collected first, since destroy hooks may schedule more and so change pendingDestroys; those
    // wait for the next frame's pass.
    std::vector<std::pair<Ref<Object>, double>> due;
    std::erase_if(pendingDestroys, [&](auto& entry) {
        if (!entry.first) return true;
        if (entry.second > clock.time) return false;
        due.push_back(entry);
        return true;
    });
    // The reference is checked again because destroying an earlier target may have taken this one
    // with it, as with a parent and its child.
    for (auto& [target, when] : due)
        if (Object* object = target.Get()) DestroyNow(*object);
}

void Engine::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyObjectTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*component);
    }
}

void Engine::DestroyComponent(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        logBook.Write(LogLevel::Error, "Destroying the Transform of " + component.owner->LogName() +
                                           " is not allowed; destroy the object instead");
        return;
    }
    if (!component.IsAlive()) return;
    component.EngineDisable();
    component.EngineDestroy();
    component.ReleaseAnchor();
    // Handed to the graveyard rather than freed, since the component may be the one whose hook
    // asked for this.
    graveyard.push_back(component.owner->Release(&component));
}

void Engine::DestroyObjectTree(GameObject& root) {
    if (root.destroying) return;
    std::vector<GameObject*> tree;
    PreOrder(root, [&](GameObject& each) { tree.push_back(&each); });
    // The whole tree is marked before any hook runs, so a hook that destroys or switches one of
    // these objects again has no effect.
    for (GameObject* each : tree) each->destroying = true;
    // Each pass covers the whole tree before the next begins, so destroy hooks run only after
    // everything in it has been disabled.
    for (GameObject* each : tree)
        for (auto& component : each->components) component->EngineDisable();
    for (GameObject* each : tree)
        for (auto& component : each->components)
            if (component->awoken) component->EngineDestroy();
    for (GameObject* each : tree) {
        for (auto& component : each->components) component->ReleaseAnchor();
        each->ReleaseAnchor();
        each->SetHierarchyActive(false);
    }
    // Objects destroyed before they woke must leave the waiting list, or the next wake would reach
    // freed memory.
    std::erase_if(newObjects, [](GameObject* o) { return o->destroying; });
    // Only the root is unlinked; the links inside the tree go with it.
    root.transform().Detach();
    for (GameObject* each : tree) graveyard.push_back(each->owningScene->Take(each));
}

void Engine::DestroyScene(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) DestroyObjectTree(*root);
}

void Engine::MakePersistent(GameObject& object) {
    // Moves the topmost ancestor, so the whole hierarchy around the object persists, not just its
    // own subtree.
    MoveToScene(object.transform().root().gameObject(), *persistentScene);
}

void Engine::MoveToScene(GameObject& object, Scene& scene) {
    if (object.owningScene == &scene) return;
    // Listed before moving, so the walk is finished when ownership starts to change.
    std::vector<GameObject*> tree;
    PreOrder(object, [&](GameObject& each) { tree.push_back(&each); });
    for (GameObject* each : tree) scene.Add(each->owningScene->Take(each));
}
