#pragma once
// Application service: the app's identity, platform name and network reachability,
// link opening and vibration. Links go through LinkPolicy before the opener sees them.
// Offline default: a SimulatedLinkOpener that records links, no network reachability.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/NetworkReachability.h"

class Engine;
class SimulatedLinkOpener;

class ApplicationService : public EngineModule {
public:
    explicit ApplicationService(Engine& engine);
    ~ApplicationService() override;

    const AppIdentity& Identity() const { return identity; }
    void SetIdentity(AppIdentity value) { identity = std::move(value); }
    void SetPlatform(std::string name) { identity.platform = std::move(name); }
    NetworkReachability Reachability() const { return reachability; }
    void SetReachability(NetworkReachability value) { reachability = value; }

    // Checks the scheme, then hands the link to the opener; false when refused or failed.
    bool OpenURL(const std::string& url);
    // Replaces the opener (the desktop installs a SystemLinkOpener).
    void SetLinkOpener(std::unique_ptr<LinkOpener> opener);
    LinkOpener& Opener() { return *opener; }
    // The recording opener, or null when another opener is installed.
    SimulatedLinkOpener* SimulatedOpener();

    // Asks the engine to quit (OnApplicationQuit runs on every behaviour).
    void Quit();
    void Vibrate() { ++vibrations; }
    // How often the game asked for a vibration; a front end buzzes on each change.
    int Vibrations() const { return vibrations; }

private:
    Engine& engine;
    AppIdentity identity;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::unique_ptr<LinkOpener> opener;
    int vibrations = 0;
};
