/*
 * Turns the shared settings into a panel of rows whose buttons call back into the screen, and
 * turns those presses into changed settings. A row's key button only arms a capture; the next key
 * or pad button arrives through CaptureKey or CapturePadButton, which ends the capture and either
 * refuses or stores it. Each stored change ends in Commit, which rebuilds the engine's input map
 * and saves the file. The message is set before Commit, because a failed save replaces it.
 */
#include "desktop/ControlsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/ScreenButtons.h"
#include "desktop/SettingsFile.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/services/LocalizationKit.h"

namespace {

constexpr float kMinSensitivity = 0.05f, kMaxSensitivity = 20;
constexpr float kVolumeStep = 0.1f;

// What the screen calls an input (the input map's names are the game's own).
const std::pair<const char*, const char*> kActionLabels[] = {
    {"Forward", "Move forward"},
    {"Back", "Move back"},
    {"Left", "Move left"},
    {"Right", "Move right"},
    {"Switch Weapon", "Switch weapon"},
    {"Select Next Weapon", "Next weapon"},
    {"Select Previous Weapon", "Previous weapon"},
};
constexpr std::string_view kNumberedWeapon = "Select Weapon ";

std::string Say(std::string_view phrase) {
    return Engine::Current().Module<LocalizationKit>().Translate(phrase);
}

// Tries the table first, then the numbered weapons: "Select Weapon 3" gives the word for "Weapon"
// and "3". Anything else is translated under its own name.
std::string ActionLabel(const std::string& input) {
    for (const auto& [name, label] : kActionLabels)
        if (input == name) return Say(label);
    if (input.starts_with(kNumberedWeapon))
        return Say("Weapon") + " " + input.substr(kNumberedWeapon.size());
    return Say(input);
}

void Replace(std::string& text, std::string_view placeholder, const std::string& value) {
    if (const size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// Translates before filling in, so a translation must keep the placeholders as they are written
// here. Both {key} and {button} take the key field.
std::string ControlsScreen::Note::Text() const {
    if (phrase.empty()) return {};
    std::string text = Say(phrase);
    Replace(text, "{key}", key);
    Replace(text, "{button}", key);
    Replace(text, "{action}", action.empty() ? std::string() : ActionLabel(action));
    Replace(text, "{error}", error);
    return text;
}

void ControlsScreen::Open() {
    open = true;
    capturing.reset();
    message = {};
}

void ControlsScreen::Close() {
    open = false;
    capturing.reset();
}

void ControlsScreen::CaptureKey(KeyCode key) {
    if (!capturing) return;
    KeyBinding& binding = settings.bindings[capturing->index];
    // The slot is picked before the reset, which clears the index and the flag it is picked by.
    std::string& slot = capturing->second ? binding.altPositive : binding.positive;
    capturing.reset();
    if (key == KeyCode::Escape) {
        message = {"Nothing changed"};
        return;
    }
    const std::string name(KeyCodeName(key));
    // The input's own slots are not searched, so pressing a key it already has is accepted.
    if (const std::string owner = KeyOwner(name, binding.input); !owner.empty()) {
        message = {"'{key}' is already used by {action}", name, owner};
        return;
    }
    slot = name;
    message = {"{action} is now on '{key}'", name, binding.input};
    Commit();
}

void ControlsScreen::CapturePadButton(const std::string& button) {
    if (!capturing) return;
    const std::string input = settings.bindings[capturing->index].input;
    capturing.reset();
    const auto owner = settings.padBindings.find(button);
    // An empty name in the table leaves the button free, and pressing a button the input already
    // has is no conflict.
    if (owner != settings.padBindings.end() && !owner->second.empty() && owner->second != input) {
        message = {"Pad {button} is already used by {action}", button, owner->second};
        return;
    }
    // The table is keyed by button: one button serves one input, while an input may collect
    // several buttons.
    settings.padBindings[button] = input;
    message = {"{action} is now on pad {button}", button, input};
    Commit();
}

// Checks the negative slots too, though a capture fills only the positive ones, so a key used for
// an axis's other direction is also refused.
std::string ControlsScreen::KeyOwner(const std::string& key, const std::string& except) const {
    for (const KeyBinding& b : settings.bindings) {
        if (b.input == except) continue;
        for (const std::string* slot : {&b.positive, &b.negative, &b.altPositive, &b.altNegative})
            if (*slot == key) return b.input;
    }
    return {};
}

// Builds "Pad a, b" for two buttons; an empty result tells Describe to leave the part out.
std::string ControlsScreen::PadSummary(const std::string& input) const {
    std::string buttons;
    for (const auto& [button, bound] : settings.padBindings)
        if (bound == input) buttons += (buttons.empty() ? Say("Pad") + " " : ", ") + button;
    return buttons;
}

// The factors are 1.25 and its inverse, so + then - returns to the start, except at a limit: 18
// goes to 20 instead of 22.5, and back to 16.
void ControlsScreen::ScaleSensitivity(float factor) {
    settings.mouseSensitivity =
        std::clamp(settings.mouseSensitivity * factor, kMinSensitivity, kMaxSensitivity);
    Commit();
}

// The reference points into settings, so Commit saves the new value. A volume of 0.72 stepped up
// gives 0.82 and is rounded to 0.8.
void ControlsScreen::StepVolume(float& volume, float step) {
    // Whole tenths, so repeated steps land on 0 and 1 exactly.
    volume = std::clamp(std::round((volume + step) * 10) / 10, 0.0f, 1.0f);
    Commit();
}

void ControlsScreen::Commit() {
    // Starting from the untouched map keeps a replaced key from lingering in the new one.
    InputMap bound = pristine;
    settings.ApplyTo(bound);
    // The map is set before saving, so the change holds for this session even when the file can't
    // be written.
    Engine::Current().Module<InputSystem>().SetMap(std::move(bound));
    std::string error;
    if (!SettingsFile::Save(file, settings, error)) message = {"Not saved: {error}", {}, {}, error};
}

OverlayPanel ControlsScreen::Describe() {
    OverlayPanel panel;
    panel.title = Say("Controls");
    panel.rows.push_back({Say("Mouse sensitivity"),
                          Decimal(settings.mouseSensitivity),
                          {{"-", [this] { ScaleSensitivity(1 / 1.25f); }},
                           {"+", [this] { ScaleSensitivity(1.25f); }}}});
    panel.rows.push_back({Say("Invert look"),
                          Say(settings.invertLook ? "On" : "Off"),
                          {{Say("Change"), [this] {
                                settings.invertLook = !settings.invertLook;
                                Commit();
                            }}}});
    for (size_t i = 0; i < settings.bindings.size(); ++i) {
        const KeyBinding& b = settings.bindings[i];
        std::string value = b.positive;
        if (!b.altPositive.empty()) value += ", " + b.altPositive;
        if (const std::string pad = PadSummary(b.input); !pad.empty()) value += " / " + pad;
        // Keeps the index, not the binding, because Defaults replaces the whole list.
        const auto capture = [this, i](bool second) {
            return [this, i, second] {
                capturing = Capture{i, second};
                message = {"Escape cancels"};
            };
        };
        const auto waiting = [this, i](bool second) {
            return capturing && capturing->index == i && capturing->second == second;
        };
        panel.rows.push_back(
            {ActionLabel(b.input),
             waiting(false) || waiting(true) ? Say("Press a key or button...") : value,
             {{Say("Key") + " 1", capture(false), waiting(false)},
              {Say("Key") + " 2", capture(true), waiting(true)}}});
    }
    for (auto [phrase, volume] : {std::pair{"Music volume", &settings.musicVolume},
                                  std::pair{"Effects volume", &settings.effectsVolume}})
        panel.rows.push_back({Say(phrase),
                              std::to_string(static_cast<int>(std::lround(*volume * 100))) + "%",
                              {{"-", [this, volume] { StepVolume(*volume, -kVolumeStep); }},
                               {"+", [this, volume] { StepVolume(*volume, kVolumeStep); }}}});
    panel.message = message.Text();
    panel.footer.push_back({Say("Defaults"), [this] {
                                // Defaults come from the untouched map, not the one in use, which
                                // already carries the player's bindings.
                                const DesktopSettings defaults =
                                    DesktopSettings::Defaults(pristine);
                                settings.bindings = defaults.bindings;
                                settings.padBindings = defaults.padBindings;
                                settings.mouseSensitivity = defaults.mouseSensitivity;
                                settings.invertLook = defaults.invertLook;
                                settings.musicVolume = defaults.musicVolume;
                                settings.effectsVolume = defaults.effectsVolume;
                                message = {"Defaults restored"};
                                Commit();
                            }});
    panel.footer.push_back({Say("Close"), [this] { Close(); }});
    return panel;
}

std::optional<OverlayLooseButton> ControlsScreen::EntryButton() {
    if (open) return std::nullopt;
    const Selectable* privacy = ScreenButtons::Named("WithdrawConsentButton");
    if (!privacy) return std::nullopt;
    const Rect r = ScreenButtons::RectOf(*privacy);
    // Half a button's height is left between the two: with y 100 and height 40 the privacy button
    // ends at 140 and this one starts at 160.
    return OverlayLooseButton{{r.x, r.y + r.height * 1.5f, r.width, r.height},
                              {Say("Controls"), [this] { Open(); }}};
}
