#pragma once
// Ref<T>: a weak handle to an engine object. It reads null once its target is
// destroyed; going through a null Ref raises MissingReferenceError instead of
// touching freed memory.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/SceneError.h"
#include "platform/core/TypeName.h"

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectAnchor {
    Object* object = nullptr;
};

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor(target ? AnchorOf(target) : nullptr), ptr(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : anchor(other.RawAnchor()), ptr(other.RawPointer()) {}

    // The target, or nullptr when empty or destroyed.
    T* Get() const { return Alive() ? ptr : nullptr; }
    // The target; raises MissingReferenceError when empty or destroyed.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return Alive(); }
    bool operator==(std::nullptr_t) const { return !Alive(); }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

    // The same target seen as another type, or empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    const std::shared_ptr<ObjectAnchor>& RawAnchor() const { return anchor; }
    T* RawPointer() const { return ptr; }

private:
    static std::shared_ptr<ObjectAnchor> AnchorOf(T* target);
    bool Alive() const { return anchor && anchor->object; }
    T* Checked() const {
        if (!Alive()) {
            throw MissingReferenceError(std::string("MissingReferenceException: the ") +
                                        std::string(TypeNameOf<T>()) +
                                        (anchor ? " has been destroyed but is still referenced"
                                                : " reference was never assigned"));
        }
        return ptr;
    }

    std::shared_ptr<ObjectAnchor> anchor;
    T* ptr = nullptr;
};

// Ref<T>::AnchorOf is defined in Object.h, which every object type's header includes.
