/*
 * Reads the settings JSON over a set of defaults, writes it back out, and puts the key bindings
 * into an InputMap. Parse builds its defaults from the same map it checks names against, lays the
 * file's values over them and hands the result to the caller as its last step. Faults in the
 * file's structure end the parse, while a fault in a single binding is noted and the reading goes
 * on. The kSlots table drives the reading, merging, writing and applying of keys, so these steps
 * agree on the four key members.
 */
#include "desktop/DesktopSettings.h"

#include <set>

#include "platform/core/JsonFile.h"

namespace {

// The inputs a player of the desktop build moves between keys.
const char* const kRebindable[] = {"Forward",
                                   "Back",
                                   "Left",
                                   "Right",
                                   "Jump",
                                   "Crouch",
                                   "Reload",
                                   "Fire",
                                   "Zoom",
                                   "Pause",
                                   "Switch Weapon",
                                   "Select Next Weapon",
                                   "Select Previous Weapon",
                                   "Select Weapon 1",
                                   "Select Weapon 2",
                                   "Select Weapon 3",
                                   "Select Weapon 4"};

// The key the menus read as their back key, which the Controls screen takes as cancel.
constexpr std::string_view kBackKey = "escape";

// Ties a JSON member name to the string in KeyBinding and the key code in InputAxisConfig it
// stands for. The functions below loop over these rows through the member pointers, so a new kind
// of key needs a row here rather than a branch in each of them.
struct KeySlot {
    const char* member;
    std::string KeyBinding::*binding;
    KeyCode InputAxisConfig::*config;
};
const KeySlot kSlots[] = {
    {"positive", &KeyBinding::positive, &InputAxisConfig::positive},
    {"negative", &KeyBinding::negative, &InputAxisConfig::negative},
    {"altPositive", &KeyBinding::altPositive, &InputAxisConfig::altPositive},
    {"altNegative", &KeyBinding::altNegative, &InputAxisConfig::altNegative},
};

// A missing member counts as success and leaves `out` alone, which is how a default survives. On
// failure `out` is untouched too, and `error` names the member.
bool ReadNumber(const nlohmann::json& root, const char* member, float lo, float hi, float& out,
                std::string& error) {
    auto found = root.find(member);
    if (found == root.end()) return true;
    if (!found->is_number()) {
        error = std::string(member) + ": a number is expected";
        return false;
    }
    // Checked as a double: a value beyond a float's range must not be narrowed first.
    const double value = found->get<double>();
    // Written as a negated "in range" test so that a NaN, for which both comparisons are false,
    // would be refused as well.
    if (!(value >= lo && value <= hi)) {
        error = std::string(member) + ": " + found->dump() + " is outside " + std::to_string(lo) +
                " .. " + std::to_string(hi);
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Checks and copies the keys of one input. The members are stored as they are read, so after a
// failure `out` may hold some of them and the caller must drop it.
bool ReadBinding(const std::string& input, const nlohmann::json& keys, KeyBinding& out,
                 std::string& error) {
    const std::string path = "bindings." + input;
    if (!keys.is_object()) {
        error = path + ": an object of keys is expected";
        return false;
    }
    out.input = input;
    for (const auto& [member, value] : keys.items()) {
        const KeySlot* slot = nullptr;
        for (const KeySlot& s : kSlots)
            if (member == s.member) slot = &s;
        if (!slot) {
            error = path + "." + member + ": unknown member";
            return false;
        }
        if (!value.is_string()) {
            error = path + "." + member + ": a key name is expected";
            return false;
        }
        const std::string key = value.get<std::string>();
        // An empty name skips the lookup and is stored as it is; it counts as a member the file
        // gave, not as an unknown key.
        if (!key.empty() && !KeyCodeFromName(key)) {
            error = path + "." + member + ": unknown key '" + key + "'";
            return false;
        }
        if (key == kBackKey && input != "Pause") {
            error = path + "." + member + ": '" + key + "' is kept for Pause and going back";
            return false;
        }
        out.*(slot->binding) = key;
    }
    return true;
}

// Replaces the keys the file names, keeping the defaults of the others.
void Rebind(std::vector<KeyBinding>& bindings, KeyBinding binding, const nlohmann::json& keys) {
    // What counts is whether the file has the member, not whether its key is empty. With defaults
    // of positive "a" and altPositive "left", a file giving just positive "q" ends with "q" and
    // "left".
    for (KeyBinding& existing : bindings) {
        if (existing.input != binding.input) continue;
        for (const KeySlot& slot : kSlots)
            if (keys.contains(slot.member)) existing.*(slot.binding) = binding.*(slot.binding);
        return;
    }
    // Reached for an input the map knows but Defaults made no entry for, such as one outside
    // kRebindable. It starts with the file's keys alone, its other slots empty.
    bindings.push_back(std::move(binding));
}

// The pad's buttons by the names a game controller gives them, with their default inputs.
const std::pair<const char*, const char*> kPadDefaults[] = {
    {"a", "Jump"},
    {"b", "Crouch"},
    {"x", "Reload"},
    {"y", "Switch Weapon"},
    {"back", "Pause"},
    {"start", "Pause"},
    {"leftshoulder", "Select Previous Weapon"},
    {"rightshoulder", "Select Next Weapon"},
};

// The table of default inputs doubles as the list of valid button names, so a button needs a row
// there before a settings file can bind it.
bool IsPadButton(const std::string& name) {
    for (const auto& [button, input] : kPadDefaults)
        if (name == button) return true;
    return false;
}

}  // namespace

DesktopSettings DesktopSettings::Defaults(const InputMap& map) {
    DesktopSettings settings;
    for (const char* name : kRebindable) {
        const InputAxisConfig* config = map.Find(name);
        // An input the map lacks gets no binding, so the result can hold fewer entries than
        // kRebindable.
        if (!config) continue;
        KeyBinding binding{name, {}, {}, {}, {}};
        for (const KeySlot& slot : kSlots)
            binding.*(slot.binding) = std::string(KeyCodeName(config->*(slot.config)));
        settings.bindings.push_back(std::move(binding));
    }
    // The same goes for the pad: a button whose default input is not in the map is left without an
    // entry.
    for (const auto& [button, input] : kPadDefaults)
        if (map.Find(input)) settings.padBindings[button] = input;
    return settings;
}

// Works on a local copy, so on a false return `out` still has its earlier contents. A true return
// can still come with entries in bindingProblems, which the caller has to look at separately.
bool DesktopSettings::Parse(std::string_view text, const InputMap& map, DesktopSettings& out,
                            std::string& error) {
    const JsonResult parsed = JsonFile::Parse(text, "settings.json");
    if (!parsed) {
        error = "not JSON: " + parsed.Error();
        return false;
    }
    const nlohmann::json& root = parsed.Document();
    if (!root.is_object()) {
        error = "a JSON object is expected";
        return false;
    }
    static const std::set<std::string> known = {"mouseSensitivity", "invertLook", "musicVolume",
                                                "effectsVolume",    "bindings",   "padBindings"};
    // Unknown members are refused before any value is read, so a misspelt name is reported instead
    // of quietly leaving its default in force.
    for (const auto& [member, value] : root.items())
        if (!known.count(member)) {
            error = member + ": unknown member";
            return false;
        }
    DesktopSettings read = Defaults(map);
    // The chain stops at the first failure, so `error` describes the first bad number in this
    // order.
    if (!ReadNumber(root, "mouseSensitivity", 0.05f, 20, read.mouseSensitivity, error) ||
        !ReadNumber(root, "musicVolume", 0, 1, read.musicVolume, error) ||
        !ReadNumber(root, "effectsVolume", 0, 1, read.effectsVolume, error))
        return false;
    if (auto invert = root.find("invertLook"); invert != root.end()) {
        if (!invert->is_boolean()) {
            error = "invertLook: true or false is expected";
            return false;
        }
        read.invertLook = invert->get<bool>();
    }
    if (auto bindings = root.find("bindings"); bindings != root.end()) {
        if (!bindings->is_object()) {
            error = "bindings: an object is expected";
            return false;
        }
        for (const auto& [input, keys] : bindings->items()) {
            // One bad binding costs only that input its keys: it keeps the defaults.
            std::string problem;
            // Made anew for each input, so keys stored before a failure in ReadBinding can't carry
            // over into the next input.
            KeyBinding binding;
            if (!map.Find(input)) {
                problem = "bindings." + input + ": no input of that name in input.json";
            } else if (ReadBinding(input, keys, binding, problem)) {
                Rebind(read.bindings, binding, keys);
                continue;
            }
            read.bindingProblems.push_back(problem);
        }
    }
    if (auto pad = root.find("padBindings"); pad != root.end()) {
        if (!pad->is_object()) {
            error = "padBindings: an object is expected";
            return false;
        }
        for (const auto& [button, input] : pad->items()) {
            const std::string path = "padBindings." + button;
            if (!IsPadButton(button)) {
                // The type is tested before the value is taken, since get<std::string>() throws on
                // anything but a string. An empty string passes without a lookup and replaces the
                // button's default.
                read.bindingProblems.push_back(path + ": no pad button of that name");
            } else if (!input.is_string() ||
                       (!input.get<std::string>().empty() && !map.Find(input.get<std::string>()))) {
                read.bindingProblems.push_back(path + ": " + input.dump() +
                                               " is not an input of input.json");
            } else {
                read.padBindings[button] = input.get<std::string>();
            }
        }
    }
    // From here nothing can fail; the finished settings replace the caller's in one move.
    out = std::move(read);
    return true;
}

// Uses ordered_json because it keeps the order of insertion, where the plain json type would sort
// the members by name. bindingProblems is left out: it describes one reading of a file and is not
// a setting.
std::string DesktopSettings::ToJson() const {
    nlohmann::ordered_json root;
    root["mouseSensitivity"] = mouseSensitivity;
    root["invertLook"] = invertLook;
    root["musicVolume"] = musicVolume;
    root["effectsVolume"] = effectsVolume;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const KeyBinding& binding : bindings) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        for (const KeySlot& slot : kSlots)
            if (!(binding.*(slot.binding)).empty()) entry[slot.member] = binding.*(slot.binding);
        // An input with no keys at all is still written, as an empty object, which ReadBinding
        // accepts.
        keys[binding.input] = entry;
    }
    root["bindings"] = keys;
    nlohmann::ordered_json pad = nlohmann::ordered_json::object();
    for (const auto& [button, input] : padBindings) pad[button] = input;
    root["padBindings"] = pad;
    return root.dump(2) + "\n";
}

// Changes the key codes of the map in place; the pad bindings, the volumes and the mouse settings
// are not part of it.
void DesktopSettings::ApplyTo(InputMap& map) const {
    for (const KeyBinding& binding : bindings) {
        for (InputAxisConfig& config : map.inputs) {
            // The search goes on after a match, so if several entries of the map share the name,
            // each of them gets the keys.
            if (config.name != binding.input) continue;
            for (const KeySlot& slot : kSlots) {
                const std::string& key = binding.*(slot.binding);
                // A name that gives no key code leaves the map's code for that slot as it was.
                if (auto code = KeyCodeFromName(key)) config.*(slot.config) = *code;
            }
        }
    }
}
