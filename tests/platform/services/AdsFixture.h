#pragma once
// Shared set-up of the ad tests: the simulated network, and a behaviour that stamps the
// frame of its last Update so a callback can tell it ran in frame step 2 (before Update).
#include <thread>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/services/AdsService.h"
#include "platform/services/SimulatedAdNetwork.h"

class FrameMarker : public Behaviour {
    COMPONENT(FrameMarker)
public:
    int lastUpdate = -1;
    void Update() override { lastUpdate = Time::frameCount(); }
};

// Where and when one callback ran.
struct Arrival {
    int frame = -1;
    bool onGameThread = false;
    bool beforeUpdate = false;  // this frame's Update had not run yet: frame step 2
};

class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        marker = Make("Marker")->AddComponent<FrameMarker>();
        gameThread = std::this_thread::get_id();
        StepFrames(1);
    }

    SimulatedAdNetwork& sim() { return engine().Module<AdsService>().Simulation(); }

    Arrival Stamp() const {
        return {Time::frameCount(), std::this_thread::get_id() == gameThread,
                marker->lastUpdate < Time::frameCount()};
    }

    FrameMarker* marker = nullptr;
    std::thread::id gameThread;
};
