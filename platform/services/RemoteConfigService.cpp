/*
 * Owns the one remote configuration backend, starting with the simulation.
 */
#include "platform/services/RemoteConfigService.h"

#include <stdexcept>

#include "platform/services/SimulatedRemoteConfig.h"

RemoteConfigService::RemoteConfigService() : backend(std::make_unique<SimulatedRemoteConfig>()) {}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::SetBackend(std::unique_ptr<RemoteConfigBackend> replacement) {
    // Null is ignored, so `backend` can be dereferenced unchecked. A replacement destroys the old
    // backend, and references from Backend() or Simulation() end with it.
    if (replacement) backend = std::move(replacement);
}

SimulatedRemoteConfig& RemoteConfigService::Simulation() {
    auto* simulated = dynamic_cast<SimulatedRemoteConfig*>(backend.get());
    if (!simulated)
        throw std::logic_error("RemoteConfigService: the installed backend is not the simulation");
    return *simulated;
}
