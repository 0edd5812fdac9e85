/*
 * Checks that a design event is reported with its spaces turned into underscores, both in the
 * analytics service's event list and in the engine log, and that a failing service costs no more
 * than a log line. The fixture's accessor reaches the service through the running engine, so a
 * failure set there meets the next call.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/services/AnalyticsService.h"
#include "startup/CustomAnalytics.h"

class CustomAnalyticsTest : public EngineFixture {
protected:
    AnalyticsService& service() { return engine().Module<AnalyticsService>(); }
};

TEST_F(CustomAnalyticsTest, SpacesBecomeUnderscoresInTheReportAndTheLog) {
    struct Case {
        const char* given;
        const char* reported;
    };
    // Spaces map one to one, with no trimming or merging: " two  spaces " becomes "_two__spaces_".
    const Case cases[] = {
        {"GameStart", "GameStart"},
        {"Chapter 1 Level 2 Started", "Chapter_1_Level_2_Started"},
        {" two  spaces ", "_two__spaces_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CustomAnalytics::logDesignEvent(c.given);
        ASSERT_FALSE(service().Events().empty());
        EXPECT_EQ(service().Events().back().name, c.reported);
        EXPECT_EQ(engine().Logs().Lines().back().text, std::string("Analytics: ") + c.reported);
    }
    // One event per case, since the list grows across the loop.
    EXPECT_EQ(service().Events().size(), 3u);
}

TEST_F(CustomAnalyticsTest, AFailedReportIsLoggedAndSwallowed) {
    service().SetFailure("sink is full");
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("Game Start"));
    EXPECT_TRUE(service().Events().empty());
    EXPECT_TRUE(LogContains("Analytics: Error in Analytics: sink is full"));
    EXPECT_FALSE(LogContains("Analytics: Game_Start"));

    service().SetFailure(std::nullopt);
    CustomAnalytics::logDesignEvent("Game Start");
    EXPECT_TRUE(service().Logged("Game_Start"));
}
