/*
 * Runs the clip as a routine, started by the scene-bound operation or directly by
 * SplashScene::Start.
 */
#include "startup/StreamVideo.h"

void StreamVideo::Describe(TypeBuilder<StreamVideo>& t) {
    t.Op("Start_Function", &StreamVideo::Start_Function);
    t.Field("rawImage", &StreamVideo::rawImage).Field("videoPlayer", &StreamVideo::videoPlayer);
}

Routine StreamVideo::PlayVideo() {
    videoPlayer->Prepare();
    // Readiness is tested once, not polled, so the wait is never repeated.
    if (!videoPlayer->isPrepared()) co_await WaitSeconds(1);
    rawImage->texture = videoPlayer->texture();
    videoPlayer->Play();
}

void StreamVideo::Start_Function() {
    StartRoutine(PlayVideo());
}
