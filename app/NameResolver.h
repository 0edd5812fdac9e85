#pragma once
// NameResolver: how scripts name things. An object NAME is a scene object's name, or
// `TYPE.FIELD` (the object a field of the first active TYPE refers to), `TYPE.FIELD[I]`
// (an entry of a list field), or `TYPE@OBJECT.FIELD` (the component on a named object).
// A component is `TYPE` (the first active one) or `TYPE@OBJECT`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

class Component;
class GameObject;

class NameResolver {
public:
    // The object, active or not (an active one wins a name clash); null with `error` set.
    static GameObject* Object(std::string_view name, std::string& error);
    // The component `TYPE` or `TYPE@OBJECT`; null with `error` set.
    static Component* ComponentNamed(std::string_view reference, std::string& error);
    // The values of `TYPE.FIELD` / `TYPE@OBJECT.FIELD` (one for a plain field); false with
    // `error` set.
    static bool FieldValues(std::string_view reference, std::vector<Value>& values, bool& isList,
                            std::string& error);
    // The values of `FIELD` or `FIELD[I]` of one component; false with `error` set (naming
    // `reference`, the whole name as written).
    static bool ReadField(const Component& component, std::string_view field,
                          std::string_view reference, std::vector<Value>& values, bool& isList,
                          std::string& error);
    // The object a reference value points at (a component counts as its object), or null.
    static GameObject* AsObject(const Value& value);

private:
    static GameObject* ObjectByName(std::string_view name);
};
