#pragma once
// Remote configuration service: defaults, fetch with a cache expiration, activate, and
// the status of the last fetch. Fetch completions reach the game in frame step 2 of a
// later frame. Offline default: SimulatedRemoteConfig (fetches fail with "no network"
// unless scripted).
#include <memory>

#include "platform/core/EngineModule.h"
#include "platform/services/RemoteConfigBackend.h"

class SimulatedRemoteConfig;

class RemoteConfigService : public EngineModule {
public:
    RemoteConfigService();
    ~RemoteConfigService() override;

    RemoteConfigBackend& Backend() { return *backend; }
    void SetBackend(std::unique_ptr<RemoteConfigBackend> replacement);
    // The scripted default; throws std::logic_error when another backend is installed.
    SimulatedRemoteConfig& Simulation();
    void DeliverCallbacks() override { backend->Tick(); }

private:
    std::unique_ptr<RemoteConfigBackend> backend;
};
