#pragma once
// Component: a piece of behaviour or data attached to one game object. It lives and
// dies with its object; its transform and object are always reachable from it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

class Component : public Object {
    friend class GameObject;
    friend class Engine;

public:
    COMPONENT(Component)
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    std::string LogName() const override;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    // Calls the named no-argument operation on every component of this object that has it.
    void SendMessage(std::string_view operation) const;

    // Creation order across the engine; ties in execution order run in this order.
    uint64_t Sequence() const { return sequence; }

protected:
    bool Attached() const { return owner != nullptr; }
    // Lifecycle entry points the engine drives (Behaviour routes them to its hooks).
    virtual void EngineAwake() {}
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    virtual void EngineDestroy() {}

private:
    GameObject* owner = nullptr;
    uint64_t sequence = 0;
    bool awoken = false;
};
