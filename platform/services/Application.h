#pragma once
// Application: what the game asks of the app around it (links, quit, identity, platform,
// network). Facade over the current engine's ApplicationService.
#include <string>

#include "platform/services/NetworkReachability.h"

class Application {
public:
    // Opens an https, http, mailto or market link; anything else is refused with a log line.
    static void OpenURL(const std::string& url);
    // Quits the app: OnApplicationQuit runs and the engine stops.
    static void Quit();
    // The store application identifier, e.g. "com.example.sniper".
    static std::string identifier();
    static std::string productName();
    // The platform name, e.g. "Android".
    static std::string platform();
    static NetworkReachability internetReachability();
};
