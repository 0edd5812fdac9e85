#pragma once
// Full-screen ads (interstitial, rewarded, app-open): loaded by unit id, shown once,
// destroyed by the game. Destroying an ad that is on screen lets its show finish: its
// events and its reward still arrive.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdError.h"
#include "platform/services/AdEvent.h"
#include "platform/services/AdFormat.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdRequest.h"
#include "platform/services/ResponseInfo.h"

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdFormat format, std::string unitId, std::optional<ResponseInfo> response)
        : format(format), unitId(std::move(unitId)), response(std::move(response)) {}
    virtual ~FullScreenAd() = default;

    AdFormat Format() const { return format; }
    const std::string& AdUnitId() const { return unitId; }
    // True while the ad is loaded, not yet shown and not destroyed.
    bool CanShowAd() const { return !destroyed && !shown; }
    // Releases the ad in the SDK; it cannot be shown afterwards.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    // Empty when the network gave none.
    const std::optional<ResponseInfo>& GetResponseInfo() const { return response; }

    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;
    AdEvent<AdError> onAdFullScreenContentFailed;

    // Used by the ad network.
    bool WasShown() const { return shown; }
    void MarkShown() { shown = true; }

protected:
    // Asks the network for an ad and hands its answer to `done` in a later frame.
    static void RequestLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                            AdNetwork::LoadDone done);
    void RequestShow(std::function<void(const Reward&)> onReward);

private:
    AdFormat format;
    std::string unitId;
    std::optional<ResponseInfo> response;
    bool destroyed = false;
    bool shown = false;
};
