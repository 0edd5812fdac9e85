/*
 * Samples the InputSource once per frame and answers queries from that sample. InputStep copies
 * keys, mouse and fed axes, clears what counts only once, then advances one InputState per map
 * entry; the getters find that state by name and only read it. SetMap must keep map.inputs,
 * states, analog and byName in step, because they share one index. Virtual axes stand apart from
 * this path: they are written and read directly, without waiting for a step.
 */
#include "platform/input/InputSystem.h"

#include <cmath>

#include "platform/core/ContentDirectory.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/FileCache.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// The map is copied out of the cached result, so later changes through SetMap do not touch the
// cached one. If loading fails, this system starts with an empty map.
InputSystem::InputSystem(Engine&) {
    const std::filesystem::path file = ContentDirectory() / "input.json";
    const auto cached = LoadCached(file, &InputMap::Load);
    UseMap(file, cached ? JsonExpected<InputMap>(**cached)
                        : JsonExpected<InputMap>::Failure(cached.Error()));
}

bool InputSystem::LoadMap(const std::filesystem::path& file) {
    return UseMap(file, InputMap::Load(file));
}

// Shared end of both loading paths. A failure returns before SetMap, so the bindings and states in
// use stay as they were.
bool InputSystem::UseMap(const std::filesystem::path& file, JsonExpected<InputMap> loaded) {
    if (!loaded) {
        Log::Error("Input map not loaded: " + loaded.Error());
        ContentFaults::Report({file, loaded.Error(), "the keys and buttons are not bound"});
        return false;
    }
    SetMap(std::move(loaded).operator*());
    return true;
}

void InputSystem::SetMap(InputMap newMap) {
    map = std::move(newMap);
    // States start from zero, so buttons read as up until the next InputStep. A key held across
    // the change then reads as held but not as pressed, because it has no new down edge.
    states.assign(map.inputs.size(), InputState{});
    byName.clear();
    for (size_t i = 0; i < map.inputs.size(); ++i) byName.emplace(map.inputs[i].name, i);
    analog.assign(map.inputs.size(), 0.0f);
    // A name missing from the new map is logged again, even if it was reported under the old one.
    reported.clear();
    // A new serial makes each InputName look up its slot again; an old slot could point at another
    // entry or past the end.
    mapSerial = ++lastMapSerial;
}

void InputSystem::InputStep() {
    // Edges, movement and wheel are taken and then cleared, so they show in one frame only. Held
    // keys, position and fed axes stay in the source and are read again next frame.
    keyHeld = source.held;
    keyPressed = source.wentDown;
    keyReleased = source.wentUp;
    source.wentDown.reset();
    source.wentUp.reset();
    mouse = source.position;
    mouseDelta = source.movement;
    wheelDelta = source.wheel;
    source.movement = {};
    source.wheel = 0;

    // Refilled from zero each frame. Values fed for names the map does not have are skipped
    // without an error.
    std::fill(analog.begin(), analog.end(), 0.0f);
    for (const auto& [name, value] : source.axes)
        if (auto found = byName.find(name); found != byName.end()) analog[found->second] = value;

    const float dt = Time::unscaledDeltaTime();
    // Releases count as activity: a key let go since the last sample is no longer held, yet its
    // release must still reach the states.
    const bool keysQuiet = keyHeld.none() && keyPressed.none() && keyReleased.none();
    for (size_t i = 0; i < map.inputs.size(); ++i) {
        const bool untouched = Untouched(map.inputs[i], analog[i], dt, keysQuiet);
        // Both conditions are needed. The first quiet frame after activity still steps, which
        // clears pressed and released before the entry may rest.
        if (untouched && states[i].resting) continue;
        StepInput(map.inputs[i], states[i], analog[i], dt);
        // Untouched, a key axis at 0 stays at exactly +0 and a mouse axis reads the same
        // product of zeros again; every other field is read from the untouched input.
        states[i].resting = untouched && states[i].value == 0;
    }
}

bool InputSystem::Untouched(const InputAxisConfig& c, float fed, float dt, bool keysQuiet) const {
    // Bit patterns, not values: -0 fed or moved would give a differently signed zero.
    const auto zeroBits = [](float f) { return f == 0 && !std::signbit(f); };
    if (!keysQuiet || !zeroBits(fed)) return false;
    // With gravity 3 and a frame of 0.02 s the ease is 0.06 and the axis may rest. A negative or
    // NaN product fails the test, so the entry is stepped normally.
    if (c.type != InputAxisType::Mouse) return c.gravity * dt >= 0;
    return zeroBits(c.mouseAxis == MouseAxis::X   ? mouseDelta.x
                    : c.mouseAxis == MouseAxis::Y ? mouseDelta.y
                                                  : wheelDelta);
}

// Advances one entry by one frame: first the button part from the key edges, then the axis. Only
// the positive keys drive the button; the negative ones matter to the axis alone.
void InputSystem::StepInput(const InputAxisConfig& c, InputState& s, float fed, float dt) {
    const bool positive = Held(c.positive) || Held(c.altPositive);
    const bool negative = Held(c.negative) || Held(c.altNegative);

    // Saved before the overwrite, as pressed depends on the previous sample.
    const bool wasHeld = s.held;
    s.held = positive;
    const auto edge = [](const std::bitset<kKeyCodeCount>& edges, KeyCode key) {
        return key != KeyCode::None && edges.test(static_cast<size_t>(key));
    };
    // The two positive keys act as one button: with "d" held, pressing "right" gives no second
    // press, and releasing one while the other stays down gives no release. A tap between samples
    // sets both pressed and released while held stays false.
    s.pressed = !wasHeld && (edge(keyPressed, c.positive) || edge(keyPressed, c.altPositive));
    s.released = !s.held && (edge(keyReleased, c.positive) || edge(keyReleased, c.altPositive));

    if (c.type == InputAxisType::Mouse) {
        const float delta = c.mouseAxis == MouseAxis::X   ? mouseDelta.x
                            : c.mouseAxis == MouseAxis::Y ? mouseDelta.y
                                                          : wheelDelta;
        // Movement is already an amount per frame, so it is not multiplied by dt, smoothed or
        // clamped. Movement 12 at sensitivity 0.1 gives 1.2; a fed value is added without the
        // sensitivity.
        s.raw = s.value = (delta * c.sensitivity + fed) * (c.invert ? -1.0f : 1.0f);
        return;
    }
    // Opposite keys held together cancel to 0, so the axis then falls back by gravity unless a
    // value is fed.
    const float keys = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    float target = Mathf::Clamp(keys + fed, -1.0f, 1.0f);
    // Applied before the invert and the smoothing, so a fed value below the threshold counts as no
    // input at all.
    if (std::fabs(target) < c.dead) target = 0;
    if (c.invert) target = -target;
    // Keys read as whole steps; a fed analog value reads as it is.
    s.raw = keys == 0 ? target : target > 0 ? 1.0f : target < 0 ? -1.0f : 0.0f;
    if (keys == 0 && fed != 0) {
        s.value = target;  // analog input is already smooth
    } else if (target != 0) {
        // The product is negative only when value and target have opposite signs. At value 0.6 and
        // target -1, snap restarts from 0, and with sensitivity 3 and dt 0.02 the frame ends at
        // -0.06; without snap it would end at 0.54.
        if (c.snap && s.value * target < 0) s.value = 0;
        s.value = Mathf::MoveTowards(s.value, target, c.sensitivity * dt);
    } else {
        // From 1 with gravity 3 and dt 0.02 the next value is 0.94, so a full fall takes about a
        // third of a second.
        s.value = Mathf::MoveTowards(s.value, 0, c.gravity * dt);
    }
}

// Compares the whole message, so the same missing name asked for as a button and as an axis is
// logged once for each.
void InputSystem::ReportOnce(std::string message) const {
    if (reported.insert(message).second) Log::Error(message);
}

// The returned pointer goes into states, so it must not be kept across SetMap.
const InputSystem::InputState* InputSystem::Find(std::string_view name, const char* kind) const {
    if (auto found = byName.find(name); found != byName.end()) return &states[found->second];
    ReportOnce(std::string("Input ") + kind + " " + std::string(name) + " is not setup.");
    return nullptr;
}

const InputSystem::InputState* InputSystem::Find(const InputName& name, const char* kind) const {
    // Also true when the name was last read through another InputSystem, since serials are not
    // shared between systems.
    if (name.mapSerial != mapSerial) {
        auto found = byName.find(name.text);
        // A miss is remembered as well, until the map changes.
        name.slot = found != byName.end() ? found->second : kUnmapped;
        name.mapSerial = mapSerial;
    }
    if (name.slot != kUnmapped) return &states[name.slot];
    return Find(name.text, kind);  // reports the missing name
}

bool InputSystem::GetButton(const InputName& name) const {
    // The kind only words the error message: any entry can be read both as a button and as an
    // axis.
    const InputState* s = Find(name, "Button");
    return s && s->held;
}
bool InputSystem::GetButtonDown(const InputName& name) const {
    const InputState* s = Find(name, "Button");
    // True for the whole frame, however often it is asked, until the next InputStep.
    return s && s->pressed;
}
bool InputSystem::GetButtonUp(const InputName& name) const {
    const InputState* s = Find(name, "Button");
    return s && s->released;
}
float InputSystem::GetAxis(const InputName& name) const {
    const InputState* s = Find(name, "Axis");
    return s ? s->value : 0;
}
float InputSystem::GetAxisRaw(const InputName& name) const {
    const InputState* s = Find(name, "Axis");
    return s ? s->raw : 0;
}

// The overloads by plain text hash the name on each read, where an InputName reuses its slot.
bool InputSystem::GetButton(std::string_view name) const {
    const InputState* s = Find(name, "Button");
    return s && s->held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
    const InputState* s = Find(name, "Button");
    return s && s->pressed;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
    const InputState* s = Find(name, "Button");
    return s && s->released;
}
float InputSystem::GetAxis(std::string_view name) const {
    const InputState* s = Find(name, "Axis");
    return s ? s->value : 0;
}
float InputSystem::GetAxisRaw(std::string_view name) const {
    const InputState* s = Find(name, "Axis");
    return s ? s->raw : 0;
}

// Passes the empty result on after reporting, so the callers below read false for an unknown key
// name.
std::optional<KeyCode> InputSystem::KeyOrReport(std::string_view keyName) const {
    auto key = KeyCodeFromName(keyName);
    if (!key) ReportOnce("Input Key named: " + std::string(keyName) + " is unknown");
    return key;
}

bool InputSystem::GetKey(std::string_view keyName) const {
    auto key = KeyOrReport(keyName);
    return key && GetKey(*key);
}
bool InputSystem::GetKeyDown(std::string_view keyName) const {
    auto key = KeyOrReport(keyName);
    return key && GetKeyDown(*key);
}
bool InputSystem::GetKeyUp(std::string_view keyName) const {
    auto key = KeyOrReport(keyName);
    return key && GetKeyUp(*key);
}

// Checks the range before the cast, since a number outside it would land on some other key's code.
std::optional<KeyCode> InputSystem::MouseKey(int button) const {
    if (button < 0 || button > 6) {
        ReportOnce("Invalid mouse button index " + std::to_string(button) + " (0..6)");
        return std::nullopt;
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool InputSystem::GetMouseButton(int button) const {
    auto key = MouseKey(button);
    return key && GetKey(*key);
}
bool InputSystem::GetMouseButtonDown(int button) const {
    auto key = MouseKey(button);
    return key && GetKeyDown(*key);
}
bool InputSystem::GetMouseButtonUp(int button) const {
    auto key = MouseKey(button);
    return key && GetKeyUp(*key);
}

// The value is stored as given, without a clamp, is readable at once and stays until it is written
// again.
void InputSystem::SetVirtualAxis(std::string_view name, float value) {
    if (std::isnan(value)) value = 0;
    for (auto& [axis, stored] : virtualAxes) {
        if (axis == name) {
            stored = value;
            return;
        }
    }
    virtualAxes.emplace_back(std::string(name), value);
}

// Unlike a mapped name, an axis not written yet is no error and logs nothing.
float InputSystem::GetVirtualAxis(std::string_view name) const {
    for (const auto& [axis, value] : virtualAxes)
        if (axis == name) return value;
    return 0;
}

namespace {
// Asks for the current engine on each call instead of keeping a reference, so the facade follows
// when another engine becomes current.
InputSystem& System() {
    return Engine::Current().Module<InputSystem>();
}
}  // namespace

bool Input::GetButton(std::string_view name) {
    return System().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return System().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return System().GetButtonUp(name);
}
float Input::GetAxis(std::string_view name) {
    return System().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return System().GetAxisRaw(name);
}
bool Input::GetButton(const InputName& name) {
    return System().GetButton(name);
}
bool Input::GetButtonDown(const InputName& name) {
    return System().GetButtonDown(name);
}
bool Input::GetButtonUp(const InputName& name) {
    return System().GetButtonUp(name);
}
float Input::GetAxis(const InputName& name) {
    return System().GetAxis(name);
}
float Input::GetAxisRaw(const InputName& name) {
    return System().GetAxisRaw(name);
}
bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}
bool Input::GetKey(std::string_view keyName) {
    return System().GetKey(keyName);
}
bool Input::GetKeyDown(std::string_view keyName) {
    return System().GetKeyDown(keyName);
}
bool Input::GetKeyUp(std::string_view keyName) {
    return System().GetKeyUp(keyName);
}
// Mouse buttons count too, as they are bits in the same key set.
bool Input::anyKey() {
    return System().anyKey();
}
bool Input::anyKeyDown() {
    return System().anyKeyDown();
}
Vector3 Input::mousePosition() {
    return System().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}
void Input::SetVirtualAxis(std::string_view name, float value) {
    System().SetVirtualAxis(name, value);
}
float Input::GetVirtualAxis(std::string_view name) {
    return System().GetVirtualAxis(name);
}
// What is fed here shows up in the sampled reads only after the next InputStep.
InputSource& Input::Source() {
    return System().Source();
}
