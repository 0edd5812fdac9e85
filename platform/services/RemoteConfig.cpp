/*
 * Passes each call to the backend of the current engine's RemoteConfigService, looked up anew
 * every time, so a replaced backend is used from the next call on.
 */
#include "platform/services/RemoteConfig.h"

#include "platform/core/Engine.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceCallback.h"

static RemoteConfigBackend& Backend() {
    return Engine::Current().Module<RemoteConfigService>().Backend();
}

void RemoteConfig::SetDefaults(const std::map<std::string, ConfigSetting>& defaults) {
    Backend().SetDefaults(defaults);
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                              std::function<void(FetchTaskStatus)> done) {
    Backend().Fetch(cacheExpiration, [done = std::move(done)](FetchTaskStatus status) {
        // Run logs an exception from the game's completion instead of letting it reach the
        // backend; an empty `done` is skipped.
        ServiceCallback::Run("RemoteConfig fetch completion", [&] {
            if (done) done(status);
        });
    });
}

bool RemoteConfig::Activate() {
    return Backend().Activate();
}
ConfigInfo RemoteConfig::Info() {
    return Backend().Info();
}
ConfigValue RemoteConfig::GetValue(const std::string& key) {
    return Backend().GetValue(key);
}
