#pragma once
// GameObject: a named scene object with a tag, a layer, an active flag, a Transform and
// its components. Activation follows the hierarchy: an object is active in the hierarchy
// only while it and all its parents are active.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneIndex.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject final : public Object {
    friend class Engine;
    friend class Scene;
    friend class SceneIndex;
    friend class Transform;

public:
    COMPONENT(GameObject)
public:
    static void Describe(TypeBuilder<GameObject>& t);

    // Creates an object in the scene being built, else the active scene. Under a parent
    // it joins the parent's scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value);
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const { return objectTag == value; }
    int layer() const { return objectLayer; }
    // Layers are 0 to 31; anything else is refused with an error naming the object.
    void SetLayer(int value);
    std::string LogName() const override;

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    // Shows or hides the object; hooks run for it and its children.
    void SetActive(bool value);
    // Leaves this hidden object's children to `build`, run once when they are first
    // needed: when anything asks for them (Children, childCount, GetChild, Find, a search
    // of the children) or the object is shown. A large hidden part of a scene that most
    // runs never show then costs nothing to build or to tear down; torn down unbuilt, it
    // is never built. On a shown object `build` runs at once.
    void BuildChildrenWhenNeeded(std::function<void()> build);

    Transform& transform() const { return *transformComponent; }
    Scene* scene() const { return owningScene; }
    // The object's place in its scene's order; it rises as objects join the scene.
    uint64_t SceneOrder() const { return sceneOrder; }

    // Adds a component; on a live active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Adopt(std::move(component));
        return raw;
    }
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    // The first component registered under that class name, or nullptr.
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the named no-argument operation on every component that has it; no receiver
    // is required.
    void SendMessage(std::string_view operation) const;

    // The active object with that name (or "parent/child" path), in the active scene or
    // among persistent objects; null when none.
    static Ref<GameObject> Find(std::string_view nameOrPath);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

private:
    GameObject(std::string name, Scene* scene);
    void Adopt(std::unique_ptr<Component> component);
    void SetHierarchyActive(bool value);
    // Hands a destroyed component's ownership to the engine.
    std::unique_ptr<Component> Release(Component* component);
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool selfActive = true;
    bool hierarchyActive = false;  // becomes true when the engine wakes the object
    bool pendingWake = true;       // created inside a build and not yet woken
    bool destroying = false;
    bool searchable = false;  // listed in its scene's index
    Scene* owningScene = nullptr;
    size_t sceneSlot = 0;  // index in the owning scene's object list
    uint64_t sceneOrder = 0;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) return Ref<T>(t);
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) out.emplace_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !hierarchyActive) return;
    for (const auto& c : components) {
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) {
            out.emplace_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transformComponent->Children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Ref<T>() : out.front();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const Transform* t = transformComponent; t; t = t->parent())
        if (auto found = t->gameObject().GetComponent<T>()) return found;
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

// Every active object of the active scene and the persistent objects, in scene order.
std::vector<GameObject*> ActiveObjectsForSearch();

template <class T>
Ref<T> Object::FindObjectOfType() {
    for (SceneIndex* index : SceneIndex::Searched())
        for (const SceneIndex::TypeHit& hit : index->OfType<T>())
            if (hit.component->IsAlive()) return Ref<T>(static_cast<T*>(hit.typed));
    return {};
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType() {
    std::vector<Ref<T>> out;
    for (SceneIndex* index : SceneIndex::Searched())
        for (const SceneIndex::TypeHit& hit : index->OfType<T>())
            if (hit.component->IsAlive()) out.emplace_back(static_cast<T*>(hit.typed));
    return out;
}
