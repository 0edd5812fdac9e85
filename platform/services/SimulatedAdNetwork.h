#pragma once
// The offline advertising SDK. It follows `plan` (AdsPlan.h): load answers per unit id or
// format after a number of frames, the outcome of each show, the length of a full-screen
// ad, initialization and consent. Everything it raises, it raises from Tick (frame step
// 2). One-shot queued answers and outcomes go before the standing ones. It keeps what a
// front end draws (banner, full-screen ad) and a record of every ad event.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BoundedList.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdsPlan.h"
#include "platform/services/AdsVisibleState.h"
#include "platform/services/ConsentRecordFile.h"

class SimulatedAdNetwork : public AdNetwork {
public:
    // `consentFile` keeps the consent status between launches (empty: memory only).
    explicit SimulatedAdNetwork(std::filesystem::path consentFile = {});

    void Tick() override;
    void SetiOSAppPauseOnBackground(bool pause) override { iosPause = pause; }
    void SetRaiseAdEventsOnMainThread(bool raise) override { mainThreadEvents = raise; }
    void Initialize(InitializationDone done) override;
    void OpenAdInspector(InspectorDone done) override;
    void LoadFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request,
                        LoadDone done) override;
    void ShowFullScreen(std::shared_ptr<FullScreenAd> ad,
                        std::function<void(const Reward&)> onReward) override;
    void DestroyFullScreen(FullScreenAd& ad) override;
    void CreateBanner(std::shared_ptr<BannerView> banner) override;
    void LoadBanner(std::shared_ptr<BannerView> banner, const AdRequest& request) override;
    void SetBannerVisible(BannerView& banner, bool visible) override;
    void DestroyBanner(BannerView& banner) override;
    void UpdateConsentInfo(const ConsentRequestParameters& parameters, FormDone done) override;
    void LoadAndShowConsentFormIfRequired(FormDone done) override;
    void ShowPrivacyOptionsForm(FormDone done) override;
    ConsentStatus GetConsentStatus() const override { return consentStatus; }
    bool CanRequestAds() const override;
    void ResetConsent() override { SetStoredConsent(ConsentStatus::Unknown); }

    AdsPlan plan;
    // The answer to the next load of this unit id / format only.
    void QueueAnswer(const std::string& unitId, AdAnswer answer);
    void QueueAnswer(AdFormat format, AdAnswer answer);
    // The outcome of the next show of this format only.
    void QueueShowOutcome(AdFormat format, ShowOutcome outcome);
    // Ends the full-screen ad at the next frame step 2, as planned or with `outcome`.
    void CloseNow(std::optional<ShowOutcome> outcome = std::nullopt);
    // The player taps the banner on screen: its full-screen opened, then closed, events.
    void ClickBanner();
    // Sets the consent status as if stored by an earlier launch.
    void SetStoredConsent(ConsentStatus status);

    // The latest live banner view, if any.
    std::optional<BannerOnScreen> CurrentBanner() const;
    std::vector<BannerOnScreen> Banners() const;
    std::optional<FullScreenOnScreen> CurrentFullScreen() const;
    static constexpr size_t kKeptEvents = 10'000;
    // The newest kKeptEvents events, oldest first.
    const std::vector<AdEventRecord>& Events() const { return events.Items(); }
    const BoundedList<AdEventRecord>& Recorded() const { return events; }
    // How many events of this format carry this action.
    int Count(AdFormat format, std::string_view action) const;
    // Unit ids of every load request of the format, in order.
    std::vector<std::string> LoadRequests(AdFormat format) const;

    bool iOSAppPauseOnBackground() const { return iosPause; }
    bool RaisesAdEventsOnMainThread() const { return mainThreadEvents; }
    int InitializeCalls() const { return initializeCalls; }
    bool Initialized() const { return initialized; }
    int ConsentUpdates() const { return consentUpdates; }
    const ConsentRequestParameters& LastConsentParameters() const { return lastConsentParameters; }
    int ConsentFormsShown() const { return consentFormsShown; }
    int PrivacyFormsShown() const { return privacyFormsShown; }
    int AdInspectorOpens() const { return adInspectorOpens; }

private:
    struct Scheduled {
        int remaining;
        std::function<void()> fire;
    };
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        std::function<void(const Reward&)> onReward;
        ShowOutcome outcome;
        double startedAt;
        bool opened = false;
        bool closeNow = false;
        double Length(double planned) const;
    };

    void Schedule(int frames, std::function<void()> fire);
    void Record(AdFormat format, const std::string& unit, std::string action,
                std::string detail = {});
    AdAnswer AnswerFor(AdFormat format, const std::string& unitId);
    ShowOutcome NextShowOutcome(AdFormat format);
    std::optional<std::string> ShowRefusal(const FullScreenAd& ad) const;
    void FailShow(std::shared_ptr<FullScreenAd> ad, std::string message);
    void OpenShowing();
    void FinishShowIfDue();
    void AnswerBanner(const std::shared_ptr<BannerView>& banner, const AdAnswer& answer);
    ResponseInfo NextResponse();

    std::vector<Scheduled> scheduled;
    std::map<std::string, std::deque<AdAnswer>> queuedUnitAnswers;
    std::map<AdFormat, std::deque<AdAnswer>> queuedFormatAnswers;
    std::map<AdFormat, std::deque<ShowOutcome>> queuedShowOutcomes;
    std::optional<Showing> showing;
    std::vector<std::shared_ptr<BannerView>> banners;  // live views, oldest first
    BoundedList<AdEventRecord> events{kKeptEvents};
    ConsentRecordFile consentRecord;
    ConsentStatus consentStatus;
    ConsentRequestParameters lastConsentParameters;
    bool iosPause = false;
    bool mainThreadEvents = false;
    bool initialized = false;
    int initializeCalls = 0;
    int consentUpdates = 0;
    int consentFormsShown = 0;
    int privacyFormsShown = 0;
    int adInspectorOpens = 0;
    int responseCounter = 0;
};
