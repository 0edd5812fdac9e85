#pragma once
// Scene: owns its game objects. The engine shows one scene at a time, plus the
// persistent objects kept across loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneIndex.h"

class GameObject;

class Scene {
    friend class Engine;
    friend class GameObject;

public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return sceneName; }
    // Unique per scene made in this process: tells a scene loaded again from the one before.
    uint64_t serial() const { return serialNumber; }
    // Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene, in creation order (slots of objects destroyed this
    // frame are empty until the frame ends).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    // The active objects by name, tag and component type, for searches.
    SceneIndex& Index() { return index; }

private:
    void Add(std::unique_ptr<GameObject> object);
    // Takes an object out, leaving its slot empty until Compact.
    std::unique_ptr<GameObject> Take(GameObject* object);
    void Compact();

    std::string sceneName;
    uint64_t serialNumber;
    std::vector<std::unique_ptr<GameObject>> objects;
    SceneIndex index;
    uint64_t joined = 0;          // objects that joined so far: the next one's order
    size_t firstHole = SIZE_MAX;  // the lowest empty slot, until Compact
};
