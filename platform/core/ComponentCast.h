#pragma once
// ComponentCast<T>(component): the component seen as a T, or null when it is not one, as
// dynamic_cast answers, but without a walk of the class hierarchy in the common case.
// Where a T sits inside an object depends only on the object's most-derived class, so the
// answer for each (most-derived class, T) pair is worked out once with dynamic_cast and
// remembered as an offset in a small table per T, keyed by the class's type_info.
// The engine runs on one thread: the tables are not guarded.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace component_cast_detail {

inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr int kSlotBits = 5;

struct CastSlot {
    const std::type_info* from = nullptr;
    std::ptrdiff_t offset = kNotA;
};

template <class T>
inline CastSlot castSlots[1 << kSlotBits];

inline size_t SlotOf(const std::type_info* type) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                               (64 - kSlotBits));
}

}  // namespace component_cast_detail

template <class T, class From>
T* ComponentCast(From* object) {
    using namespace component_cast_detail;
    if (!object) return nullptr;
    const std::type_info* type = &typeid(*object);
    CastSlot& slot = castSlots<T>[SlotOf(type)];
    char* base = reinterpret_cast<char*>(object);
    if (slot.from != type) {
        T* cast = dynamic_cast<T*>(object);
        slot = {type, cast ? reinterpret_cast<char*>(cast) - base : kNotA};
        return cast;
    }
    return slot.offset == kNotA ? nullptr : reinterpret_cast<T*>(base + slot.offset);
}
