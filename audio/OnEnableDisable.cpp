/*
 * Forwards the enable and disable callbacks to their call lists, skipping empty ones.
 */
#include "audio/OnEnableDisable.h"

void OnEnableDisable::OnEnable() {
    if (!onEnable.empty()) onEnable.Invoke();
}

void OnEnableDisable::OnDisable() {
    if (!onDisable.empty()) onDisable.Invoke();
}
