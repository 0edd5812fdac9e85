/*
 * Plays scripted fetch answers over time and keeps three layers of values: defaults, fetched and
 * active. Fetch decides at once whether the cache or a scripted answer applies, and Tick counts
 * the frames down, applies the result and then calls back. Fetched values stay invisible to
 * GetValue until Activate copies them over.
 */
#include "platform/services/SimulatedRemoteConfig.h"

#include <algorithm>
#include <set>

#include "platform/core/Time.h"

// Replaces the whole set, so keys missing from the new map lose their default.
void SimulatedRemoteConfig::SetDefaults(const std::map<std::string, ConfigSetting>& values) {
    defaults = values;
}

void SimulatedRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, FetchDone done) {
    requests.push_back(cacheExpiration);
    double now = Time::unscaledTimeAsDouble();
    // The copy of info is taken before the status turns Pending below, so a cancelled fetch can
    // restore it.
    Pending fetch{1, std::nullopt, info, std::move(done)};
    // The comparison is strict: after a success at 100 s, a fetch at 200 s with expiration 3600 is
    // cached (100 < 3600), while expiration 0 always takes a new answer.
    bool cached = lastSuccess && now - *lastSuccess < static_cast<double>(cacheExpiration.count());
    if (!cached) {
        // The answer is taken when the fetch starts, so one queued later cannot change a fetch
        // already in flight.
        fetch.answer = NextAnswer();
        fetch.remaining = std::max(1, fetch.answer->frames);
    }
    info.lastFetchStatus = LastFetchStatus::Pending;
    pending.push_back(std::move(fetch));
}

void SimulatedRemoteConfig::Tick() {
    // Due fetches leave the list before any callback runs, because a callback may call Fetch and
    // grow pending during the loop. Such a fetch waits for the next Tick.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (--it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& fetch : due) {
        FetchTaskStatus status = Apply(fetch);
        if (fetch.done) fetch.done(status);
    }
}

FetchTaskStatus SimulatedRemoteConfig::Apply(const Pending& fetch) {
    double now = Time::unscaledTimeAsDouble();
    // A cache hit leaves lastSuccess and fetchTime alone, so repeated hits do not extend the cache
    // window.
    if (!fetch.answer) {
        info.lastFetchStatus = LastFetchStatus::Success;
        info.lastFetchFailureReason = FetchFailureReason::Invalid;
        return FetchTaskStatus::Completed;
    }
    const RemoteFetchAnswer& answer = *fetch.answer;
    switch (answer.kind) {
        case RemoteFetchAnswer::Kind::Success:
            fetched = answer.values;
            fetchedUnactivated = true;
            lastSuccess = now;
            info.lastFetchStatus = LastFetchStatus::Success;
            info.lastFetchFailureReason = FetchFailureReason::Invalid;
            info.fetchTime = now;
            return FetchTaskStatus::Completed;
        case RemoteFetchAnswer::Kind::Failure:
            info.lastFetchStatus = LastFetchStatus::Failure;
            info.lastFetchFailureReason = FetchFailureReason::Error;
            return FetchTaskStatus::Faulted;
        case RemoteFetchAnswer::Kind::Throttled:
            info.lastFetchStatus = LastFetchStatus::Failure;
            info.lastFetchFailureReason = FetchFailureReason::Throttled;
            // A throttle of 60 s applied at time 50 ends at 110.
            info.throttledEndTime = now + answer.throttleSeconds;
            return FetchTaskStatus::Faulted;
        case RemoteFetchAnswer::Kind::Canceled:
            // A cancelled fetch leaves no trace in the status.
            info = fetch.before;
            return FetchTaskStatus::Canceled;
    }
    return FetchTaskStatus::Faulted;
}

RemoteFetchAnswer SimulatedRemoteConfig::NextAnswer() {
    if (queued.empty()) return standing;
    RemoteFetchAnswer next = std::move(queued.front());
    queued.pop_front();
    return next;
}

bool SimulatedRemoteConfig::Activate() {
    if (!fetchedUnactivated) return false;
    // Replaces the active set whole: a key absent from the latest fetch falls back to its default.
    // A second call without a new successful fetch returns false.
    active = fetched;
    fetchedUnactivated = false;
    return true;
}

ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
    if (auto found = active.find(key); found != active.end())
        return ConfigValue(found->second, ConfigValueSource::Remote);
    if (auto found = defaults.find(key); found != defaults.end())
        return ConfigValue(found->second, ConfigValueSource::Default);
    return ConfigValue();
}

std::vector<std::string> SimulatedRemoteConfig::Keys() const {
    // The set merges keys present in both layers and returns them sorted.
    std::set<std::string> keys;
    for (const auto& [key, value] : defaults) keys.insert(key);
    for (const auto& [key, value] : active) keys.insert(key);
    return {keys.begin(), keys.end()};
}
