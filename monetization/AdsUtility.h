#pragma once
// AdsUtility: class-level helpers around advertising: the native utility plug-in's exit
// dialog and toast (through the Android bridge; elsewhere they do nothing), the rate-the-app
// and feedback-mail links, and mail-link escaping.
#include <string>
#include <string_view>

class AdsUtility {
public:
    static inline const std::string fullClassName = "com.zqx.relayazqxutils.Utills";

    static void showExitAd();
    // Only tells the player that no video is available; no video is requested.
    static void showRewardedVideo();
    // The store's web details page of this app.
    static void openRateApp();
    // A mail link to `supportEmail` (not escaped) with the app's product and platform in
    // the subject.
    static void sendFeedbackEmail(const std::string& supportEmail);
    // Query-value escaping with spaces as "%20" (mail clients show "+" literally).
    static std::string MyEscapeURL(std::string_view url);
    static void log(std::string_view msg);
};
