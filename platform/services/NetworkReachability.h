#pragma once
#include <string_view>

// How the device reaches the internet, as the game sees it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
std::string_view NetworkReachabilityName(NetworkReachability reachability);
