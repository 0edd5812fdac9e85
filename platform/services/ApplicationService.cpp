/*
 * Routes links and quit requests out of the game. OpenURL asks LinkPolicy first, and only a link
 * without a refusal reason reaches the installed opener, whose result is returned.
 */
#include "platform/services/ApplicationService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/LinkPolicy.h"
#include "platform/services/SimulatedLinkOpener.h"

ApplicationService::ApplicationService(Engine& engine)
    : engine(engine), opener(std::make_unique<SimulatedLinkOpener>()) {}

ApplicationService::~ApplicationService() = default;

bool ApplicationService::OpenURL(const std::string& url) {
    if (auto refusal = LinkPolicy::Refusal(url)) {
        Log::Warning("Application.OpenURL refused \"" + url + "\": " + *refusal);
        return false;
    }
    return opener->Open(url);
}

void ApplicationService::SetLinkOpener(std::unique_ptr<LinkOpener> replacement) {
    // Null is ignored, so there is always an opener for OpenURL and Opener() to dereference.
    if (replacement) opener = std::move(replacement);
}

SimulatedLinkOpener* ApplicationService::SimulatedOpener() {
    return dynamic_cast<SimulatedLinkOpener*>(opener.get());
}

void ApplicationService::Quit() {
    engine.Quit();
}
