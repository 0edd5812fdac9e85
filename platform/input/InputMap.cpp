/*
 * Turns the JSON input list into an InputMap, refusing the whole map at the first problem. Load
 * and Parse differ only in where the text comes from; both hand the root node to FromJson, which
 * walks the entries and passes each member to ReadMember. The helpers below report failure as a
 * message string, where empty means success, and FromJson turns such a message back into a failed
 * result.
 */
#include "platform/input/InputMap.h"

#include <set>

namespace {

using Failure = JsonExpected<InputMap>;

// An empty string is accepted and leaves the key unbound, as if the member were absent; a name
// KeyCodeFromName does not know is an error described at the member's own node.
JsonExpected<KeyCode> ReadKey(const JsonNode& entry, std::string_view member) {
    auto node = entry.Member(member);
    if (!node) return JsonExpected<KeyCode>::Failure(node.Error());
    auto name = node->String();
    if (!name) return JsonExpected<KeyCode>::Failure(name.Error());
    if (name->empty()) return KeyCode::None;
    if (auto key = KeyCodeFromName(*name)) return *key;
    return JsonExpected<KeyCode>::Failure(node->Describe("unknown key name \"" + *name + "\""));
}

// Zero passes. For the direction of an axis there is "invert", so a negative sensitivity is
// refused rather than taken as a flip.
JsonExpected<float> ReadNonNegative(const JsonNode& entry, std::string_view member) {
    auto node = entry.Member(member);
    if (!node) return JsonExpected<float>::Failure(node.Error());
    auto number = node->Number();
    if (!number) return JsonExpected<float>::Failure(number.Error());
    if (*number < 0) return JsonExpected<float>::Failure(node->Describe("must not be negative"));
    return static_cast<float>(*number);
}

// Stores a successful read; returns the message of a failed one (empty on success).
template <class T, class Field>
std::string Store(JsonExpected<T> read, Field& field) {
    // On failure the field keeps its earlier value, but the caller drops the whole entry anyway.
    if (!read) return read.Error();
    field = static_cast<Field>(*read);
    return {};
}

std::string ReadType(const JsonNode& entry, InputAxisConfig& out) {
    auto text = entry.StringAt("type");
    if (!text) return text.Error();
    if (*text == "keys") {
        out.type = InputAxisType::Keys;
    } else if (*text == "mouse") {
        out.type = InputAxisType::Mouse;
    } else {
        // Dereferencing the member without a check relies on StringAt having just read it
        // successfully.
        return (*entry.Member("type"))
            .Describe("unknown type \"" + *text + "\" (expected \"keys\" or \"mouse\")");
    }
    return {};
}

// Accepted whatever the entry's type is, since members may come before "type"; the value is used
// only when the type is Mouse.
std::string ReadMouseAxis(const JsonNode& entry, InputAxisConfig& out) {
    auto text = entry.StringAt("axis");
    if (!text) return text.Error();
    if (*text == "x") {
        out.mouseAxis = MouseAxis::X;
    } else if (*text == "y") {
        out.mouseAxis = MouseAxis::Y;
    } else if (*text == "wheel") {
        out.mouseAxis = MouseAxis::Wheel;
    } else {
        return (*entry.Member("axis"))
            .Describe("unknown mouse axis \"" + *text + "\" (expected x, y or wheel)");
    }
    return {};
}

// Reads one member into the entry; an empty string on success, else the message.
std::string ReadMember(const JsonNode& entry, const std::string& key, InputAxisConfig& out) {
    // The key comes from the entry's own member list, so the reads below find it present. Members
    // left out of the JSON are not visited and keep the defaults of InputAxisConfig.
    if (key == "name") return Store(entry.StringAt(key), out.name);
    if (key == "positive") return Store(ReadKey(entry, key), out.positive);
    if (key == "negative") return Store(ReadKey(entry, key), out.negative);
    if (key == "altPositive") return Store(ReadKey(entry, key), out.altPositive);
    if (key == "altNegative") return Store(ReadKey(entry, key), out.altNegative);
    if (key == "gravity") return Store(ReadNonNegative(entry, key), out.gravity);
    if (key == "sensitivity") return Store(ReadNonNegative(entry, key), out.sensitivity);
    if (key == "dead") return Store(ReadNonNegative(entry, key), out.dead);
    if (key == "snap") return Store(entry.BoolAt(key), out.snap);
    if (key == "invert") return Store(entry.BoolAt(key), out.invert);
    if (key == "type") return ReadType(entry, out);
    if (key == "axis") return ReadMouseAxis(entry, out);
    // Refusing unknown members makes a misspelling such as "gravty" an error instead of a silently
    // used default.
    return (*entry.Member(key)).Describe("unknown member \"" + key + "\"");
}

}  // namespace

// Linear search; the pointer refers into inputs and stops being valid when that vector is changed
// or the map goes away.
const InputAxisConfig* InputMap::Find(std::string_view name) const {
    for (const InputAxisConfig& input : inputs)
        if (input.name == name) return &input;
    return nullptr;
}

JsonExpected<InputMap> InputMap::Load(const std::filesystem::path& file) {
    const JsonResult parsed = JsonFile::Load(file);
    if (!parsed) return Failure::Failure(parsed.Error());
    return FromJson(parsed.Root());
}

JsonExpected<InputMap> InputMap::Parse(std::string_view text, std::string_view nameForMessages) {
    const JsonResult parsed = JsonFile::Parse(text, nameForMessages);
    if (!parsed) return Failure::Failure(parsed.Error());
    return FromJson(parsed.Root());
}

// Builds the map locally and returns it only after the last entry has passed, so a caller gets
// either a complete map or an error. An empty list gives an empty map.
JsonExpected<InputMap> InputMap::FromJson(const JsonNode& root) {
    auto list = root.Member("inputs");
    if (!list) return Failure::Failure(list.Error());
    auto entries = list->Elements();
    if (!entries) return Failure::Failure(entries.Error());
    InputMap map;
    std::set<std::string, std::less<>> names;
    for (const JsonNode& entry : *entries) {
        auto members = entry.Members();
        if (!members) return Failure::Failure(members.Error());
        // Checked before the members are read, so an absent name gets its own message; a name that
        // is present but empty is caught after the loop.
        if (!entry.Has("name")) return Failure::Failure(entry.Describe("missing member \"name\""));
        InputAxisConfig config;
        for (const auto& [key, value] : *members) {
            std::string problem = ReadMember(entry, key, config);
            if (!problem.empty()) return Failure::Failure(std::move(problem));
        }
        if (config.name.empty()) return Failure::Failure(entry.Describe("empty name"));
        // InputSystem looks entries up by name, so a second entry with the same name could not be
        // reached. The set holds its own copy, which lets config be moved below.
        if (!names.insert(config.name).second)
            return Failure::Failure(entry.Describe("duplicate name \"" + config.name + "\""));
        map.inputs.push_back(std::move(config));
    }
    return map;
}
