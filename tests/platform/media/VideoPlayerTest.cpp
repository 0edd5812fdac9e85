/*
 * Drives a VideoPlayer through preparation, playback, its loop point and stopping by stepping
 * frames and seconds by hand. One factory attaches a component with a fixed clip and wires its two
 * events to counters in the fixture, which the tests read after stepping. The counters are shared
 * by every player made within one test, so a later player adds to what an earlier one left.
 */
#include "platform/media/VideoPlayer.h"

#include "EngineFixture.h"

namespace {

class VideoPlayerTest : public EngineFixture {
protected:
    VideoPlayer* MakePlayer(int prepareFrames, float length = 4) {
        VideoPlayer* player = Make("Intro")->AddComponent<VideoPlayer>();
        player->clip = "intro";
        player->prepareFrames = prepareFrames;
        player->length = length;
        player->prepareCompleted.AddListener([this] { ++prepared; });
        player->loopPointReached.AddListener([this] { ++loopPoints; });
        return player;
    }
    int prepared = 0;
    int loopPoints = 0;
};

TEST_F(VideoPlayerTest, PrepareCompletesAfterTheScenesNumberOfFrames) {
    for (int frames : {0, 1, 3}) {
        RestartEngine();
        // The counter lives in the fixture, so without this the second pass would read 2 where 1
        // is expected.
        prepared = 0;
        VideoPlayer* player = MakePlayer(frames);
        player->Prepare();
        player->Prepare();  // a second request changes nothing
        int waited = 0;
        // With 0 frames the body must not run at all, so Prepare has to finish within the call.
        // The cap of 10 ends the loop if preparation never completes.
        while (!player->isPrepared() && waited < 10) {
            EXPECT_TRUE(player->texture().empty()) << frames;
            StepFrames(1);
            ++waited;
        }
        EXPECT_EQ(waited, frames);
        EXPECT_EQ(prepared, 1) << "prepareCompleted fires once, for " << frames << " frames";
        EXPECT_EQ(player->texture(), "video:intro");
        EXPECT_FALSE(player->isPlaying()) << "preparing does not start playback";
    }
}

TEST_F(VideoPlayerTest, PlayBeforePreparedStartsOncePrepared) {
    VideoPlayer* player = MakePlayer(2);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    StepFrames(2);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, TheLoopPointComesAfterTheLengthInRealTime) {
    VideoPlayer* player = MakePlayer(0, 2);
    player->Play();
    Time::SetTimeScale(0);  // video, like audio, ignores the time scale
    StepSeconds(1.9f);
    EXPECT_EQ(loopPoints, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(loopPoints, 1);
    EXPECT_FALSE(player->isPlaying()) << "a non-looping video stops at its end";
    StepSeconds(3);
    EXPECT_EQ(loopPoints, 1);

    VideoPlayer* looping = MakePlayer(0, 1);
    looping->isLooping = true;
    looping->Play();
    StepSeconds(3.1f);
    // The first player left 1, and a video of 1 second passes its end at 1, 2 and 3 within 3.1
    // seconds, so 1 + 3 = 4.
    EXPECT_EQ(loopPoints, 4);
    EXPECT_TRUE(looping->isPlaying());
}

TEST_F(VideoPlayerTest, StopForgetsThePreparation) {
    VideoPlayer* player = MakePlayer(0);
    player->Play();
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_TRUE(player->texture().empty());
    EXPECT_DOUBLE_EQ(player->time(), 0);
}

}  // namespace
