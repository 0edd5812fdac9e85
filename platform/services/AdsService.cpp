/*
 * Owns the installed ad network, starting with the simulated one. CurrentNetwork looks it up
 * through the current engine on each call, so a replacement takes effect at once.
 */
#include "platform/services/AdsService.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/services/SimulatedAdNetwork.h"

// Without a data directory the path stays empty instead of becoming a bare file name in the
// working directory.
static std::filesystem::path ConsentFile(const Engine& engine) {
    if (engine.DataDirectory().empty()) return {};
    return engine.DataDirectory() / "ads_consent.txt";
}

AdsService::AdsService(Engine& engine)
    : network(std::make_unique<SimulatedAdNetwork>(ConsentFile(engine))) {}

AdsService::~AdsService() = default;

AdNetwork& AdsService::CurrentNetwork() {
    return Engine::Current().Module<AdsService>().Network();
}

void AdsService::SetNetwork(std::unique_ptr<AdNetwork> replacement) {
    // Null is ignored, which keeps Network() and DeliverCallbacks free to dereference. A
    // replacement destroys the old network, so references to it end here.
    if (replacement) network = std::move(replacement);
}

SimulatedAdNetwork& AdsService::Simulation() {
    auto* simulated = dynamic_cast<SimulatedAdNetwork*>(network.get());
    if (!simulated)
        throw std::logic_error("AdsService: the installed ad network is not the simulation");
    return *simulated;
}
