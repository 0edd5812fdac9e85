/*
 * Plays an ad network from a script: `plan` holds the standing answers and the queues hold one-off
 * ones. A request picks its answer at once and puts its callback into `scheduled` with a frame
 * count. Tick counts these down, runs what is due and then closes the full-screen ad whose time is
 * up, so without Tick no request is answered. At most one full-screen ad sits in `showing`, while
 * `banners` keeps live banners in order of creation. Count and LoadRequests read back the recorded
 * ad events.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/ServiceCallback.h"

namespace {

// Takes the oldest queued value for `key`. An emptied queue stays in the map, which is why a found
// but empty queue also counts as no value.
template <class Key, class Value>
std::optional<Value> PopFront(std::map<Key, std::deque<Value>>& queues, const Key& key) {
    auto found = queues.find(key);
    if (found == queues.end() || found->second.empty()) return std::nullopt;
    Value value = std::move(found->second.front());
    found->second.pop_front();
    return value;
}

AdError ErrorOf(const AdAnswer& answer) {
    return AdError(answer.errorCode, answer.errorMessage);
}

}  // namespace

// consentStatus is loaded through consentRecord, so consentRecord must be declared first in the
// class: members are initialized in declaration order, whatever the order here.
SimulatedAdNetwork::SimulatedAdNetwork(std::filesystem::path consentFile)
    : consentRecord(std::move(consentFile)), consentStatus(consentRecord.Load()) {}

// Due callbacks are moved out of `scheduled` before any of them runs, because they may call
// Schedule, which would change the list during the walk. An entry with 3 frames goes 2, 1, 0 and
// fires on the third Tick.
void SimulatedAdNetwork::Tick() {
    std::vector<std::function<void()>> due;
    for (auto it = scheduled.begin(); it != scheduled.end();) {
        if (--it->remaining <= 0) {
            due.push_back(std::move(it->fire));
            it = scheduled.erase(it);
        } else {
            ++it;
        }
    }
    // Work scheduled by these callbacks waits for the next frame.
    for (auto& fire : due) ServiceCallback::Run("Ad network callback", fire);
    // Runs after the callbacks, so an ad opened in this Tick can also close in it, with its opened
    // event still first.
    FinishShowIfDue();
}

void SimulatedAdNetwork::Schedule(int frames, std::function<void()> fire) {
    // Zero or negative counts become 1, so an answer never arrives inside the call that asked for
    // it.
    scheduled.push_back({std::max(1, frames), std::move(fire)});
}

void SimulatedAdNetwork::Record(AdFormat format, const std::string& unit, std::string action,
                                std::string detail) {
    events.Push({Time::frameCount(), format, unit, std::move(action), std::move(detail)});
}

void SimulatedAdNetwork::Initialize(InitializationDone done) {
    ++initializeCalls;
    // The script is copied now; later changes to `plan` do not touch an initialization already
    // under way.
    InitializationPlan init = plan.initialization;
    Schedule(init.frames, [this, init, done = std::move(done)] {
        if (init.fails) {
            if (done) done(std::nullopt);
            return;
        }
        std::map<std::string, AdapterStatus> adapters;
        for (const auto& [name, state] : init.adapters)
            adapters[name] =
                AdapterStatus{state, state == AdapterState::Ready ? "Ready" : "Timeout"};
        // Set before `done` runs, so the callback already finds the network initialized. A failed
        // attempt leaves the flag as it was.
        initialized = true;
        if (done) done(InitializationStatus(std::move(adapters)));
    });
}

void SimulatedAdNetwork::OpenAdInspector(InspectorDone done) {
    ++adInspectorOpens;
    std::optional<std::string> error = plan.adInspectorError;
    Schedule(1, [error, done = std::move(done)] {
        if (!done) return;
        if (error) return done(AdError(0, *error));
        done(std::nullopt);
    });
}

// The first source with an answer wins: the unit's queue, the format's queue, the plan for the
// unit, the plan for the format, then the default. Queued answers are used up, planned ones
// repeat. With one answer queued for a unit, its first load gets that and its second falls through
// to the next source.
AdAnswer SimulatedAdNetwork::AnswerFor(AdFormat format, const std::string& unitId) {
    // An empty unit id is what a missing scene value gives; the real SDK rejects it too.
    if (unitId.empty()) return AdAnswer::NoFill(1, "Invalid request: the ad unit id is empty.", 1);
    if (auto queued = PopFront(queuedUnitAnswers, unitId)) return *queued;
    if (auto queued = PopFront(queuedFormatAnswers, format)) return *queued;
    if (auto found = plan.unitAnswers.find(unitId); found != plan.unitAnswers.end())
        return found->second;
    if (auto found = plan.formatAnswers.find(format); found != plan.formatAnswers.end())
        return found->second;
    return plan.defaultAnswer;
}

ResponseInfo SimulatedAdNetwork::NextResponse() {
    return ResponseInfo("sim-response-" + std::to_string(++responseCounter), "SimulatedAdapter");
}

void SimulatedAdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId,
                                        const AdRequest&, LoadDone done) {
    Record(format, unitId, "load");
    // Chosen at the request, not at delivery, so queued answers go out in the order of the calls
    // even when their frame counts differ.
    AdAnswer answer = AnswerFor(format, unitId);
    Schedule(answer.frames, [this, format, unitId, answer, done = std::move(done)] {
        AdLoadAnswer result;
        if (answer.kind == AdAnswer::Kind::Fill) {
            result.filled = true;
            // The response number is drawn at delivery: if a load of 5 frames is followed by one
            // of 1 frame, the second gets the lower number.
            if (answer.withResponseInfo) result.response = NextResponse();
            Record(format, unitId, "loaded");
        } else if (answer.kind == AdAnswer::Kind::NoFill) {
            result.error = ErrorOf(answer);
            Record(format, unitId, "failed", result.error->ToString());
        } else {
            // Neither `filled` nor `error` is set here, which is how the caller recognizes an
            // empty answer.
            Record(format, unitId, "null");
        }
        if (done) done(result);
    });
}

// A queued outcome is used once, then the plan for the format applies, and without one the ad
// counts as watched.
ShowOutcome SimulatedAdNetwork::NextShowOutcome(AdFormat format) {
    if (auto queued = PopFront(queuedShowOutcomes, format)) return *queued;
    auto found = plan.showOutcomes.find(format);
    return found != plan.showOutcomes.end() ? found->second : ShowOutcome::Watched;
}

// The order decides the message: showing the same ad again while it is on screen reports that it
// was already shown, not that another ad is showing.
std::optional<std::string> SimulatedAdNetwork::ShowRefusal(const FullScreenAd& ad) const {
    if (ad.WasShown()) return "The ad has already been shown.";
    if (ad.IsDestroyed()) return "The ad was destroyed.";
    if (showing) return "Another full-screen ad is showing.";
    return std::nullopt;
}

void SimulatedAdNetwork::ShowFullScreen(std::shared_ptr<FullScreenAd> ad,
                                        std::function<void(const Reward&)> onReward) {
    if (!ad) return;
    Record(ad->Format(), ad->AdUnitId(), "show");
    // Refusal is tested before the outcome is drawn, so a refused show does not use up a queued
    // outcome.
    if (auto refusal = ShowRefusal(*ad)) return FailShow(std::move(ad), *refusal);
    ShowOutcome outcome = NextShowOutcome(ad->Format());
    // A failure to open leaves the ad unmarked and `showing` free.
    if (outcome == ShowOutcome::FailToOpen) return FailShow(std::move(ad), plan.showFailureMessage);
    ad->MarkShown();
    // The slot is taken and the clock starts now, one Tick before the opened event, so a second
    // show in between is refused.
    showing = Showing{std::move(ad), std::move(onReward), outcome, Time::unscaledTimeAsDouble()};
    Schedule(1, [this] { OpenShowing(); });
}

// The lambda shares ownership, so the ad lives until its failure event has been raised.
void SimulatedAdNetwork::FailShow(std::shared_ptr<FullScreenAd> ad, std::string message) {
    Schedule(1, [this, ad = std::move(ad), message = std::move(message)] {
        Record(ad->Format(), ad->AdUnitId(), "show-failed", message);
        ad->onAdFullScreenContentFailed.Raise(AdError(0, message));
    });
}

void SimulatedAdNetwork::OpenShowing() {
    if (!showing || showing->opened) return;
    showing->opened = true;
    // This copy keeps the ad alive while its handlers run.
    std::shared_ptr<FullScreenAd> ad = showing->ad;
    Record(ad->Format(), ad->AdUnitId(), "opened");
    ad->onAdFullScreenContentOpened.Raise();
}

double SimulatedAdNetwork::Showing::Length(double planned) const {
    // An ad planned for 10 seconds that is closed early ends after 5.
    return outcome == ShowOutcome::ClosedEarly ? planned / 2 : planned;
}

void SimulatedAdNetwork::FinishShowIfDue() {
    if (!showing || !showing->opened) return;
    // `plan` is read on every Tick, so changing fullScreenSeconds also moves the end of the ad now
    // showing.
    double endsAt = showing->startedAt + showing->Length(plan.fullScreenSeconds);
    if (!showing->closeNow && Time::unscaledTimeAsDouble() < endsAt) return;
    // The show is moved out and the slot cleared before any handler runs, so a reward or closed
    // handler can start the next ad. `done` keeps this ad alive until the end.
    Showing done = std::move(*showing);
    showing.reset();
    const std::string& unit = done.ad->AdUnitId();
    bool watched = done.outcome == ShowOutcome::Watched;
    // Only a rewarded ad that was watched pays, and the reward comes before the closed event. The
    // record drops the fraction of the amount (2.7 becomes 2), while the callback gets the full
    // value.
    if (watched && done.ad->Format() == AdFormat::Rewarded) {
        Reward reward = plan.reward;
        Record(AdFormat::Rewarded, unit, "reward",
               reward.type + " " + std::to_string(static_cast<long long>(reward.amount)));
        // Guarded separately so that an exception from the reward callback does not stop the
        // closed event below.
        if (done.onReward)
            ServiceCallback::Run("Rewarded ad reward", [&] { done.onReward(reward); });
    }
    Record(done.ad->Format(), unit, "closed", watched ? "watched" : "closed early");
    done.ad->onAdFullScreenContentClosed.Raise();
}

// Only records the event; `showing` is left as it is.
void SimulatedAdNetwork::DestroyFullScreen(FullScreenAd& ad) {
    Record(ad.Format(), ad.AdUnitId(), "destroy");
}

void SimulatedAdNetwork::CreateBanner(std::shared_ptr<BannerView> banner) {
    // Must come before the push_back, which moves `banner` away.
    Record(AdFormat::Banner, banner->AdUnitId(), "create",
           banner->Size().Name() + " " + AdPositionName(banner->Position()));
    banners.push_back(std::move(banner));
}

void SimulatedAdNetwork::LoadBanner(std::shared_ptr<BannerView> banner, const AdRequest&) {
    Record(AdFormat::Banner, banner->AdUnitId(), "load");
    AdAnswer answer = AnswerFor(AdFormat::Banner, banner->AdUnitId());
    // The lambda holds the view until the answer is due; AnswerBanner then checks whether it was
    // destroyed meanwhile.
    Schedule(answer.frames, [this, banner, answer] { AnswerBanner(banner, answer); });
}

void SimulatedAdNetwork::AnswerBanner(const std::shared_ptr<BannerView>& banner,
                                      const AdAnswer& answer) {
    if (banner->IsDestroyed()) return;  // a destroyed view raises nothing
    const std::string& unit = banner->AdUnitId();
    if (answer.kind == AdAnswer::Kind::Fill) {
        // Marked before the event is raised, so handlers already see a loaded banner.
        banner->MarkLoaded(answer.withResponseInfo ? std::optional(NextResponse()) : std::nullopt);
        Record(AdFormat::Banner, unit, "loaded");
        banner->onBannerAdLoaded.Raise();
        return;
    }
    // A banner has no empty answer: the view always reports an error.
    AdError error = answer.kind == AdAnswer::Kind::NoFill
                        ? ErrorOf(answer)
                        : AdError(0, "Internal error: empty answer.");
    Record(AdFormat::Banner, unit, answer.kind == AdAnswer::Kind::NoFill ? "failed" : "null",
           error.ToString());
    banner->onBannerAdLoadFailed.Raise(error);
}

// Visibility is kept apart from loading: a banner shown before it has loaded appears once the load
// succeeds.
void SimulatedAdNetwork::SetBannerVisible(BannerView& banner, bool visible) {
    banner.MarkVisible(visible);
    Record(AdFormat::Banner, banner.AdUnitId(), visible ? "show" : "hide");
}

void SimulatedAdNetwork::DestroyBanner(BannerView& banner) {
    Record(AdFormat::Banner, banner.AdUnitId(), "destroy");
    banner.MarkDestroyed();
    // Comes last because `banners` may hold the last owner, and `banner` must not be touched after
    // that.
    std::erase_if(banners, [&](const auto& live) { return live.get() == &banner; });
}

// Clicks the newest banner, and only if it is loaded and visible. The opened event comes on the
// next Tick and the closed event one Tick later, since work scheduled by a callback is not counted
// down in the same Tick.
void SimulatedAdNetwork::ClickBanner() {
    if (banners.empty() || !banners.back()->IsLoaded() || !banners.back()->IsVisible()) return;
    std::shared_ptr<BannerView> banner = banners.back();
    Schedule(1, [this, banner] {
        Record(AdFormat::Banner, banner->AdUnitId(), "opened");
        banner->onAdFullScreenContentOpened.Raise();
        Schedule(1, [this, banner] {
            Record(AdFormat::Banner, banner->AdUnitId(), "closed");
            banner->onAdFullScreenContentClosed.Raise();
        });
    });
}

// Answers wait in line: each later load of this unit takes one from the front, ahead of those
// queued for its format.
void SimulatedAdNetwork::QueueAnswer(const std::string& unitId, AdAnswer answer) {
    queuedUnitAnswers[unitId].push_back(std::move(answer));
}

void SimulatedAdNetwork::QueueAnswer(AdFormat format, AdAnswer answer) {
    queuedFormatAnswers[format].push_back(std::move(answer));
}

void SimulatedAdNetwork::QueueShowOutcome(AdFormat format, ShowOutcome outcome) {
    queuedShowOutcomes[format].push_back(outcome);
}

// The ad closes in the next Tick, after its opened event if that is still pending. Without an
// outcome the drawn one stands, so a watched rewarded ad still pays. FailToOpen is ignored because
// the show has already been accepted.
void SimulatedAdNetwork::CloseNow(std::optional<ShowOutcome> outcome) {
    if (!showing) return;
    showing->closeNow = true;
    if (outcome && *outcome != ShowOutcome::FailToOpen) showing->outcome = *outcome;
}

// The newest banner counts as current, whether or not it is loaded or visible.
std::optional<BannerOnScreen> SimulatedAdNetwork::CurrentBanner() const {
    if (banners.empty()) return std::nullopt;
    return Banners().back();
}

std::vector<BannerOnScreen> SimulatedAdNetwork::Banners() const {
    std::vector<BannerOnScreen> out;
    for (const auto& banner : banners)
        out.push_back({banner->AdUnitId(), banner->Size(), banner->Position(), banner->IsLoaded(),
                       banner->IsVisible(), banner->IsLoaded() && banner->IsVisible()});
    return out;
}

std::optional<FullScreenOnScreen> SimulatedAdNetwork::CurrentFullScreen() const {
    if (!showing) return std::nullopt;
    double endsAt = showing->startedAt + showing->Length(plan.fullScreenSeconds);
    // The time left is held at zero or above. With 10 planned seconds, an early close and 2
    // seconds gone, it is 3.
    return FullScreenOnScreen{showing->ad->Format(), showing->ad->AdUnitId(),
                              std::max(0.0, endsAt - Time::unscaledTimeAsDouble()),
                              showing->outcome};
}

// `action` must match the recorded word exactly: "load" counts requests and "loaded" successes.
int SimulatedAdNetwork::Count(AdFormat format, std::string_view action) const {
    return static_cast<int>(std::count_if(
        Events().begin(), Events().end(),
        [&](const AdEventRecord& e) { return e.format == format && e.action == action; }));
}

std::vector<std::string> SimulatedAdNetwork::LoadRequests(AdFormat format) const {
    std::vector<std::string> units;
    // Repeated loads of a unit are listed each time, in the order of the events.
    for (const AdEventRecord& e : Events())
        if (e.format == format && e.action == "load") units.push_back(e.unit);
    return units;
}

void SimulatedAdNetwork::UpdateConsentInfo(const ConsentRequestParameters& parameters,
                                           FormDone done) {
    ++consentUpdates;
    lastConsentParameters = parameters;
    ConsentPlan consent = plan.consent;
    // The EEA setting forces consent, Disabled follows the plan, and any other geography means not
    // required.
    bool required = parameters.debugGeography == DebugGeography::EEA ||
                    (parameters.debugGeography == DebugGeography::Disabled && consent.required);
    Schedule(consent.frames, [this, consent, required, done = std::move(done)] {
        // A failed update leaves the stored status untouched.
        if (consent.updateError) {
            if (done) done(consent.updateError);
            return;
        }
        // Consent given on an earlier launch stays given while it is still required.
        if (!required)
            SetStoredConsent(ConsentStatus::NotRequired);
        else if (consentStatus != ConsentStatus::Obtained)
            SetStoredConsent(ConsentStatus::Required);
        if (done) done(std::nullopt);
    });
}

void SimulatedAdNetwork::LoadAndShowConsentFormIfRequired(FormDone done) {
    // With any other status no form is shown or counted, and `done` still gets its success one
    // Tick later.
    if (consentStatus != ConsentStatus::Required) {
        Schedule(1, [done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    ++consentFormsShown;
    ConsentPlan consent = plan.consent;
    Schedule(consent.frames, [this, consent, done = std::move(done)] {
        // A form error leaves the status at Required, so CanRequestAds stays false. On success the
        // status is stored before `done` runs, which may then request ads at once.
        if (!consent.formError) SetStoredConsent(ConsentStatus::Obtained);
        if (done) done(consent.formError);
    });
}

// Reports the scripted result only; the consent status does not change.
void SimulatedAdNetwork::ShowPrivacyOptionsForm(FormDone done) {
    ++privacyFormsShown;
    ConsentPlan consent = plan.consent;
    Schedule(consent.frames, [consent, done = std::move(done)] {
        if (done) done(consent.privacyFormError);
    });
}

bool SimulatedAdNetwork::CanRequestAds() const {
    return consentStatus == ConsentStatus::NotRequired || consentStatus == ConsentStatus::Obtained;
}

// Every status change goes through here so that memory and the file agree; the constructor reads
// the file back at the next start.
void SimulatedAdNetwork::SetStoredConsent(ConsentStatus status) {
    consentStatus = status;
    consentRecord.Save(status);
}
