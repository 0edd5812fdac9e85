#pragma once
// Input: named buttons and axes (the input map, data/input.json), keys, the mouse, and
// the virtual axes an on-screen joystick writes.
//
// Each frame, InputStep (frame step 5a) samples the InputSource: a key or button is
// pressed in this frame when it is down now and was not in the last sample (a tap between
// two frames counts too), released when the reverse; smoothed axes move toward their raw
// value by the real frame time, so input goes on while the game is paused. Everything read
// during the rest of the frame sees that sample. Asking for a name the map does not have
// logs one error naming it ("Input Axis X is not setup.") and reads as 0 / false.
#include <atomic>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/input/InputMap.h"
#include "platform/input/InputSource.h"
#include "platform/math/Vector3.h"

class Engine;

// A button or axis of the input map named once and read often: the map's slot for the
// name is looked up at the first read and remembered until the map changes, so reading
// it every frame hashes nothing. Reads behave as reads by the name.
class InputName {
public:
    explicit InputName(std::string name) : text(std::move(name)) {}
    const std::string& name() const { return text; }

private:
    friend class InputSystem;
    std::string text;
    mutable uint64_t mapSerial = 0;  // the map the slot belongs to; 0: not looked up
    mutable size_t slot = 0;
};

class InputSystem : public EngineModule {
public:
    // Loads the input map from the content directory's input.json (read once per process).
    explicit InputSystem(Engine& engine);

    // Replaces the map from a file; on failure logs the error (file:line:col or JSON path)
    // and keeps the current map.
    bool LoadMap(const std::filesystem::path& file);
    void SetMap(InputMap map);
    const InputMap& Map() const { return map; }
    InputSource& Source() { return source; }

    void InputStep() override;

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(const InputName& name) const;
    bool GetButtonDown(const InputName& name) const;
    bool GetButtonUp(const InputName& name) const;
    float GetAxis(const InputName& name) const;
    float GetAxisRaw(const InputName& name) const;

    bool GetKey(KeyCode key) const { return keyHeld.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return keyPressed.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return keyReleased.test(Index(key)); }
    // By key name; an unknown name logs one error and reads false.
    bool GetKey(std::string_view keyName) const;
    bool GetKeyDown(std::string_view keyName) const;
    bool GetKeyUp(std::string_view keyName) const;
    bool anyKey() const { return keyHeld.any(); }
    bool anyKeyDown() const { return keyPressed.any(); }

    Vector3 mousePosition() const { return {mouse.x, mouse.y, 0}; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    void SetVirtualAxis(std::string_view name, float value);
    // 0 for an axis no joystick has written.
    float GetVirtualAxis(std::string_view name) const;

private:
    bool UseMap(const std::filesystem::path& file, JsonExpected<InputMap> loaded);
    struct InputState {
        float raw = 0, value = 0;
        bool held = false, pressed = false, released = false;
        // Left by an untouched step at value 0: another untouched step would change
        // nothing, so it is skipped (most of the map is idle in most frames).
        bool resting = false;
    };
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    // The state of a mapped name; null (after one error naming it) when unmapped.
    const InputState* Find(std::string_view name, const char* kind) const;
    const InputState* Find(const InputName& name, const char* kind) const;
    std::optional<KeyCode> KeyOrReport(std::string_view keyName) const;
    std::optional<KeyCode> MouseKey(int button) const;
    void ReportOnce(std::string message) const;
    void StepInput(const InputAxisConfig& config, InputState& state, float analog, float dt);
    // True when nothing reaches the input this frame: no key held or changed (`keysQuiet`),
    // nothing fed, no movement of its mouse axis, and an ease back to 0 that stays there.
    bool Untouched(const InputAxisConfig& config, float analog, float dt, bool keysQuiet) const;
    bool Held(KeyCode key) const { return key != KeyCode::None && keyHeld.test(Index(key)); }

    InputMap map;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // Index into map.inputs; hashed, as the game asks for its buttons by name every frame.
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName;
    static constexpr size_t kUnmapped = SIZE_MAX;
    static inline std::atomic<uint64_t> lastMapSerial = 0;
    // Unique per map set across every input system, and never 0 (a name's "not looked up"),
    // so a system whose map failed to load does not match a name that was never read.
    uint64_t mapSerial = ++lastMapSerial;
    std::vector<InputState> states;  // parallel to map.inputs
    std::vector<float> analog;       // this frame's fed values, parallel to map.inputs
    InputSource source;
    std::bitset<kKeyCodeCount> keyHeld, keyPressed, keyReleased;
    Vector2 mouse, mouseDelta;
    float wheelDelta = 0;
    std::vector<std::pair<std::string, float>> virtualAxes;
    mutable std::set<std::string, std::less<>> reported;
};

// Facade over the current engine's input.
class Input {
public:
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(const InputName& name);
    static bool GetButtonDown(const InputName& name);
    static bool GetButtonUp(const InputName& name);
    static float GetAxis(const InputName& name);
    static float GetAxisRaw(const InputName& name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    static bool anyKey();
    static bool anyKeyDown();
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void SetVirtualAxis(std::string_view name, float value);
    static float GetVirtualAxis(std::string_view name);
    // Where a front end or a script feeds input.
    static InputSource& Source();
};
