#pragma once
// The script the simulated ad network follows. Frame counts are frame-step-2 passes
// after the request (at least one, so no answer is ever synchronous).
#include <map>
#include <optional>
#include <string>

#include "platform/services/AdFormat.h"
#include "platform/services/InitializationStatus.h"
#include "platform/services/Reward.h"

// How a load is answered: an ad, a no-fill error, or neither.
struct AdAnswer {
    enum class Kind { Fill, NoFill, Null };
    Kind kind = Kind::Fill;
    int frames = 1;
    int errorCode = 3;
    std::string errorMessage = "No fill.";
    bool withResponseInfo = true;

    static AdAnswer Fill(int frames = 1);
    static AdAnswer NoFill(int frames = 1, std::string message = "No fill.", int code = 3);
    static AdAnswer Null(int frames = 1);
};

// How a shown full-screen ad ends: watched to the end (a rewarded ad pays), closed early
// after half its length (no reward), or failing to open.
enum class ShowOutcome { Watched, ClosedEarly, FailToOpen };

struct InitializationPlan {
    bool fails = false;  // completes with no status
    std::map<std::string, AdapterState> adapters = {{"SimulatedAdapter", AdapterState::Ready}};
    int frames = 1;
};

struct ConsentPlan {
    bool required = false;                        // the user must answer a consent form
    std::optional<std::string> updateError;       // the consent information update fails
    std::optional<std::string> formError;         // the consent form fails
    std::optional<std::string> privacyFormError;  // the privacy options form fails
    int frames = 1;
};

struct AdsPlan {
    AdAnswer defaultAnswer;                        // for loads no rule below covers
    std::map<AdFormat, AdAnswer> formatAnswers;    // standing answer per format
    std::map<std::string, AdAnswer> unitAnswers;   // standing answer per unit id (wins)
    std::map<AdFormat, ShowOutcome> showOutcomes;  // standing outcome per format (else Watched)
    std::string showFailureMessage = "The ad failed to show.";
    double fullScreenSeconds = 2;  // real time a full-screen ad stays on screen
    Reward reward;
    InitializationPlan initialization;
    ConsentPlan consent;
    std::optional<std::string> adInspectorError;
};
