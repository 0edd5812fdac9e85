#pragma once
// Readable class names for messages: the declared component name where there is one.
#include <string>
#include <string_view>
#include <typeinfo>

std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return std::string(T::kTypeName);
    } else {
        return DemangledName(typeid(T));
    }
}
