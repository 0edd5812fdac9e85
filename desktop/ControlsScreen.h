#pragma once
// ControlsScreen: the desktop's Controls screen, opened from a "Controls" button drawn
// above the options dialog's privacy button. It shows the mouse sensitivity (- / +), invert
// look, and for every rebindable input its keys and pad buttons with a "Key 1" and a
// "Key 2" button: the next key, mouse button or pad button pressed becomes the
// binding (a key or mouse button replaces the input's first or second key, a pad button
// is added to it); Escape cancels, so it is a key only Defaults gives back (to Pause); a
// key or pad button another input already has is refused with a message naming it.
// The music and effects volumes follow (- / +, a tenth a step).
// "Defaults" puts the controls back as the input map has them, and the volumes. Every change is
// applied to the game's input map at once and written to the settings file. Every label and message
// is in the player's language (the localization kit's phrases); key names are shown as the
// input map writes them.
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/DesktopSettings.h"
#include "platform/input/InputMap.h"
#include "render/OverlayPanel.h"

class ControlsScreen {
public:
    ControlsScreen(DesktopSettings& settings, InputMap pristine, std::filesystem::path file)
        : settings(settings), pristine(std::move(pristine)), file(std::move(file)) {}

    bool IsOpen() const { return open; }
    void Open();
    void Close();
    bool Capturing() const { return capturing.has_value(); }
    void CaptureKey(KeyCode key);
    void CapturePadButton(const std::string& button);
    // The last change's message in the player's language.
    std::string Message() const { return message.Text(); }

    OverlayPanel Describe();
    // The button that opens the screen, while the options dialog shows its privacy button.
    std::optional<OverlayLooseButton> EntryButton();

private:
    void ScaleSensitivity(float factor);
    void StepVolume(float& volume, float step);
    void Commit();
    // The input other than `except` that has this key or pad button, or empty.
    std::string KeyOwner(const std::string& key, const std::string& except) const;
    std::string PadSummary(const std::string& input) const;

    DesktopSettings& settings;
    const InputMap pristine;
    const std::filesystem::path file;
    bool open = false;
    struct Capture {
        size_t index;  // into settings.bindings
        bool second;   // the alternative key
    };
    std::optional<Capture> capturing;
    // A message as a phrase of the localization kit and what fills it, so it follows a
    // change of language.
    struct Note {
        Note(std::string phrase = {}, std::string key = {}, std::string action = {},
             std::string error = {})
            : phrase(std::move(phrase)),
              key(std::move(key)),
              action(std::move(action)),
              error(std::move(error)) {}
        std::string phrase;
        std::string key;     // {key} or {button}
        std::string action;  // {action}: an input's name
        std::string error;   // {error}
        std::string Text() const;
    };
    Note message;
};
