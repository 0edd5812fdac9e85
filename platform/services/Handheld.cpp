/*
 * Passes the vibration request to the current engine's ApplicationService module.
 */
#include "platform/services/Handheld.h"

#include "platform/core/Engine.h"
#include "platform/services/ApplicationService.h"

void Handheld::Vibrate() {
    Engine::Current().Module<ApplicationService>().Vibrate();
}
