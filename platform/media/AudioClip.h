#pragma once
// AudioClip: a named sound of a known length. Scenes share clips by handle
// (std::shared_ptr); the front end finds the sound data by the name.
#include <memory>
#include <string>

class AudioClip {
public:
    AudioClip(std::string name, float length) : clipName(std::move(name)), clipLength(length) {}
    static std::shared_ptr<AudioClip> Create(std::string name, float length) {
        return std::make_shared<AudioClip>(std::move(name), length < 0 ? 0 : length);
    }

    const std::string& name() const { return clipName; }
    // Seconds of real time at normal pitch.
    float length() const { return clipLength; }

private:
    std::string clipName;
    float clipLength;
};

using AudioClipRef = std::shared_ptr<AudioClip>;
