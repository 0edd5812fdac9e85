/*
 * Forwards each call to the ApplicationService of whichever engine is current at that moment,
 * caching nothing. The identity strings are returned as copies, so later identity changes do not
 * affect them.
 */
#include "platform/services/Application.h"

#include "platform/core/Engine.h"
#include "platform/services/ApplicationService.h"

static ApplicationService& Service() {
    return Engine::Current().Module<ApplicationService>();
}

// The service's success result is dropped, so the game cannot tell a refused link from an opened
// one.
void Application::OpenURL(const std::string& url) {
    Service().OpenURL(url);
}
void Application::Quit() {
    Service().Quit();
}
std::string Application::identifier() {
    return Service().Identity().identifier;
}
std::string Application::productName() {
    return Service().Identity().productName;
}
std::string Application::platform() {
    return Service().Identity().platform;
}
NetworkReachability Application::internetReachability() {
    return Service().Reachability();
}
