#pragma once
// A behaviour that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

using Journal = std::vector<std::string>;

class Probe : public Behaviour {
    COMPONENT(Probe)
public:
    static void Describe(TypeBuilder<Probe>& t) {
        t.Op("Ping", &Probe::Ping);
        t.Op("Add", &Probe::Add);
        t.Op("Mix", &Probe::Mix);
        t.Op("Target", &Probe::Target);
        t.Field("count", &Probe::count);
        t.Field("friend", &Probe::other);
    }

    // Where every probe writes; each test points it at its own journal.
    static inline Journal* sink = nullptr;
    int count = 0;
    Ref<GameObject> other;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Ping() { Write("Ping"); }
    void Add(int amount) { count += amount; }
    void Mix(int a, float b, bool c, std::string d) {
        Write("Mix " + std::to_string(a) + " " + std::to_string(b) + " " + (c ? "true" : "false") +
              " " + d);
    }
    void Target(Ref<GameObject> target) { Write("Target " + (target ? target->name() : "null")); }

    void Write(const std::string& hook) {
        if (sink) sink->push_back(name() + "." + hook);
    }
};

// Makes an object named `label` with a probe.
inline Probe* MakeProbe(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Probe>();
}

// Only the journal entries of one hook kind (the part after the dot).
inline Journal Only(const Journal& journal, const std::vector<std::string>& hooks) {
    Journal kept;
    for (const auto& entry : journal) {
        const std::string hook = entry.substr(entry.find('.') + 1);
        for (const auto& h : hooks)
            if (hook == h) kept.push_back(entry);
    }
    return kept;
}
