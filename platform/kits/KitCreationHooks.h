#pragma once
// KitCreationHooks: the class-level creation hooks through which a game puts its rules into
// a kit's components. A kit component runs the hook of its type first thing in its Awake,
// so prefab-spawned instances get the rules too. Each kit has its own registry (a module
// per engine deriving from this one): a fresh engine starts with no rules installed.
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/EngineModule.h"

class KitCreationHooks : public EngineModule {
public:
    // Installs the hook run when a kit component of type T is created (one per type; an
    // empty function removes it).
    template <class T>
    void OnCreated(std::function<void(T&)> hook) {
        if (!hook) {
            created.erase(std::type_index(typeid(T)));
            return;
        }
        created[std::type_index(typeid(T))] = [hook = std::move(hook)](Component& c) {
            hook(static_cast<T&>(c));
        };
    }
    // Runs the creation hook of T on a new component, if one is installed.
    template <class T>
    void RunCreated(T& component) const {
        if (auto found = created.find(std::type_index(typeid(T))); found != created.end())
            found->second(component);
    }

private:
    std::unordered_map<std::type_index, std::function<void(Component&)>> created;
};
