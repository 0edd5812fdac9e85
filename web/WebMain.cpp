// The page's entry point and the small bridge its tests read the game through.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Bot.h"
#include "desktop/ScreenButtons.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/media/Camera.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"
#include "render/ViewCamera.h"
#include "state/SavedKeys.h"
#include "web/WebGame.h"

namespace {

WebGame game;

// The bot's finger lands where a player's does: the page's touch input, as a touch of its
// own beside the player's fingers (browsers number theirs from 0 up).
class PageFinger : public BotFinger {
public:
    void Down(Vector2 point) override { game.input().TouchAt(kTouch, point, 0); }
    void Move(Vector2 point) override { game.input().TouchAt(kTouch, point, 1); }
    void Up(Vector2 point) override { game.input().TouchAt(kTouch, point, 2); }

private:
    static constexpr int kTouch = -2;
};

PageFinger botFinger;
std::unique_ptr<Bot> bot;  // plays the mission on the page's request (tests, demos)
std::string answer;        // the bridge's last reply, read by the page right away

void Frame() {
    if (bot) bot->BeforeFrame();
    game.Frame();
}

const char* Reply(const nlohmann::json& value) {
    answer = value.dump();
    return answer.c_str();
}

// A drawable rectangle (origin bottom-left) as CSS pixels of the canvas (origin top-left).
nlohmann::json CssRect(const Rect& r) {
    const double ratio = emscripten_get_device_pixel_ratio();
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    return {r.x / ratio, (height - r.y - r.height) / ratio, r.width / ratio, r.height / ratio};
}

const char* KindOf(Selectable& control) {
    if (dynamic_cast<VirtualJoystick*>(&control)) return "joystick";
    if (dynamic_cast<Slider*>(&control)) return "slider";
    if (dynamic_cast<Toggle*>(&control)) return "toggle";
    return "button";
}

}  // namespace

extern "C" {

// The scene, the view camera's angles and field of view, shots fired, coins and unlocked
// levels, the bot's outcome, when the menu was first drawn and the button the keyboard's
// or pad's highlight is on ("" while none is drawn).
EMSCRIPTEN_KEEPALIVE const char* sniper_state() {
    nlohmann::json state;
    state["scene"] = game.engine().ActiveScene().name();
    if (Camera* camera = ViewCamera::Choose()) {
        const Vector3 angles = camera->transform().eulerAngles();
        state["yaw"] = angles.y;
        state["pitch"] = angles.x;
        state["fov"] = camera->fieldOfView;
    }
    int shots = 0;
    for (const auto& weapon : Object::FindObjectsOfType<FpsWeapon>()) shots += weapon->shotsFired;
    state["shots"] = shots;
    state["coins"] = Prefs::GetInt(SavedKeys::totalCoins);
    nlohmann::json unlocked = nlohmann::json::array();
    for (int map = 0; map <= 5; ++map)
        unlocked.push_back(Prefs::GetInt(SavedKeys::UnlockedLevels(map)));
    state["unlocked"] = unlocked;
    state["lookMode"] = game.input().LookMode();
    state["outcome"] = bot ? MissionOutcomeName(bot->Outcome()) : "";
    state["menuShownAt"] = game.menuShownAt();
    FocusNavigator& focus = game.input().Focus();
    Selectable* focused = focus.Highlight() ? focus.FocusedButton() : nullptr;
    state["focused"] = focused ? focused->gameObject().name() : "";
    return Reply(state);
}

// Every control a finger can reach now: name, kind, CSS rectangle and a slider's value.
EMSCRIPTEN_KEEPALIVE const char* sniper_controls() {
    nlohmann::json controls = nlohmann::json::array();
    const UIEventSystem& events = UIEventSystem::Current();
    for (const auto& ref : Object::FindObjectsOfType<Selectable>()) {
        Selectable* control = ref.Get();
        // Buttons under a dialog are not reachable; sliders and sticks are listed when live.
        const bool stickOrSlider =
            dynamic_cast<Slider*>(control) || dynamic_cast<VirtualJoystick*>(control);
        if (!(stickOrSlider ? control->IsInteractable() : ScreenButtons::IsReachable(*control)))
            continue;
        nlohmann::json entry = {{"name", control->gameObject().name()},
                                {"kind", KindOf(*control)},
                                {"rect", CssRect(events.ScreenRectOf(*control))}};
        if (auto* slider = dynamic_cast<Slider*>(control))
            entry["value"] = static_cast<float>(slider->value);
        if (auto* stick = dynamic_cast<VirtualJoystick*>(control))
            entry["axis"] = stick->horizontalAxisName;
        controls.push_back(std::move(entry));
    }
    return Reply(controls);
}

// The text of the shown label on the object of that name ("" when none is shown).
EMSCRIPTEN_KEEPALIVE const char* sniper_text(const char* objectName) {
    for (const auto& label : Object::FindObjectsOfType<Text>())
        if (label->isActiveAndEnabled() && label->gameObject().name() == objectName)
            return Reply(label->text);
    return Reply("");
}

// The built-in bot plays on screen by touch, through the page's touch input: 1 the mission
// only, 2 the menus too; 0 stops it.
EMSCRIPTEN_KEEPALIVE void sniper_bot(int mode) {
    if (bot) bot->ReleaseControls();
    bot.reset();
    if (!mode) return;
    bot = std::make_unique<Bot>();
    bot->Hands().SetFinger(&botFinger);
    bot->SetMode(mode == 1 ? Bot::Mode::PlayOnly : Bot::Mode::Full);
}

}  // extern "C"

int main() {
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        EM_ASM({ Module.sniperFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    EM_ASM({ Module.sniperStarted(); });
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
