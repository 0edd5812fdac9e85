/*
 * Hands each request to the platform, either as a static call on the native plug-in's class or as
 * a link for the system to open. Nothing is kept between calls and no result is returned, so a
 * caller cannot tell whether the dialog, page or mail opened.
 */
#include "monetization/AdsUtility.h"

#include "platform/core/Log.h"
#include "platform/services/AndroidJavaClass.h"
#include "platform/services/Application.h"
#include "platform/services/Url.h"
#include "state/GameSettings.h"

void AdsUtility::showExitAd() {
    AndroidJavaClass(fullClassName).CallStatic("showExitDialog");
}

void AdsUtility::showRewardedVideo() {
    Log::Info("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
    AndroidJavaClass(fullClassName)
        .CallStatic("showToast", "No Video is Availble, Please Try Later.");
}

void AdsUtility::openRateApp() {
    Application::OpenURL(GameSettings::Get().links.storeDetailsWeb + Application::identifier());
}

void AdsUtility::sendFeedbackEmail(const std::string& supportEmail) {
    // Subject and body are escaped separately, before joining, so that an "&" in the product name
    // cannot end the subject early.
    const std::string subject = MyEscapeURL("Issues With: " + Application::productName() +
                                            " Platform: " + Application::platform());
    const std::string body = MyEscapeURL("Please Type Your Feedback Below");
    Application::OpenURL("mailto:" + supportEmail + "?subject=" + subject + "&body=" + body);
}

// Example: "a b+c" is first escaped to "a+b%2Bc" and leaves here as "a%20b%2Bc".
std::string AdsUtility::MyEscapeURL(std::string_view url) {
    // A literal "+" is already "%2B" here, so every "+" left stands for a space.
    std::string escaped = Url::EscapeQueryValue(url);
    std::string out;
    // A lower bound only: each replaced "+" adds two characters, and the string grows as needed.
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

void AdsUtility::log(std::string_view msg) {
    Log::Info(msg);
}
