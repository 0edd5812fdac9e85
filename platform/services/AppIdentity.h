#pragma once
#include <string>

// The app's identity as the game reads it; the app sets it at start.
struct AppIdentity {
    std::string identifier = "com.example.sniper";  // store application identifier
    std::string productName = "Sniper";
    std::string platform = "Android";  // platform name the game sees
};
