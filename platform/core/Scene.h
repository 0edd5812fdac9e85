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
    // Every object of the scene, in creation order (slots of objects destroyed this
    // frame are empty until the frame ends).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

private:
    void Add(std::unique_ptr<GameObject> object);
    // Takes an object out, leaving its slot empty until Compact.
    std::unique_ptr<GameObject> Take(GameObject* object);
    void Compact();

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> objects;
    bool holes = false;
};
