#pragma once
// SceneIndex: what the searches of one scene read (GameObject::Find, FindWithTag,
// Object::FindObjectOfType ...): the objects active in the hierarchy in scene order, the
// same objects by name and by tag, and, for each component type searched so far, their
// components of that type. The engine keeps it exact as objects are shown, hidden,
// re-parented, renamed, re-tagged, given or stripped of components, destroyed or moved
// to another scene, so a search never walks the inactive objects of a large scene.
//
// Order: objects by the order they joined the scene (the order of Scene::Objects),
// components of one object in the order they were added.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentCast.h"

class Component;
class GameObject;

class SceneIndex {
public:
    struct TypeHit {
        uint64_t order;     // the object's place in its scene
        uint64_t sequence;  // the component's creation order
        Component* component;
        void* typed;  // the component as the searched type
    };
    using TypeMatch = void* (*)(Component&);

    SceneIndex();
    ~SceneIndex();
    SceneIndex(const SceneIndex&) = delete;
    SceneIndex& operator=(const SceneIndex&) = delete;

    // The indexes searched, in search order: the active scene's, then the persistent one's.
    static std::array<SceneIndex*, 2> Searched();

    // Objects active in the hierarchy, in scene order.
    const std::vector<GameObject*>& Active() const { return active; }
    // Active objects with that name / tag, in scene order; empty when none.
    const std::vector<GameObject*>& Named(std::string_view name) const;
    const std::vector<GameObject*>& Tagged(std::string_view tag) const;
    // Components of type T on active objects, in scene order (built on first search).
    template <class T>
    const std::vector<TypeHit>& OfType();

    // Brings the object in or out to match its activeInHierarchy.
    void Sync(GameObject& object);
    // Takes the object out whatever its flags (it leaves the scene).
    void Remove(GameObject& object);
    // Re-keys an active object; call before its name or tag changes.
    void NameChanging(GameObject& object, std::string_view newName);
    void TagChanging(GameObject& object, std::string_view newTag);
    void ComponentAdded(Component& component);
    void ComponentRemoved(Component& component);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ByKey =
        std::unordered_map<std::string, std::vector<GameObject*>, KeyHash, std::equal_to<>>;
    struct TypeList {
        TypeMatch match;
        std::vector<TypeHit> hits;
    };

    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    const std::vector<TypeHit>& Hits(size_t slot, TypeMatch match);
    void Enter(GameObject& object);
    void Leave(GameObject& object);
    static void InsertKeyed(ByKey& map, const std::string& key, GameObject& object);
    static void EraseKeyed(ByKey& map, std::string_view key, GameObject& object);
    static void InsertHits(TypeList& list, GameObject& object, Component& component);

    std::vector<GameObject*> active;
    ByKey byName, byTag;
    std::vector<std::unique_ptr<TypeList>> types;  // by type slot; null until searched
    std::vector<TypeList*> builtTypes;
};

template <class T>
const std::vector<SceneIndex::TypeHit>& SceneIndex::OfType() {
    return Hits(TypeSlot<T>(), [](Component& c) -> void* { return ComponentCast<T>(&c); });
}
