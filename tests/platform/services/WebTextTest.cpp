/*
 * Checks that text requests are answered in a later frame, whether the reply comes from a script,
 * from the lack of a network or from a source that answers at once. Requests go out through Get
 * with a callback or Send with a handle, and StepFrames then brings the replies. The simulation
 * decides body, error and delay per test, and one test replaces it with its own source.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/services/SimulatedWebText.h"
#include "platform/services/WebText.h"
#include "platform/services/WebTextService.h"

class WebTextTest : public EngineFixture {
protected:
    SimulatedWebText& sim() { return engine().Module<WebTextService>().Simulation(); }
};

TEST_F(WebTextTest, WithoutNetworkFailsCleanlyOnALaterFrame) {
    std::optional<WebTextResult> got;
    // No frame has this number, so a callback that never ran cannot match the check below.
    int deliveredIn = -1;
    WebText::Get("https://example.com/policy.txt", [&](const WebTextResult& r) {
        got = r;
        deliveredIn = Time::frameCount();
    });
    // No frame has been stepped since the request, so this is still the frame it was made in.
    int requestedIn = Time::frameCount();
    EXPECT_FALSE(got) << "the reply must not arrive inside the request";
    StepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, "no network");
    EXPECT_EQ(got->text, "");
    EXPECT_EQ(deliveredIn, requestedIn + 1);
}

TEST_F(WebTextTest, ScriptedUrlsServeTheirBodyOrError) {
    sim().Serve("https://example.com/policy.txt", "We track levels.");
    sim().Fail("https://example.com/down", "HTTP/1.1 503 Service Unavailable");
    auto served = WebText::Send("https://example.com/policy.txt");
    auto failed = WebText::Send("https://example.com/down");
    auto other = WebText::Send("https://example.com/other");
    EXPECT_FALSE(served->isDone());
    StepFrames(1);
    ASSERT_TRUE(served->isDone() && failed->isDone() && other->isDone());
    EXPECT_TRUE(served->result().ok);
    EXPECT_EQ(served->result().text, "We track levels.");
    EXPECT_FALSE(failed->result().ok);
    EXPECT_EQ(failed->result().error, "HTTP/1.1 503 Service Unavailable");
    // This address was never scripted, so it falls back to the same error as having no network.
    EXPECT_EQ(other->result().error, "no network");
    // Failed and unknown addresses are recorded as requests too, not just the served one.
    EXPECT_EQ(sim().Requested().size(), 3u);
}

TEST_F(WebTextTest, LatencyDelaysTheReplyByThatManyFrames) {
    sim().SetLatencyFrames(5);
    auto request = WebText::Send("https://example.com/slow");
    // With a latency of 5 the request is still open after 4 frames and done after the fifth.
    StepFrames(4);
    EXPECT_FALSE(request->isDone());
    StepFrames(1);
    EXPECT_TRUE(request->isDone());
}

// A source that answers inside Start still reaches the game only in a later frame step 2.
TEST_F(WebTextTest, SynchronousSourceIsDeferredToTheNextFrame) {
    // Replies before Start returns, with the address as its body, so the test can tell that this
    // source answered.
    struct Immediate : WebTextSource {
        void Start(const std::string& url, Reply reply) override { reply({true, url, ""}); }
    };
    engine().Module<WebTextService>().SetSource(std::make_unique<Immediate>());
    auto request = WebText::Send("https://example.com/echo");
    // The source has already replied here, yet the handle must not show it before the next frame.
    EXPECT_FALSE(request->isDone());
    StepFrames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result().text, "https://example.com/echo");
}

TEST_F(WebTextTest, ThrowingCallbackIsLoggedAndOthersStillArrive) {
    // Announced before the frame that logs it, because the fixture fails a test on unexpected
    // error lines.
    ExpectError("WebText reply for https://example.com/a");
    bool second = false;
    WebText::Get("https://example.com/a",
                 [](const WebTextResult&) { throw std::runtime_error("handler broke"); });
    WebText::Get("https://example.com/b", [&](const WebTextResult&) { second = true; });
    StepFrames(1);
    // Both replies were due in the same frame, so the first handler's exception did not stop the
    // delivery loop.
    EXPECT_TRUE(second);
    EXPECT_TRUE(LogContains("handler broke"));
}
