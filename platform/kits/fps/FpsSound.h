#pragma once
// FpsSound: how kit components make a sound, always under the game's sound switch.
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

class AudioSource;

class FpsSound {
public:
    // Plays `clip` once on `source`; nothing without a source, a clip or the switch on.
    static void Play(AudioSource* source, const AudioClipRef& clip, float volume = 1);
    // Plays `clip` once from a temporary object at `position`, gone when the clip ends.
    static void PlayAt(const AudioClipRef& clip, Vector3 position, float volume = 1);
};
