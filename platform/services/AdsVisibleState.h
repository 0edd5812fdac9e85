#pragma once
// What the simulated ad network shows, for a front end to draw and a transcript to record.
#include <string>

#include "platform/services/AdFormat.h"
#include "platform/services/AdPosition.h"
#include "platform/services/AdSize.h"
#include "platform/services/AdsPlan.h"

struct BannerOnScreen {
    std::string unit;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = true;
    bool shown = false;  // loaded and visible: on screen now
};

struct FullScreenOnScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double remainingSeconds = 0;  // real time until it closes itself
    ShowOutcome outcome = ShowOutcome::Watched;
};

// One thing that happened to an ad. Actions: "create", "load", "loaded", "failed",
// "null", "show", "opened", "show-failed", "reward", "closed", "hide", "destroy".
struct AdEventRecord {
    int frame = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    std::string action;
    std::string detail;
};
