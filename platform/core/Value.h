#pragma once
// Value: an argument or field value passed by name (bound operations, event lists,
// scripts): nothing, int, float, bool, text or an object reference.
#include <string>
#include <variant>

#include "platform/core/Ref.h"

class Object;

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

// "int", "float", ... for messages.
const char* ValueKindName(const Value& value);
// A readable rendering ("3", "0.5", "true", "\"text\"", "'Player'", "null").
std::string ValueToString(const Value& value);

// Builds a Value from a literal, a number, a flag, text or an object (pointer or Ref).
inline Value MakeValue(const char* text) {
    return std::string(text);
}
inline Value MakeValue(std::string text) {
    return text;
}
inline Value MakeValue(int v) {
    return v;
}
inline Value MakeValue(float v) {
    return v;
}
inline Value MakeValue(double v) {
    return static_cast<float>(v);
}
inline Value MakeValue(bool v) {
    return v;
}
inline Value MakeValue(const Value& v) {
    return v;
}
template <class T>
Value MakeValue(const Ref<T>& ref) {
    return Ref<Object>(ref.Get());
}
template <class T>
Value MakeValue(T* object) {
    return Ref<Object>(object);
}
