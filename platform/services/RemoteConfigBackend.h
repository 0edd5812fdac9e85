#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/ConfigInfo.h"
#include "platform/services/ConfigValue.h"

// The remote configuration service behind RemoteConfig.
class RemoteConfigBackend {
public:
    using FetchDone = std::function<void(FetchTaskStatus)>;
    virtual ~RemoteConfigBackend() = default;
    // Replaces the defaults.
    virtual void SetDefaults(const std::map<std::string, ConfigSetting>& defaults) = 0;
    // Fetches unless a successful fetch is younger than `cacheExpiration`; `done` runs
    // from a later Tick, on the game thread.
    virtual void Fetch(std::chrono::seconds cacheExpiration, FetchDone done) = 0;
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    virtual bool Activate() = 0;
    virtual ConfigInfo Info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // Every key with a default or an active value.
    virtual std::vector<std::string> Keys() const = 0;
    // Frame step 2.
    virtual void Tick() {}
};
