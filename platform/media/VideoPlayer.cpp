/*
 * Simulates video playback as a small state machine: unprepared, preparing, prepared, with playing
 * on top. Update() first counts frames until preparation completes, then advances the position by
 * unscaled time. Both events are raised through the engine's Guard after the state is updated, so
 * handlers see the new state.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Op("Prepare", &VideoPlayer::Prepare);
    t.Op("Play", &VideoPlayer::Play);
    t.Op("Pause", &VideoPlayer::Pause);
    t.Op("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Prepare() {
    if (prepared || preparing) return;
    preparing = true;
    // With prepareFrames 2, a call in frame 10 completes in the Update of frame 12.
    prepareStartFrame = Time::frameCount();
    if (prepareFrames <= 0) CompletePreparation();
}

void VideoPlayer::CompletePreparation() {
    preparing = false;
    prepared = true;
    textureName = "video:" + clip;
    if (playWhenPrepared) {
        playWhenPrepared = false;
        playing = true;
    }
    Engine::Current().Guard(*this, "prepareCompleted", [this] { prepareCompleted.Invoke(); });
}

void VideoPlayer::Play() {
    if (!prepared) {
        playWhenPrepared = true;
        Prepare();
        return;
    }
    playing = true;
}

void VideoPlayer::Pause() {
    playing = false;
    // Pausing during preparation cancels only the pending start; the preparation itself goes on.
    playWhenPrepared = false;
}

void VideoPlayer::Stop() {
    playing = false;
    playWhenPrepared = false;
    // Clearing both flags abandons a preparation under way, so a later Play() has to prepare
    // again.
    preparing = false;
    prepared = false;
    position = 0;
    textureName.clear();
}

void VideoPlayer::Update() {
    if (preparing && Time::frameCount() - prepareStartFrame >= prepareFrames) {
        CompletePreparation();
        return;  // the first frame shows once the next frame's time has passed
    }
    if (playing) Advance(static_cast<double>(Time::unscaledDeltaTime()) * playbackSpeed);
}

void VideoPlayer::Advance(double seconds) {
    position += seconds;
    if (length <= 0 || position < length) return;
    if (isLooping) {
        // Keeps the overshoot: with length 4, position 9.5 wraps to 9.5 - 4 * 2 = 1.5. The event
        // still fires once, though two ends were passed.
        position -= length * static_cast<int>(position / length);
    } else {
        position = length;
        playing = false;
    }
    Engine::Current().Guard(*this, "loopPointReached", [this] { loopPointReached.Invoke(); });
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}
