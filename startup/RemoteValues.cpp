/*
 * Runs a one-way chain: iniliaze registers the defaults and starts the fetch, the completion
 * callback finds the instance through the static _instance, and FetchComplete ends in
 * LogLastFetch, where activation happens. The callback may arrive after Reset, so it holds no
 * pointer to a particular object. Nothing fetched is read back into the class; `defaults` holds
 * only the values handed to the service.
 */
#include "startup/RemoteValues.h"

#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/services/RemoteConfig.h"

namespace {

std::string SecondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

}  // namespace

RemoteValues& RemoteValues::Instance() {
    if (!_instance) _instance = std::make_unique<RemoteValues>();
    return *_instance;
}

// A fetch still in flight is not cancelled here: its completion is dropped if no instance exists
// by then, or goes to a newly created one.
void RemoteValues::Reset() {
    _instance.reset();
    Time1ForAds = {};
}

void RemoteValues::iniliaze() {
    if (is_initialized) return;
    SetDefaults();
    setTime1ForAds();
    FetchDataAsync();
    is_initialized = true;
}

void RemoteValues::SetDefaults() {
    defaults.clear();
    defaults.emplace_back("AdDelay", std::int64_t{60});
    defaults.emplace_back("ShowBanner", std::int64_t{1});
    defaults.emplace_back("GameVersion", std::string("6.2"));
    for (int n = 1; n <= 23; ++n)
        defaults.emplace_back("LvlFlag" + std::to_string(n), std::int64_t{0});
    // The vector keeps the order of insertion, while the map built from it sorts by key and would
    // keep only the first of two equal keys.
    RemoteConfig::SetDefaults(
        std::map<std::string, ConfigSetting>(defaults.begin(), defaults.end()));
}

void RemoteValues::setTime1ForAds() {
    Time1ForAds = std::chrono::system_clock::now();
}

void RemoteValues::FetchDataAsync() {
    log("Fetching data...");
    // The completion goes to whichever instance is current, never to a forgotten one.
    RemoteConfig::FetchAsync(kCacheExpiration, [](FetchTaskStatus task) {
        if (_instance) _instance->FetchComplete(task);
    });
}

void RemoteValues::FetchComplete(FetchTaskStatus task) {
    switch (task) {
        case FetchTaskStatus::Canceled:
            log("Fetch canceled.");
            break;
        case FetchTaskStatus::Faulted:
            log("Fetch encountered an error.");
            break;
        case FetchTaskStatus::Completed:
            log("Fetch completed successfully!");
            break;
    }
    // The task status only picks a message; the service's own record decides what follows, so this
    // runs after cancelled and faulted tasks too.
    LogLastFetch();
}

void RemoteValues::LogLastFetch() {
    const ConfigInfo info = RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            RemoteConfig::Activate();
            log("Remote data loaded and ready (last fetch time " + SecondsText(info.fetchTime) +
                ").");
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                log("Fetch throttled until " + SecondsText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                log("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            log("Latest Fetch call still pending.");
            break;
    }
}

void RemoteValues::log(const std::string& message) {
    Log::Info("RemoteConfig::" + message);
}
