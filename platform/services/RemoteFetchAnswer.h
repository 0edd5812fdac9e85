#pragma once
#include <map>
#include <string>

#include "platform/services/ConfigValue.h"

// How the simulated service answers one fetch, a set number of frames after it.
struct RemoteFetchAnswer {
    enum class Kind { Success, Failure, Throttled, Canceled };
    Kind kind = Kind::Failure;
    std::map<std::string, ConfigSetting> values;  // fetched on success
    std::string error = "no network";             // on failure
    double throttleSeconds = 0;                   // on throttle: refused for this long
    int frames = 1;                               // at least 1

    static RemoteFetchAnswer Success(std::map<std::string, ConfigSetting> values = {},
                                     int frames = 1);
    static RemoteFetchAnswer Failure(std::string error = "no network", int frames = 1);
    static RemoteFetchAnswer Throttled(double seconds, int frames = 1);
    static RemoteFetchAnswer Canceled(int frames = 1);
};
