/*
 * Holds the exit dialog flag and the latest toast for a front end to poll.
 */
#include "platform/services/NativeUtilsEmulator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void NativeUtilsEmulator::ShowExitDialog() {
    exitDialogShown = true;
}

void NativeUtilsEmulator::ConfirmExit() {
    if (!exitDialogShown) return;
    exitDialogShown = false;
    engine.Quit();
}

void NativeUtilsEmulator::ShowToast(const std::string& text) {
    toast = NativeToast{text, Time::unscaledTimeAsDouble(), toastSeconds};
    Log::Info("Toast: " + text);
}

std::optional<NativeToast> NativeUtilsEmulator::ActiveToast() const {
    // An expired toast stays stored and is filtered out here: shown at 10.0 for 2.0 seconds, it is
    // returned until just before 12.0.
    if (!toast || Time::unscaledTimeAsDouble() >= toast->shownAt + toast->duration)
        return std::nullopt;
    return toast;
}
