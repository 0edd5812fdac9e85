#pragma once
// Advertising service: owns the ad network behind MobileAds, the ad classes and the
// consent classes, and ticks it in frame step 2 so every ad callback and event reaches
// the game there. Offline default: SimulatedAdNetwork, with the consent status kept in
// <data dir>/ads_consent.txt.
#include <memory>

#include "platform/core/EngineModule.h"
#include "platform/services/AdNetwork.h"

class Engine;
class SimulatedAdNetwork;

class AdsService : public EngineModule {
public:
    explicit AdsService(Engine& engine);
    ~AdsService() override;

    AdNetwork& Network() { return *network; }
    // The current engine's network: what the ad and consent classes talk to.
    static AdNetwork& CurrentNetwork();
    void SetNetwork(std::unique_ptr<AdNetwork> replacement);
    // The scripted default; throws std::logic_error when another network is installed.
    SimulatedAdNetwork& Simulation();
    void DeliverCallbacks() override { network->Tick(); }

private:
    std::unique_ptr<AdNetwork> network;
};
