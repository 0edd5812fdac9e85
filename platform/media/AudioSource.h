#pragma once
// AudioSource: plays clips from its object. Audio runs on real time, so a clip keeps
// playing while the game is frozen at time scale 0: isPlaying turns false once the clip's
// length of unscaled time has passed since Play (never, while looping). PlayOneShot layers
// a clip over whatever plays without replacing the source's clip; the same clip asked for
// again on the same source in the same frame is the one sound already started. Every
// play, stop and pause is recorded in the AudioLog. With playOnAwake the clip starts
// whenever the source becomes enabled; disabling the source stops it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioLog.h"

class AudioSource : public Behaviour {
public:
    COMPONENT(AudioSource)
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    AudioClipRef clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    // Starts the clip from its beginning (a playing clip restarts).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over the current sound; volumeScale multiplies the volume.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    // The source's clip or any one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the clip (wrapped while looping).
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    double Elapsed() const;
    bool ClipSounding() const;
    void Write(AudioEventKind kind, const AudioClip* which, float effectiveVolume) const;

    bool playing = false;  // Play was called and the clip was not stopped
    bool paused = false;
    double startedAt = 0;  // unscaled time of Play, moved forward by pauses
    double pausedAt = 0;
    mutable std::vector<double> oneShotEnds;  // unscaled end times of layered one-shots
    int oneShotFrame = -1;                    // the frame of the clips below
    std::vector<const AudioClip*> oneShotsThisFrame;
};
