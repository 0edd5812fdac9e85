/*
 * Builds game objects, owns their components and keeps the scene's index in step with their names,
 * tags, activity and components. Create hands a new object to its scene, attaches it to its parent
 * and only then wakes it. Changes of activity go through the engine, which runs the hooks. The
 * static searches read the scene indexes instead of walking the objects.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

void GameObject::Describe(TypeBuilder<GameObject>& t) {
    t.Op("SetActive", &GameObject::SetActive);
}

GameObject::GameObject(std::string name, Scene* scene)
    : objectName(std::move(name)), owningScene(scene) {
    // The transform is added first and so takes slot 0, which the destructor relies on to destroy
    // it last.
    transformComponent = AddComponent<Transform>();
}

GameObject::~GameObject() {
    // Components may look at their transform while they go; the transform goes last.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene& scene = parent ? *parent->gameObject().scene() : engine.TargetScene();
    std::unique_ptr<GameObject> made(new GameObject(std::move(name), &scene));
    GameObject* raw = made.get();
    scene.Add(std::move(made));
    // Attached before the wake, so the object already has its parent when its hooks run; the child
    // count as index makes it the last child.
    if (parent) raw->transform().Attach(parent, parent->childCount());
    engine.WakeObject(*raw);
    return raw;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error(
            "A game object can only be in one layer. The layer needs to be in the range "
            "[0...31] (" +
            LogName() + ", layer " + std::to_string(value) + ")");
        return;
    }
    objectLayer = value;
}

void GameObject::SetName(std::string value) {
    // The index is told first, while the object still holds its old name, so it can see both the
    // old and the new one. SetTag works the same way.
    owningScene->Index().NameChanging(*this, value);
    objectName = std::move(value);
}

void GameObject::SetTag(std::string value) {
    owningScene->Index().TagChanging(*this, value);
    objectTag = std::move(value);
}

void GameObject::SetHierarchyActive(bool value) {
    // Set before Sync, which is handed only the object and has to find the new state there.
    hierarchyActive = value;
    owningScene->Index().Sync(*this);
}

std::string GameObject::LogName() const {
    return "GameObject '" + objectName + "'";
}

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    // Built while still hidden, so they wake with the rest of the shown tree.
    if (value) transformComponent->BuildPendingChildren();
    selfActive = value;
    Engine::Current().SetObjectActive(*this);
}

// Only the object's own flag counts here, not its parents'. Builds left on a hidden object are
// chained in the order given: after A, B and C, the one stored function runs A, then B, then C.
void GameObject::BuildChildrenWhenNeeded(std::function<void()> build) {
    if (selfActive) {
        build();
        return;
    }
    auto& pending = transformComponent->pendingChildren;
    if (pending)
        build = [earlier = std::move(*pending), later = std::move(build)] {
            earlier();
            later();
        };
    pending = std::make_unique<std::function<void()>>(std::move(build));
}

// The owner and sequence are set before the index and the engine see the component. With no
// current engine, the component is still stored and indexed, but it gets no sequence here and the
// engine is not notified.
void GameObject::Adopt(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    Engine* engine = Engine::TryCurrent();
    if (engine) raw->sequence = engine->NextSequence();
    components.push_back(std::move(component));
    // Listed before its hooks run, so its own Awake finds it as before.
    owningScene->Index().ComponentAdded(*raw);
    if (engine) engine->OnComponentAdded(*raw);
}

std::unique_ptr<Component> GameObject::Release(Component* component) {
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == component) {
            // Unlisted while the component is still alive and in place; ownership passes to the
            // caller afterwards. A component that is not on this object gives nullptr.
            owningScene->Index().ComponentRemoved(*component);
            std::unique_ptr<Component> taken = std::move(*it);
            components.erase(it);
            return taken;
        }
    }
    return nullptr;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components)
        if (c->IsAlive() && c->GetType().name == typeName) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view operation) const {
    // Copy: a receiver may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components) receivers.emplace_back(c.get());
    for (auto& receiver : receivers) {
        // A receiver destroyed by an earlier one resolves to null and is skipped. Components added
        // during the calls are not in the copy and get no message.
        Component* c = receiver.Get();
        if (!c) continue;
        const OperationInfo* op = c->GetType().FindOperation(operation);
        // An operation that takes arguments is passed over silently, since there are none to give
        // it.
        if (op && op->arity == 0) op->call(*c, {});
    }
}

std::vector<GameObject*> ActiveObjectsForSearch() {
    std::vector<GameObject*> found;
    for (SceneIndex* index : SceneIndex::Searched())
        found.insert(found.end(), index->Active().begin(), index->Active().end());
    return found;
}

// For "Door/Handle", each object named "Door" is tried in turn and "Handle" is looked up below it.
// When that child is missing or inactive, the search moves on to the next "Door". Without a slash
// the whole text is the name.
static Ref<GameObject> FindByPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneIndex* index : SceneIndex::Searched()) {
        for (GameObject* object : index->Named(first)) {
            if (slash == std::string_view::npos) return Ref<GameObject>(object);
            Transform* child = object->transform().Find(path.substr(slash + 1));
            if (child && child->gameObject().activeInHierarchy())
                return Ref<GameObject>(&child->gameObject());
        }
    }
    return {};
}

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
    // One leading slash is dropped, so "/Door" and "Door" give the same result; it does not limit
    // the search to root objects.
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    return FindByPath(nameOrPath);
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    for (SceneIndex* index : SceneIndex::Searched())
        if (const auto& tagged = index->Tagged(tag); !tagged.empty())
            return Ref<GameObject>(tagged.front());
    return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    for (SceneIndex* index : SceneIndex::Searched())
        for (GameObject* object : index->Tagged(tag)) found.emplace_back(object);
    return found;
}
