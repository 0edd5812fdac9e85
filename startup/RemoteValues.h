#pragma once
// RemoteValues: the remote configuration wrapper. The first iniliaze() of a run hands
// the defaults to the service, stamps Time1ForAds and starts one fetch (cached for five
// hours); later calls do nothing. The fetch's outcome is only logged and activated:
// the game plays the same with or without fetched values. Every line starts with
// "RemoteConfig::".
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ConfigInfo.h"
#include "platform/services/ConfigValue.h"

class RemoteValues {
public:
    static constexpr std::chrono::hours kCacheExpiration{5};

    static inline std::unique_ptr<RemoteValues> _instance;
    static inline std::chrono::system_clock::time_point Time1ForAds;

    bool is_initialized = false;
    // In the order they are set: "AdDelay", "ShowBanner", "GameVersion", "LvlFlag1".."23".
    std::vector<std::pair<std::string, ConfigSetting>> defaults;

    // The run's single instance, created on first use.
    static RemoteValues& Instance();
    // Forgets the instance (app start and tests only).
    static void Reset();

    void iniliaze();
    bool isGameVersionUpdated() const { return true; }
    bool isDealayCompleteForAds() const { return true; }
    void FetchDataAsync();
    void FetchComplete(FetchTaskStatus task);
    void setTime1ForAds();
    void log(const std::string& message);

private:
    void SetDefaults();
    void LogLastFetch();
};
