#pragma once
// Emulation of the game's native Android utility class: an exit dialog (confirming it
// quits the app) and short toast messages. A front end draws both from this state.
#include <optional>
#include <string>

#include "platform/core/EngineModule.h"

class Engine;

// A toast message on screen from `shownAt` (real time) for `duration` seconds.
struct NativeToast {
    std::string text;
    double shownAt = 0;
    double duration = 0;
};

class NativeUtilsEmulator : public EngineModule {
public:
    static constexpr const char* className = "com.zqx.relayazqxutils.Utills";
    static constexpr double toastSeconds = 2.0;  // a short toast

    explicit NativeUtilsEmulator(Engine& engine) : engine(engine) {}

    void ShowExitDialog();
    bool ExitDialogShown() const { return exitDialogShown; }
    // The dialog's confirm button: hides it and quits the app.
    void ConfirmExit();
    // The dialog's cancel button.
    void DismissExitDialog() { exitDialogShown = false; }

    // Shows `text` as a toast (replacing any toast on screen) and logs it.
    void ShowToast(const std::string& text);
    // The toast on screen now, if its time has not run out.
    std::optional<NativeToast> ActiveToast() const;

private:
    Engine& engine;
    bool exitDialogShown = false;
    std::optional<NativeToast> toast;
};
