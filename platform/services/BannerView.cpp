/*
 * Forwards a banner's requests to the current ad network and keeps the state that is reported back
 * through the Mark methods. Create registers the view, and LoadAd, Show and Hide reach the network
 * until the view is destroyed. Show and Hide leave the visible flag alone; it changes only through
 * MarkVisible.
 */
#include "platform/services/BannerView.h"

#include "platform/core/Log.h"
#include "platform/services/AdsService.h"

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
    if (!AdPositionName(position)) {
        Log::Warning("BannerView: position " + std::to_string(static_cast<int>(position)) +
                     " is not a banner position; using Top");
        position = AdPosition::Top;
    }
    // CreateBanner takes the shared pointer, so the view must be owned by one first. The
    // constructor is public for make_shared, while the private Key reserves it for this class.
    auto banner = std::make_shared<BannerView>(Key{}, std::move(adUnitId), size, position);
    AdsService::CurrentNetwork().CreateBanner(banner);
    return banner;
}

BannerView::BannerView(Key, std::string adUnitId, AdSize size, AdPosition position)
    : unitId(std::move(adUnitId)), size(size), position(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed) {
        Log::Warning("BannerView " + unitId + ": LoadAd after Destroy is ignored");
        return;
    }
    AdsService::CurrentNetwork().LoadBanner(shared_from_this(), request);
}

void BannerView::Show() {
    if (!destroyed) AdsService::CurrentNetwork().SetBannerVisible(*this, true);
}

void BannerView::Hide() {
    if (!destroyed) AdsService::CurrentNetwork().SetBannerVisible(*this, false);
}

void BannerView::Destroy() {
    // A repeated call stops here, so the network is not asked twice.
    if (destroyed) return;
    AdsService::CurrentNetwork().DestroyBanner(*this);
    destroyed = true;
}

void BannerView::MarkLoaded(std::optional<ResponseInfo> info) {
    loaded = true;
    // A reload replaces the earlier response, even with nothing.
    response = std::move(info);
}
