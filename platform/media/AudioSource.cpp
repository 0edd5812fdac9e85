/*
 * Works out what is sounding from timestamps on the unscaled clock and records changes in the
 * AudioLog. Play stores a start time and Pause a pause time, from which ClipSounding, isPlaying
 * and time derive their answers on request. One-shots are tracked apart as a list of end times,
 * which Stop clears and Pause leaves alone.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
}

double AudioSource::Now() const {
    return Time::unscaledTimeAsDouble();
}

double AudioSource::Elapsed() const {
    return (paused ? pausedAt : Now()) - startedAt;
}

// playing stays true after a clip runs out, so its end is found from elapsed time: a 3 second clip
// started at 10 sounds until 13. A looping or paused clip has no such end.
bool AudioSource::ClipSounding() const {
    if (!playing || !clip) return false;
    return loop || paused || Elapsed() < clip->length();
}

// A paused clip does not count, but one-shots still running do. Those that have ended are pruned
// here.
bool AudioSource::isPlaying() const {
    if (ClipSounding() && !paused) return true;
    const double now = Now();
    std::erase_if(oneShotEnds, [now](double end) { return end <= now; });
    return !oneShotEnds.empty();
}

float AudioSource::time() const {
    if (!ClipSounding()) return 0;
    const double elapsed = Elapsed();
    const double length = clip->length();
    // A looping clip of 3 seconds that has run for 7 is at 1.
    return static_cast<float>(loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::Write(AudioEventKind kind, const AudioClip* which, float effectiveVolume) const {
    AudioEvent event;
    event.kind = kind;
    if (which) event.clip = which->name();
    event.source = name();
    event.sourceRef = const_cast<AudioSource*>(this);
    event.frame = Time::frameCount();
    event.time = Time::timeAsDouble();
    event.unscaledTime = Now();
    event.volume = effectiveVolume;
    event.loop = kind == AudioEventKind::Play && loop;
    event.mute = mute;
    Engine::Current().Module<AudioLog>().Record(std::move(event));
}

// Playing again restarts the clip from 0 without recording a Stop; a source with no clip returns
// silently.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + LogName() + ")");
        return;
    }
    if (!clip) return;
    playing = true;
    paused = false;
    startedAt = Now();
    Write(AudioEventKind::Play, clip.get(), volume);
}

void AudioSource::Stop() {
    // Read before the reset below, since ClipSounding depends on these fields. A paused clip
    // counts as sounding, so stopping it is recorded.
    const bool wasSounding = ClipSounding() || !oneShotEnds.empty();
    playing = false;
    paused = false;
    oneShotEnds.clear();
    if (wasSounding) Write(AudioEventKind::Stop, clip.get(), volume);
}

void AudioSource::Pause() {
    if (!ClipSounding() || paused) return;
    paused = true;
    pausedAt = Now();
    Write(AudioEventKind::Pause, clip.get(), volume);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15
    // gives 13, so elapsed time carries on from 2.
    startedAt += Now() - pausedAt;
    Write(AudioEventKind::UnPause, clip.get(), volume);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with a null AudioClip (" + LogName() + ")");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + LogName() + ")");
        return;
    }
    if (oneShotFrame != Time::frameCount()) {
        oneShotFrame = Time::frameCount();
        oneShotsThisFrame.clear();
    }
    // A clip sounds at most once per frame on this source, matched by pointer; repeats are dropped
    // whatever their volumeScale.
    if (std::find(oneShotsThisFrame.begin(), oneShotsThisFrame.end(), oneShot.get()) !=
        oneShotsThisFrame.end())
        return;
    oneShotsThisFrame.push_back(oneShot.get());
    oneShotEnds.push_back(Now() + oneShot->length());
    Write(AudioEventKind::OneShot, oneShot.get(), volume * volumeScale);
}

void AudioSource::OnEnable() {
    // Runs on each enable, so a source switched off and on again starts its clip from 0.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
