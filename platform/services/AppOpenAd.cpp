/*
 * Turns a load answer into one callback: an error gives a null ad with that error, an unfilled
 * answer gives null with no error, and a filled one gives a new ad.
 */
#include "platform/services/AppOpenAd.h"

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    RequestLoad(AdFormat::AppOpen, adUnitId, request, [adUnitId, done](const AdLoadAnswer& answer) {
        if (!done) return;
        if (answer.error) return done(nullptr, answer.error);
        if (!answer.filled) return done(nullptr, std::nullopt);
        done(std::make_shared<AppOpenAd>(adUnitId, answer.response), std::nullopt);
    });
}
