#pragma once
// A banner view: created with a unit id, a size and a position; shows itself on screen
// once loaded unless hidden. Hide keeps the view; Destroy removes it for good.
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdError.h"
#include "platform/services/AdEvent.h"
#include "platform/services/AdPosition.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdSize.h"
#include "platform/services/ResponseInfo.h"

class BannerView : public std::enable_shared_from_this<BannerView> {
    struct Key {};

public:
    // Creates the view in the SDK (not yet loaded). An unknown position falls back to Top.
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size,
                                              AdPosition position);
    BannerView(Key, std::string adUnitId, AdSize size, AdPosition position);

    // Loads (or reloads) an ad; loaded or load-failed follows in a later frame.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    const std::optional<ResponseInfo>& GetResponseInfo() const { return response; }

    const std::string& AdUnitId() const { return unitId; }
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }
    bool IsLoaded() const { return loaded; }
    bool IsVisible() const { return visible; }
    bool IsDestroyed() const { return destroyed; }

    AdEvent<> onBannerAdLoaded;
    AdEvent<LoadAdError> onBannerAdLoadFailed;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;

    // Used by the ad network.
    void MarkLoaded(std::optional<ResponseInfo> info);
    void MarkVisible(bool value) { visible = value; }
    void MarkDestroyed() { destroyed = true; }

private:
    std::string unitId;
    AdSize size;
    AdPosition position;
    std::optional<ResponseInfo> response;
    bool loaded = false;
    bool visible = true;
    bool destroyed = false;
};
