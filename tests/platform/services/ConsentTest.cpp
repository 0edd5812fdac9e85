/*
 * Checks how ad consent is gathered, stored and reported. Each scenario sets a consent plan on the
 * simulated ad SDK, asks the ConsentController or ConsentInformation to act, and steps frames
 * until the callback arrives. The status is kept in ads_consent.txt in the data folder, so it
 * outlives an engine restart. Components do not, which is why tests that restart clear the cached
 * controller and make a new marker before gathering again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AdsFixture.h"
#include "platform/services/ConsentController.h"
#include "platform/services/ConsentInformation.h"

class ConsentTest : public AdsFixture {
protected:
    // Creates the controller on first use and caches it. After RestartEngine the pointer refers to
    // an object of the old engine, so set consent to nullptr before calling this again.
    ConsentController& controller() {
        if (!consent) consent = Make("AdsManager")->AddComponent<ConsentController>();
        return *consent;
    }

    // Gathers consent and steps until it completes; returns its error.
    std::optional<std::string> Gather() {
        bool done = false;
        std::optional<std::string> error;
        controller().GatherConsent([&](std::optional<std::string> e) {
            done = true;
            error = e;
        });
        // The callback must come on a later frame, so callers can finish their own setup after
        // GatherConsent returns.
        EXPECT_FALSE(done) << "never inside the call";
        EXPECT_TRUE(StepUntil([&] { return done; }, 1));
        return error;
    }

    ConsentController* consent = nullptr;
};

struct GatherCase {
    const char* name;
    ConsentPlan plan;
    std::optional<std::string> error;
    ConsentStatus status;
    bool canRequestAds;
    int formsShown;
};

TEST_F(ConsentTest, GatherConsentFollowsThePlan) {
    ConsentPlan notRequired;
    ConsentPlan required;
    required.required = true;
    ConsentPlan updateFails;
    updateFails.updateError = "Network error: no connection";
    // Copied from the required plan, because a form has to be asked for before it can fail.
    ConsentPlan formFails = required;
    formFails.formError = "Form unavailable";
    const GatherCase cases[] = {
        {"not required", notRequired, std::nullopt, ConsentStatus::NotRequired, true, 0},
        {"required", required, std::nullopt, ConsentStatus::Obtained, true, 1},
        {"update error", updateFails, "Network error: no connection", ConsentStatus::Unknown, false,
         0},
        {"form error", formFails, "Form unavailable", ConsentStatus::Required, false, 1},
    };
    for (const GatherCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is read when the engine starts, so it has to be deleted before the restart;
        // otherwise the status from the previous case would carry over.
        std::filesystem::remove(dataDir() / "ads_consent.txt");  // a fresh install each time
        RestartEngine();
        consent = nullptr;
        marker = Make("Marker")->AddComponent<FrameMarker>();
        sim().plan.consent = c.plan;
        EXPECT_EQ(Gather(), c.error);
        EXPECT_EQ(controller().GetConsentStatus(), c.status);
        EXPECT_EQ(controller().CanRequestAds(), c.canRequestAds);
        // A form that fails still counts as shown, hence 1 in the form error case.
        EXPECT_EQ(sim().ConsentFormsShown(), c.formsShown);
        EXPECT_EQ(CountLog("Gathering consent."), 1);
        EXPECT_FALSE(sim().LastConsentParameters().tagForUnderAgeOfConsent);
    }
}

TEST_F(ConsentTest, ConsentFromAnEarlierRunAllowsAdsAtLaunch) {
    sim().plan.consent.required = true;
    Gather();
    EXPECT_TRUE(ConsentInformation::CanRequestAds());

    RestartEngine();
    consent = nullptr;
    marker = Make("Marker")->AddComponent<FrameMarker>();
    EXPECT_TRUE(ConsentInformation::CanRequestAds()) << "before any update this run";
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // Consent is still required by the plan, so the absence of a form below comes from the stored
    // Obtained status.
    sim().plan.consent.required = true;
    EXPECT_EQ(Gather(), std::nullopt);
    EXPECT_EQ(sim().ConsentFormsShown(), 0) << "no form once consent is obtained";
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, FreshInstallCannotRequestAdsUntilGathered) {
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    sim().SetStoredConsent(ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    ConsentInformation::Reset();
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
}

TEST_F(ConsentTest, DamagedConsentRecordReadsAsUnknownWithAWarning) {
    // The hex escape also takes in the letter d, so the text is Obtaine followed by the single
    // byte 0x1D, which matches no status name.
    std::ofstream(dataDir() / "ads_consent.txt") << "Obtaine\x01d";
    RestartEngine();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(LogContains("ads_consent.txt is damaged"));
}

TEST_F(ConsentTest, DebugGeographyOverridesThePlan) {
    bool done = false;
    ConsentRequestParameters eea;
    eea.debugGeography = DebugGeography::EEA;
    ConsentInformation::Update(eea, [&](std::optional<std::string>) { done = true; });
    StepFrames(1);
    ASSERT_TRUE(done);
    // A default plan gives NotRequired, so Required comes from the EEA setting. It does not go on
    // to Obtained because Update by itself shows no form.
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentTest, PrivacyOptionsFormLogsAndCompletes) {
    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error. An outer value holding an empty inner one therefore means success.
    std::optional<std::optional<std::string>> result;
    controller().ShowPrivacyOptionsForm([&](std::optional<std::string> e) { result = e; });
    EXPECT_TRUE(LogContains("Showing privacy options form."));
    EXPECT_FALSE(result);
    StepFrames(1);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);

    sim().plan.consent.privacyFormError = "Privacy options are not required.";
    result.reset();
    controller().ShowPrivacyOptionsForm([&](std::optional<std::string> e) { result = e; });
    StepFrames(1);
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(**result, "Privacy options are not required.");
    EXPECT_EQ(sim().PrivacyFormsShown(), 2);
}

TEST_F(ConsentTest, StatusNamesAreTheSdkNames) {
    for (auto [status, name] : {std::pair{ConsentStatus::Unknown, "Unknown"},
                                {ConsentStatus::NotRequired, "NotRequired"},
                                {ConsentStatus::Required, "Required"},
                                {ConsentStatus::Obtained, "Obtained"}}) {
        EXPECT_STREQ(ConsentStatusName(status), name);
        EXPECT_EQ(ConsentStatusFromName(name), status);
    }
    // Names are matched with their exact case.
    EXPECT_FALSE(ConsentStatusFromName("obtained"));
}
