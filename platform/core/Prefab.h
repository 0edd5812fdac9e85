#pragma once
// Prefab: a named recipe that builds a fresh object (with children and components).
// Instantiate runs it, then wakes the new objects at once.
#include <functional>
#include <string>

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};
