/*
 * Holds sorted lists of a scene's searchable objects, so a search is a lookup rather than a walk.
 * A flag on the object records whether it is in, and entering or leaving updates the active list,
 * the name and tag maps and the type lists built so far together. A type's list is filled from the
 * active objects at its first search and kept up to date from then on. Removal finds entries by
 * binary search on scene order and by the object's current name and tag, so none of these may
 * change while the object is in.
 */
#include "platform/core/SceneIndex.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

bool ObjectBefore(const GameObject* a, const GameObject* b) {
    return a->SceneOrder() < b->SceneOrder();
}

bool HitBefore(const SceneIndex::TypeHit& a, const SceneIndex::TypeHit& b) {
    // The sequence breaks ties between components of one object, which share its order.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

// Objects join a scene in order, so most inserts are appends.
void InsertOrdered(std::vector<GameObject*>& list, GameObject& object) {
    if (list.empty() || ObjectBefore(list.back(), &object)) {
        list.push_back(&object);
        return;
    }
    // Reached when an object joined earlier but became active later: order 3 entering a list of 1,
    // 5 goes between them.
    list.insert(std::upper_bound(list.begin(), list.end(), &object, ObjectBefore), &object);
}

void EraseOrdered(std::vector<GameObject*>& list, GameObject& object) {
    auto at = std::lower_bound(list.begin(), list.end(), &object, ObjectBefore);
    // The search finds a place by order alone, so the pointer confirms it is this object; an
    // absent one is left alone.
    if (at != list.end() && *at == &object) list.erase(at);
}

// Lets a failed lookup return a reference without adding an empty entry to the map.
const std::vector<GameObject*> kNone;

}  // namespace

SceneIndex::SceneIndex() = default;
SceneIndex::~SceneIndex() = default;

std::array<SceneIndex*, 2> SceneIndex::Searched() {
    Engine& engine = Engine::Current();
    return {&engine.ActiveScene().Index(), &engine.PersistentScene().Index()};
}

size_t SceneIndex::NextTypeSlot() {
    // One count for the whole process, so a type has the same slot in every scene's index.
    static size_t next = 0;
    return next++;
}

const std::vector<GameObject*>& SceneIndex::Named(std::string_view name) const {
    auto found = byName.find(name);
    return found == byName.end() ? kNone : found->second;
}

const std::vector<GameObject*>& SceneIndex::Tagged(std::string_view tag) const {
    auto found = byTag.find(tag);
    return found == byTag.end() ? kNone : found->second;
}

const std::vector<SceneIndex::TypeHit>& SceneIndex::Hits(size_t slot, TypeMatch match) {
    // Slots depend on which types were searched first anywhere, so this index may have gaps: slot
    // 5 in a list of 2 grows it to 6, with the unsearched ones null.
    if (slot >= types.size()) types.resize(slot + 1);
    if (!types[slot]) {
        auto list = std::make_unique<TypeList>(TypeList{match, {}});
        for (GameObject* object : active)
            for (const auto& component : object->Components())
                InsertHits(*list, *object, *component);
        // From here on, objects and components that come or go also update this list.
        builtTypes.push_back(list.get());
        types[slot] = std::move(list);
    }
    return types[slot]->hits;
}

void SceneIndex::Sync(GameObject& object) {
    const bool wanted = object.hierarchyActive && object.IsAlive();
    // Repeated calls change nothing, so an object is never entered twice.
    if (wanted == object.searchable) return;
    if (wanted)
        Enter(object);
    else
        Leave(object);
}

void SceneIndex::Remove(GameObject& object) {
    if (object.searchable) Leave(object);
}

void SceneIndex::Enter(GameObject& object) {
    object.searchable = true;
    InsertOrdered(active, object);
    InsertKeyed(byName, object.name(), object);
    InsertKeyed(byTag, object.tag(), object);
    for (TypeList* list : builtTypes)
        for (const auto& component : object.Components()) InsertHits(*list, object, *component);
}

void SceneIndex::Leave(GameObject& object) {
    object.searchable = false;
    EraseOrdered(active, object);
    EraseKeyed(byName, object.name(), object);
    EraseKeyed(byTag, object.tag(), object);
    // Sequence 0 sorts no later than any of the object's hits, so the search lands on its first
    // one. For order 4 among hits of orders 2, 4, 4, 7 it starts at the second, and the loop below
    // stops at 7.
    const TypeHit probe{object.SceneOrder(), 0, nullptr, nullptr};
    for (TypeList* list : builtTypes) {
        auto from = std::lower_bound(list->hits.begin(), list->hits.end(), probe, HitBefore);
        auto to = from;
        while (to != list->hits.end() && to->order == probe.order) ++to;
        list->hits.erase(from, to);
    }
}

void SceneIndex::NameChanging(GameObject& object, std::string_view newName) {
    if (!object.searchable) return;
    // The object must still have its old name here, as that is the key it is filed under.
    EraseKeyed(byName, object.name(), object);
    InsertKeyed(byName, std::string(newName), object);
}

void SceneIndex::TagChanging(GameObject& object, std::string_view newTag) {
    if (!object.searchable) return;
    EraseKeyed(byTag, object.tag(), object);
    InsertKeyed(byTag, std::string(newTag), object);
}

void SceneIndex::ComponentAdded(Component& component) {
    GameObject& object = component.gameObject();
    if (!object.searchable) return;
    for (TypeList* list : builtTypes) InsertHits(*list, object, component);
}

void SceneIndex::ComponentRemoved(Component& component) {
    GameObject& object = component.gameObject();
    if (!object.searchable) return;
    // Order and sequence together lead straight to this component's hit, if the type's list has
    // one.
    const TypeHit probe{object.SceneOrder(), component.Sequence(), nullptr, nullptr};
    for (TypeList* list : builtTypes) {
        auto at = std::lower_bound(list->hits.begin(), list->hits.end(), probe, HitBefore);
        if (at != list->hits.end() && at->component == &component) list->hits.erase(at);
    }
}

void SceneIndex::InsertKeyed(ByKey& map, const std::string& key, GameObject& object) {
    auto found = map.find(key);
    if (found == map.end()) found = map.emplace(key, std::vector<GameObject*>{}).first;
    InsertOrdered(found->second, object);
}

void SceneIndex::EraseKeyed(ByKey& map, std::string_view key, GameObject& object) {
    auto found = map.find(key);
    if (found == map.end()) return;
    EraseOrdered(found->second, object);
    // Names and tags no longer in use leave no empty lists behind. This also ends the life of a
    // list returned earlier for that key, so callers must not keep it across changes.
    if (found->second.empty()) map.erase(found);
}

void SceneIndex::InsertHits(TypeList& list, GameObject& object, Component& component) {
    // A component already destroyed is kept out, even when its object is being entered.
    if (!component.IsAlive()) return;
    void* typed = list.match(component);
    if (!typed) return;
    const TypeHit hit{object.SceneOrder(), component.Sequence(), &component, typed};
    if (list.hits.empty() || HitBefore(list.hits.back(), hit)) {
        list.hits.push_back(hit);
        return;
    }
    // Needed when a component is added to an object that has later objects' hits after it.
    list.hits.insert(std::upper_bound(list.hits.begin(), list.hits.end(), hit, HitBefore), hit);
}
