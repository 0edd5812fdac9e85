/*
 * Turns a load answer into an ad, an error or neither, testing the error first. The unit id is
 * captured by copy because the answer comes after this call has returned.
 */
#include "platform/services/RewardedAd.h"

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    RequestLoad(AdFormat::Rewarded, adUnitId, request,
                [adUnitId, done](const AdLoadAnswer& answer) {
                    if (!done) return;
                    if (answer.error) return done(nullptr, answer.error);
                    if (!answer.filled) return done(nullptr, std::nullopt);
                    done(std::make_shared<RewardedAd>(adUnitId, answer.response), std::nullopt);
                });
}
