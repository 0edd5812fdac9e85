/*
 * Keeps a scene's objects in owning slots that don't shift when one is taken out: the emptied slot
 * stays as a hole until compaction closes the gaps and renumbers what follows. An object carries
 * its slot, for direct lookup, and a join order from a counter, by which the index sorts.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/core/GameObject.h"

namespace {
std::atomic<uint64_t> scenesMade{0};
}  // namespace

Scene::Scene(std::string name) : sceneName(std::move(name)), serialNumber(++scenesMade) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (object && !object->transform().parent()) roots.push_back(object.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->sceneSlot = objects.size();
    object->sceneOrder = ++joined;
    object->owningScene = this;
    GameObject& added = *object;
    objects.push_back(std::move(object));
    // Comes last: the index sorts by the order set above.
    index.Sync(added);
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    const size_t slot = object->sceneSlot;
    // The pointer is compared too, since a slot number alone could match another object here.
    if (slot >= objects.size() || objects[slot].get() != object) return nullptr;
    index.Remove(*object);
    firstHole = std::min(firstHole, slot);
    return std::move(objects[slot]);
}

void Scene::Compact() {
    if (firstHole >= objects.size()) return;
    // Short-lived objects (shots, effects) sit at the end: only the tail moves.
    const auto from = objects.begin() + static_cast<std::ptrdiff_t>(firstHole);
    objects.erase(std::remove(from, objects.end(), nullptr), objects.end());
    // With A, hole, C, hole, E the first hole is 1: C gets slot 1, E slot 2, and A keeps 0.
    for (size_t i = firstHole; i < objects.size(); ++i) objects[i]->sceneSlot = i;
    firstHole = SIZE_MAX;
}
