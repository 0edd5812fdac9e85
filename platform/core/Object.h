#pragma once
// Object: the base of everything a scene holds (game objects and their components).
// It carries the identity that Refs follow and the per-type description (TypeInfo)
// through which operations and fields are reached by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

struct TypeInfo;
class GameObject;
class Transform;
struct Prefab;
struct Vector3;
struct Quaternion;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor; }
    // The most-derived registered type of this object.
    virtual const TypeInfo& GetType() const = 0;
    // "GameObject 'Player'" or "SceneUIManager on 'HUD'", for log lines.
    virtual std::string LogName() const = 0;
    // False once destroyed (Refs to it read null from then on).
    bool IsAlive() const { return anchor->object != nullptr; }

    // Destroys a game object or a component at the end of the frame, after `delay`
    // seconds of game time.
    static void Destroy(Object* target, float delay = 0);
    template <class T>
    static void Destroy(const Ref<T>& target, float delay = 0) {
        if (T* t = target.Get()) Destroy(static_cast<Object*>(t), delay);
    }
    // Destroys now: hooks run and Refs read null at once; memory goes at frame end.
    static void DestroyImmediate(Object* target);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* target);
    // Builds a fresh object from a prefab; its Awake and OnEnable run at once.
    static GameObject* Instantiate(const Prefab& prefab);
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // The first / every component of type T on an active object (scene, then persistent).
    template <class T>
    static Ref<T> FindObjectOfType();
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType();

protected:
    // Clears the anchor so every Ref to this object reads null.
    void ReleaseAnchor() { anchor->object = nullptr; }

private:
    std::shared_ptr<ObjectAnchor> anchor;
    uint64_t instanceId;
};

template <class T>
std::shared_ptr<ObjectAnchor> Ref<T>::AnchorOf(T* target) {
    return static_cast<const Object*>(target)->Anchor();
}
