#pragma once
// StreamVideo: the intro video. It prepares the clip, gives a slow device one second,
// then shows the player's texture and starts playback whether or not it is ready.
#include "platform/core/Behaviour.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/RawImage.h"

class StreamVideo : public Behaviour {
    COMPONENT(StreamVideo)
public:
    static void Describe(TypeBuilder<StreamVideo>& t);

    Ref<RawImage> rawImage;
    Ref<VideoPlayer> videoPlayer;

    Routine PlayVideo();
    // Scene-bound entry: starts PlayVideo.
    void Start_Function();
};
