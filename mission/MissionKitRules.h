#pragma once
// MissionKitRules: puts the game's rules into the kits' steps. A kit offers one creation
// hook per component type; several rules of the game may need the same type (the weapon's
// hit step and its per-frame rules both live on FpsWeapon), so the game registers each
// rule here under a name and one creation hook per type runs all of them, in the order
// they were first added. Registering a name again replaces that rule, so installing twice
// is harmless. Rules are per engine, like the kits' hooks, and must be in place before
// the scene's kit components are created (prefab-spawned ones included).
#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

class MissionKitRules : public EngineModule {
public:
    static MissionKitRules& Current() { return Engine::Current().Module<MissionKitRules>(); }

    // Adds (or replaces) the rule `name` run on every new T of the kit whose hooks module
    // is Hooks (FpsKitHooks or TacticalKitHooks).
    template <class Hooks, class T>
    void Add(const std::string& name, std::function<void(T&)> rule) {
        auto& list = rules[std::type_index(typeid(T))];
        auto erased = [rule = std::move(rule)](Component& c) { rule(static_cast<T&>(c)); };
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const auto& entry) { return entry.first == name; });
        if (same != list.end()) {
            same->second = std::move(erased);
        } else {
            list.emplace_back(name, std::move(erased));
        }
        Hooks::Current().template OnCreated<T>([](T& component) {
            MissionKitRules::Current().Run(std::type_index(typeid(T)), component);
        });
    }
    // Names of the rules in force for T, in the order they run.
    template <class T>
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        if (auto found = rules.find(std::type_index(typeid(T))); found != rules.end())
            for (const auto& [name, fill] : found->second) out.push_back(name);
        return out;
    }

private:
    void Run(std::type_index type, Component& component) const {
        if (auto found = rules.find(type); found != rules.end())
            for (const auto& [name, fill] : found->second) fill(component);
    }

    std::unordered_map<std::type_index,
                       std::vector<std::pair<std::string, std::function<void(Component&)>>>>
        rules;
};
