#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

Scene::Scene(std::string name) : sceneName(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (object && !object->transform().parent()) roots.push_back(object.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->sceneSlot = objects.size();
    object->owningScene = this;
    objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    const size_t slot = object->sceneSlot;
    if (slot >= objects.size() || objects[slot].get() != object) return nullptr;
    holes = true;
    return std::move(objects[slot]);
}

void Scene::Compact() {
    if (!holes) return;
    std::erase(objects, nullptr);
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->sceneSlot = i;
    holes = false;
}
