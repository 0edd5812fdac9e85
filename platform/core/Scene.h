#pragma once
// Scene: owns its game objects. The engine shows one scene at a time, plus the
// persistent objects kept across loads.
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
    friend class Engine;
    friend class GameObject;

  public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return sceneName; }
    // Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

  private:
    std::unique_ptr<GameObject> Take(GameObject* object);

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> objects;
};
