#pragma once
// RemoteConfig: the remote configuration service as the game calls it. Set defaults,
// fetch (completion on the game thread in a later frame), activate, read values and
// the last fetch's status.
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/services/ConfigInfo.h"
#include "platform/services/ConfigValue.h"

class RemoteConfig {
public:
    static void SetDefaults(const std::map<std::string, ConfigSetting>& defaults);
    // Fetches unless the last success is younger than `cacheExpiration`.
    static void FetchAsync(std::chrono::seconds cacheExpiration,
                           std::function<void(FetchTaskStatus)> done);
    // Makes the fetched values active; false when there was nothing new.
    static bool Activate();
    static ConfigInfo Info();
    static ConfigValue GetValue(const std::string& key);
};
