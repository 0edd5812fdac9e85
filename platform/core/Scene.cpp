#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

Scene::Scene(std::string name) : sceneName(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    auto found = std::find_if(objects.begin(), objects.end(),
                              [object](const auto& owned) { return owned.get() == object; });
    if (found == objects.end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*found);
    objects.erase(found);
    return taken;
}
