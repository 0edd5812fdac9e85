/*
 * Turns the names written in scripts into live objects, components and field values. Object tries
 * the text as a scene object's name first and falls back to FieldValues, which cuts off the field,
 * finds the component through ComponentNamed and reads it with ReadField. Nothing is cached, so
 * each call reflects the scenes as they are at that moment and a caller should resolve again after
 * a frame has run.
 */
#include "app/NameResolver.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace {

// Splits "FIELD[I]" into the field and the index (-1 without one); false when malformed.
bool SplitIndex(std::string_view field, std::string_view& name, int& index) {
    // Set before the early return, so -1 tells the caller that no entry was asked for. With
    // "items[2]" the bracket is at 5, the name becomes "items" and the digits "2". The number must
    // fill the brackets completely: "[]", "[2x]" and "[-1]" all count as malformed.
    index = -1;
    name = field;
    const size_t open = field.find('[');
    if (open == std::string_view::npos) return true;
    if (field.back() != ']') return false;
    name = field.substr(0, open);
    const std::string_view digits = field.substr(open + 1, field.size() - open - 2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return error == std::errc() && end == digits.data() + digits.size() && index >= 0;
}

}  // namespace

// A value that holds no reference, or an empty one, gives null just like a reference to something
// that is neither an object nor a component.
GameObject* NameResolver::AsObject(const Value& value) {
    const Ref<::Object>* ref = std::get_if<Ref<::Object>>(&value);
    if (!ref || !*ref) return nullptr;
    ::Object* target = ref->Get();
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
    return nullptr;
}

// Searches the active scene, then the persistent one, and returns at the first active match. The
// first inactive match is only remembered, so an active object in the persistent scene still beats
// an inactive one of the same name in the active scene.
GameObject* NameResolver::ObjectByName(std::string_view name) {
    Engine& engine = Engine::Current();
    GameObject* inactive = nullptr;
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            if (!object || !object->IsAlive() || object->name() != name) continue;
            if (object->activeInHierarchy()) return object.get();
            if (!inactive) inactive = object.get();
        }
    }
    return inactive;
}

Component* NameResolver::ComponentNamed(std::string_view reference, std::string& error) {
    const size_t at = reference.find('@');
    // Without an '@' the position is npos and substr takes the whole text as the type.
    const std::string_view type = reference.substr(0, at);
    if (at != std::string_view::npos) {
        GameObject* object = ObjectByName(reference.substr(at + 1));
        if (!object) {
            error = "no object named '" + std::string(reference.substr(at + 1)) + "'";
            return nullptr;
        }
        if (Component* found = object->GetComponentByTypeName(type)) return found;
        error = "'" + object->name() + "' has no " + std::string(type);
        return nullptr;
    }
    // Without an object name only active objects are searched, whereas the '@' form above also
    // reaches a component on an inactive object.
    for (GameObject* object : ActiveObjectsForSearch())
        if (Component* found = object->GetComponentByTypeName(type)) return found;
    error = "no active " + std::string(type);
    return nullptr;
}

bool NameResolver::FieldValues(std::string_view reference, std::vector<Value>& values, bool& isList,
                               std::string& error) {
    const size_t dot = reference.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == reference.size()) {
        error = "'" + std::string(reference) + "' is not TYPE.FIELD";
        return false;
    }
    Component* component = ComponentNamed(reference.substr(0, dot), error);
    if (!component) return false;
    return ReadField(*component, reference.substr(dot + 1), reference, values, isList, error);
}

bool NameResolver::ReadField(const Component& component, std::string_view fieldText,
                             std::string_view reference, std::vector<Value>& values, bool& isList,
                             std::string& error) {
    std::string_view field;
    int index = -1;
    if (!SplitIndex(fieldText, field, index)) {
        error = "malformed index in '" + std::string(reference) + "'";
        return false;
    }
    const FieldInfo* info = component.GetType().FindField(field);
    if (!info) {
        error = component.GetType().name + " has no field '" + std::string(field) + "'";
        return false;
    }
    values = info->read(component);
    isList = info->isList;
    if (index >= 0) {
        if (!info->isList || index >= static_cast<int>(values.size())) {
            error = "'" + std::string(reference) + "' is outside the list (" +
                    std::to_string(values.size()) + " entries)";
            return false;
        }
        // The braces copy the entry before the assignment replaces the vector it comes from. The
        // result then counts as a plain value, which lets Object accept an indexed entry.
        values = {values[index]};
        isList = false;
    }
    return true;
}

GameObject* NameResolver::Object(std::string_view name, std::string& error) {
    // The whole text is tried as a name first, so an object whose own name contains a dot is found
    // before the text is read as TYPE.FIELD.
    if (GameObject* object = ObjectByName(name)) return object;
    if (name.find('.') == std::string_view::npos) {
        error = "no object named '" + std::string(name) + "'";
        return nullptr;
    }
    std::vector<Value> values;
    bool isList = false;
    if (!FieldValues(name, values, isList, error)) return nullptr;
    if (isList || values.size() != 1) {
        error = "'" + std::string(name) + "' is a list; name an entry with [I]";
        return nullptr;
    }
    if (GameObject* object = AsObject(values[0])) return object;
    error = "'" + std::string(name) + "' refers to no object";
    return nullptr;
}
