#pragma once
#include <map>
#include <string>

// Whether one mediation adapter is ready after initialization.
enum class AdapterState { NotReady, Ready };

// "NotReady" or "Ready".
const char* AdapterStateName(AdapterState state);

struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
};

// What the SDK reports when initialization completes.
class InitializationStatus {
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters(std::move(adapters)) {}
    // Adapter name -> status.
    const std::map<std::string, AdapterStatus>& GetAdapterStatusMap() const { return adapters; }

private:
    std::map<std::string, AdapterStatus> adapters;
};
