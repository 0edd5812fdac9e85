#pragma once
// Shared set-up of the ad manager tests: the simulated ad network, a manager object as
// the start-up scene holds it (consent controller beside the manager) with a distinct
// unit id per format and tier ("Interstitial/MEDIUM"), and a reward handler probe.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "monetization/AdsHandler.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Behaviour.h"
#include "platform/services/AdsService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "state/Constants.h"

// Stands for a screen's reward handler; counts its calls in a counter it does not own,
// so the count survives the handler's scene.
class RewardProbe : public Behaviour {
    COMPONENT(RewardProbe)
public:
    int* grants = nullptr;
    void Grant() { ++*grants; }
};

using Tier = AdsManagerWrapper::EcpmPeriority;

class AdsManagerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        AdsManagerWrapper::ResetClassState();
        AdsHandler::ResetClassState();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AdsManagerWrapper::ResetClassState();
        AdsHandler::ResetClassState();
    }

    SimulatedAdNetwork& sim() { return engine().Module<AdsService>().Simulation(); }

    static std::string Unit(const std::string& format, Tier tier) {
        return format + "/" + EcpmAdLoader::TierName(tier);
    }
    static std::vector<std::string> Units(const std::string& format, std::vector<Tier> tiers) {
        std::vector<std::string> out;
        for (Tier tier : tiers) out.push_back(Unit(format, tier));
        return out;
    }

    static void SetUnits(EcpmAdLoader& loader) {
        const Tier high = Tier::HIGH, med = Tier::MEDIUM, all = Tier::ALL;
        loader.appOpenIdHigh = Unit("AppOpen", high);
        loader.appOpenIdMed = Unit("AppOpen", med);
        loader.appOpenIdAll = Unit("AppOpen", all);
        loader.bannerIdHigh = Unit("Banner", high);
        loader.bannerIdMed = Unit("Banner", med);
        loader.bannerIdAll = Unit("Banner", all);
        loader.intertitialIdHigh = Unit("Interstitial", high);
        loader.intertitialIdMed = Unit("Interstitial", med);
        loader.intertitialIdAll = Unit("Interstitial", all);
        loader.rewardedIdHigh = Unit("Rewarded", high);
        loader.rewardedIdMed = Unit("Rewarded", med);
        loader.rewardedIdAll = Unit("Rewarded", all);
    }

    // Adds the manager and its consent controller to `object`, as the start-up scene does.
    static AdsManagerWrapper* AddManager(GameObject& object) {
        auto* consent = object.AddComponent<ConsentController>();
        auto* manager = object.AddComponent<AdsManagerWrapper>();
        manager->_consentController = consent;
        SetUnits(*manager);
        return manager;
    }

    // A manager in the active scene; it starts in the next frame.
    AdsManagerWrapper* MakeManager() { return AddManager(*Make("AdsManager")); }

    // A manager that has started, gathered consent and initialized the SDK, with the
    // answers to its first loads delivered.
    AdsManagerWrapper* StartedManager() {
        AdsManagerWrapper* manager = MakeManager();
        EXPECT_TRUE(StepUntil([] { return AdsManagerWrapper::_isInitialized == true; }, 1));
        StepFrames(3);
        return manager;
    }

    // A reward handler on its own object in the active scene.
    RewardProbe* MakeHandler(const std::string& name, int& grants) {
        auto* probe = Make(name)->AddComponent<RewardProbe>();
        probe->grants = &grants;
        return probe;
    }

    // The last log line.
    std::string LastLine() { return engine().Logs().Lines().back().text; }
};
