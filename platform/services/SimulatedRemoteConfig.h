#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "platform/services/RemoteConfigBackend.h"
#include "platform/services/RemoteFetchAnswer.h"

// Offline remote configuration. Each fetch takes the next queued answer, else the
// standing one (by default: failure "no network"). A fetch within the cache expiration
// of the last success completes from the cache without consulting the plan.
class SimulatedRemoteConfig : public RemoteConfigBackend {
public:
    void SetDefaults(const std::map<std::string, ConfigSetting>& defaults) override;
    void Fetch(std::chrono::seconds cacheExpiration, FetchDone done) override;
    bool Activate() override;
    ConfigInfo Info() const override { return info; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    void Tick() override;

    // The answer for every fetch with no queued answer.
    void SetAnswer(RemoteFetchAnswer answer) { standing = std::move(answer); }
    // The answer for the next fetch only (queued answers go first, in order).
    void QueueAnswer(RemoteFetchAnswer answer) { queued.push_back(std::move(answer)); }
    // The cache expiration of every fetch asked for, oldest first.
    const std::vector<std::chrono::seconds>& FetchRequests() const { return requests; }
    const std::map<std::string, ConfigSetting>& Defaults() const { return defaults; }

private:
    struct Pending {
        int remaining;
        std::optional<RemoteFetchAnswer> answer;  // empty: served from the cache
        ConfigInfo before;
        FetchDone done;
    };

    FetchTaskStatus Apply(const Pending& fetch);
    RemoteFetchAnswer NextAnswer();

    std::map<std::string, ConfigSetting> defaults;
    std::map<std::string, ConfigSetting> fetched;
    std::map<std::string, ConfigSetting> active;
    bool fetchedUnactivated = false;
    std::optional<double> lastSuccess;
    ConfigInfo info;
    RemoteFetchAnswer standing;
    std::deque<RemoteFetchAnswer> queued;
    std::vector<Pending> pending;
    std::vector<std::chrono::seconds> requests;
};
