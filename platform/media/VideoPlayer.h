#pragma once
// VideoPlayer: plays a named video clip onto a texture the front end draws. Prepare()
// completes after `prepareFrames` frames (the scene sets how slow the device is): then
// isPrepared turns true, the texture name is known and prepareCompleted fires. Play()
// on an unprepared player prepares first and starts once prepared. Playback runs on real
// time (like audio); at the end of `length` seconds loopPointReached fires, and the player
// either wraps (isLooping) or stops.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

class VideoPlayer : public Behaviour {
public:
    COMPONENT(VideoPlayer)
public:
    static void Describe(TypeBuilder<VideoPlayer>& t);

    std::string clip;       // video clip name (or url)
    float length = 0;       // seconds; 0 never reaches its loop point
    int prepareFrames = 1;  // frames Prepare takes; 0 or less prepares at once
    bool isLooping = false;
    bool playOnAwake = false;
    float playbackSpeed = 1;
    EventList prepareCompleted;
    EventList loopPointReached;

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return prepared; }
    bool isPlaying() const { return playing; }
    // Seconds into the clip.
    double time() const { return position; }
    // The texture the frames are drawn to ("video:<clip>"); empty until prepared.
    const std::string& texture() const { return textureName; }

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CompletePreparation();
    void Advance(double seconds);

    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    bool playWhenPrepared = false;
    int prepareStartFrame = 0;
    double position = 0;
    std::string textureName;
};
