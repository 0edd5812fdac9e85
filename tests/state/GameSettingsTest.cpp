/*
 * Checks how settings JSON becomes a GameSettings: the shipped file has to load, absent keys keep
 * their defaults, and a wrong type, broken syntax or a missing file yields an error in place of a
 * value.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/ContentDirectory.h"
#include "state/GameSettings.h"

TEST(GameSettingsTest, TheShippedFileReadsCompletely) {
    JsonExpected<GameSettings> shipped = GameSettings::Load(ContentDirectory() / "settings.json");
    ASSERT_TRUE(shipped) << shipped.Error();
    EXPECT_EQ(shipped->app.identifier, "com.example.sniper");
    // rfind from position 0 can match only at the very start, so a result of 0 means the link
    // begins with https.
    EXPECT_EQ(shipped->links.privacyPolicy.rfind("https://", 0), 0u);
    EXPECT_EQ(shipped->links.privacyPolicyText.rfind("https://", 0), 0u);
    EXPECT_FALSE(shipped->links.feedbackEmail.empty());
    EXPECT_EQ(shipped->ads.bannerIdMed, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(shipped->ads.rewardedIdAll, "ca-app-pub-3940256099942544/5224354917");
}

TEST(GameSettingsTest, MissingKeysKeepTheirBuiltInValues) {
    // One section has a single key and the other is empty, so defaults must be kept key by key,
    // not just for absent sections.
    JsonExpected<GameSettings> partial = GameSettings::Parse(
        R"({"links": {"feedbackEmail": "help@example.org"}, "ads": {}})", "partial.json");
    ASSERT_TRUE(partial) << partial.Error();
    EXPECT_EQ(partial->links.feedbackEmail, "help@example.org");
    EXPECT_EQ(partial->links.privacyPolicy, GameSettings().links.privacyPolicy);
    EXPECT_EQ(partial->ads.intertitialIdHigh, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(partial->ads.appOpenIdAll, "ca-app-pub-3940256099942544/9257395921");
}

TEST(GameSettingsTest, BadFilesAreRefusedWithAMessageNamingTheSpot) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A wrong type is reported by its JSON path, a wrong root by the file alone, and the trailing
    // comma, being a syntax error, by line number.
    const Case cases[] = {
        {R"({"ads": {"bannerIdHigh": 5}})", "s.json: /ads/bannerIdHigh: expected a string"},
        {R"({"links": []})", "s.json: /links: expected an object"},
        {R"([1, 2])", "s.json: expected an object"},
        {R"({"app": {"identifier": "x",}})", "s.json:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonExpected<GameSettings> parsed = GameSettings::Parse(c.text, "s.json");
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.Error().find(c.message), std::string::npos) << parsed.Error();
    }
    JsonExpected<GameSettings> missing = GameSettings::Load("/nonexistent/settings.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("/nonexistent/settings.json"), std::string::npos);
}
