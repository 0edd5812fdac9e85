#pragma once
// GameSettings: the build's configuration from data/settings.json: the app identifier,
// the web and mail addresses the game opens, and the ad unit ids per format and tier.
// Sections "app", "links" and "ads"; a key that is missing keeps its built-in value (the
// ad service's public test units for the ads), a key of the wrong type is an error.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/JsonFile.h"

class GameSettings {
public:
    struct App {
        std::string identifier = "com.example.sniper";
    };
    struct Links {
        std::string privacyPolicy = "https://www.example.com/sniper/privacy-policy.html";
        std::string privacyPolicyText = "https://www.example.com/sniper/privacy-policy.txt";
        std::string feedbackEmail = "support@example.com";
        std::string storeDetailsWeb = "https://play.google.com/store/apps/details?id=";
        std::string storeDetailsMarket = "market://details?id=";
        // Store pages of the publisher's other games, behind the cross-promotion buttons.
        std::string inHouseAd1 =
            "https://play.google.com/store/apps/details?id=com.example.sniper.ops";
        std::string inHouseAd2 =
            "https://play.google.com/store/apps/details?id=com.example.sniper.desert";
        std::string inHouseAd3 =
            "https://play.google.com/store/apps/details?id=com.example.sniper.city";
        std::string inHouseAd4 =
            "https://play.google.com/store/apps/details?id=com.example.sniper.arctic";
        std::string inHouseAd5 =
            "https://play.google.com/store/apps/details?id=com.example.sniper.night";
    };
    struct Ads {
        std::string appOpenIdHigh = "ca-app-pub-3940256099942544/9257395921";
        std::string appOpenIdMed = "ca-app-pub-3940256099942544/9257395921";
        std::string appOpenIdAll = "ca-app-pub-3940256099942544/9257395921";
        std::string bannerIdHigh = "ca-app-pub-3940256099942544/6300978111";
        std::string bannerIdMed = "ca-app-pub-3940256099942544/6300978111";
        std::string bannerIdAll = "ca-app-pub-3940256099942544/6300978111";
        std::string intertitialIdHigh = "ca-app-pub-3940256099942544/1033173712";
        std::string intertitialIdMed = "ca-app-pub-3940256099942544/1033173712";
        std::string intertitialIdAll = "ca-app-pub-3940256099942544/1033173712";
        std::string rewardedIdHigh = "ca-app-pub-3940256099942544/5224354917";
        std::string rewardedIdMed = "ca-app-pub-3940256099942544/5224354917";
        std::string rewardedIdAll = "ca-app-pub-3940256099942544/5224354917";
    };

    App app;
    Links links;
    Ads ads;

    // The settings of this run, read from ContentDirectory()/settings.json on first use;
    // a file that cannot be read logs its error once and the built-in values are used.
    static const GameSettings& Get();
    // Reads a settings file; the error names the file and the offending value.
    static JsonExpected<GameSettings> Load(const std::filesystem::path& path);
    // Reads settings text; messages name it `nameForMessages`.
    static JsonExpected<GameSettings> Parse(std::string_view text,
                                            std::string_view nameForMessages);

private:
    static JsonExpected<GameSettings> FromDocument(const JsonResult& document);
};
